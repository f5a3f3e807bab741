/*
 * Turns year, month and day numbers into localized texts through ICU. Format checks the date, gets
 * the locale's layout of the skeleton from BestPattern and formats the instant that NoonOf
 * computes; both steps must use the same zone, or the day could shift. The name lookups read ICU's
 * symbol tables instead. Locale and zone are asked for on each call, and only the pattern
 * generator and its patterns are kept between calls.
 */
#include "desktop/DesktopDateTexts.h"

#include "desktop/IcuLocale.h"
#include "desktop/IcuText.h"
#include "platform/DateTime.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

namespace Talvorn::Platform::Desktop {

namespace {

std::string LocaleKey(const icu::Locale& locale) {
    return locale.getName();
}

// The best pattern of a skeleton, cached per locale: building a pattern generator loads a lot of data.
icu::UnicodeString BestPattern(const icu::Locale& locale, std::string_view skeleton) {
    static std::mutex mutex;
    static std::string cachedLocale;
    static std::unique_ptr<icu::DateTimePatternGenerator> generator;
    static std::map<std::string, icu::UnicodeString, std::less<>> patterns;

    // Held for the whole call, since another thread may switch the locale and replace the
    // generator and patterns.
    std::lock_guard lock(mutex);
    if (!generator || cachedLocale != LocaleKey(locale)) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> made(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status) || !made) {
            throw std::runtime_error(std::string("ICU pattern generator: ") + u_errorName(status));
        }
        // Replaced only once the new generator exists, so a failure leaves the old generator,
        // locale and patterns matching each other.
        generator = std::move(made);
        cachedLocale = LocaleKey(locale);
        patterns.clear();
    }
    // Looks the string_view up without building a std::string. For "MMMdEEE" in en-US the stored
    // pattern is "EEE, MMM d".
    if (auto found = patterns.find(skeleton); found != patterns.end()) {
        return found->second;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = generator->getBestPattern(FromUtf8(skeleton), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU best pattern: ") + u_errorName(status));
    }
    patterns.emplace(std::string(skeleton), pattern);
    return pattern;
}

// Noon of the day in the zone: no zone skips or repeats that hour, so the date is always the asked one.
UDate NoonOf(int year, int month, int day, const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone, icu::Locale::getRoot(), status);
    // Proleptic Gregorian, like the rest of the app's dates (no Julian days before 1582).
    calendar.setGregorianChange(-8.64e15, status);
    // The calendar starts at the current time and set leaves the milliseconds alone, so without
    // clear they would end up in the result.
    calendar.clear();
    // ICU counts months from 0: March is passed as 2.
    calendar.set(year, month - 1, day, 12, 0, 0);
    const UDate date = calendar.getTime(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU calendar: ") + u_errorName(status));
    }
    return date;
}

} // namespace

std::string DesktopDateTexts::Format(int year, int month, int day, std::string_view skeleton) {
    // The calendar in NoonOf is lenient and would turn 30 February into a day in March instead of
    // failing.
    if (!DateTime::TryCreate(year, month, day)) {
        return std::string(NullText);
    }
    const icu::Locale locale = IcuLocale::Current();
    std::unique_ptr<icu::TimeZone> zone = IcuLocale::CurrentTimeZone();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(BestPattern(locale, skeleton), locale, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU date format: ") + u_errorName(status));
    }
    // Cloned to keep the locale's own calendar system; the cast also succeeds for ICU calendars
    // derived from the Gregorian one, such as the Buddhist. Without the same changeover as in
    // NoonOf, 14 October 1582 would be printed as 4 October.
    std::unique_ptr<icu::Calendar> calendar(format.getCalendar()->clone());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
        gregorian->setGregorianChange(-8.64e15, status);
    }
    format.adoptCalendar(calendar.release());
    // Comes after adoptCalendar because the zone is stored in the calendar the format holds at
    // that moment.
    format.setTimeZone(*zone);
    icu::UnicodeString text;
    format.format(NoonOf(year, month, day, *zone), text);
    return ToUtf8(text);
}

std::string DesktopDateTexts::DayOfWeekName(int dayOfWeek, bool isShort) {
    if (dayOfWeek < 1 || dayOfWeek > 7) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(IcuLocale::Current(), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU date symbols: ") + u_errorName(status));
    }
    int32_t count = 0;
    // Index 1 is Sunday, as in the plugin's numbering.
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT,
                            isShort ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE);
    // Entry 0 is unused, so the array has 8 entries and index 7, Saturday, still passes.
    return dayOfWeek < count ? ToUtf8(names[dayOfWeek]) : std::string();
}

std::string DesktopDateTexts::MonthName(int month) {
    if (month < 1 || month > 12) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(IcuLocale::Current(), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU date symbols: ") + u_errorName(status));
    }
    int32_t count = 0;
    // Months start at entry 0, unlike the weekdays, so December is entry 11. The stand-alone form
    // differs from the one used inside a date in languages that inflect month names.
    const icu::UnicodeString* names =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    return month - 1 < count ? ToUtf8(names[month - 1]) : std::string();
}

int DesktopDateTexts::WeekdayValue(int year, int month, int day) {
    const auto date = DateTime::TryCreate(year, month, day);
    // DayOfWeek counts from 0 for Sunday, so a Saturday is 6 and gives 7, the number DayOfWeekName
    // takes.
    return date ? date->DayOfWeek() + 1 : 0;
}

} // namespace Talvorn::Platform::Desktop
