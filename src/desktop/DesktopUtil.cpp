/*
 * Builds a new ICU formatter from IcuLocale::Current() for every text, so no locale state is kept
 * between calls. Amounts and percentages are first refused when not finite, then formatted and
 * handed back as UTF-8 through ToUtf8. ICU reports trouble through a status argument, which Check
 * turns into an exception. The share calls touch no ICU and only write a log line.
 */
#include "desktop/DesktopUtil.h"

#include "base/Log.h"
#include "desktop/IcuLocale.h"
#include "desktop/IcuText.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <unicode/dcfmtsym.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/numfmt.h>
#include <unicode/rbnf.h>
#include <unicode/ucurr.h>

namespace Talvorn::Platform::Desktop {

namespace {

// ICU functions return early when the status they receive already holds a failure, so one check
// after several calls on the same status covers them all. Warnings, such as data taken from a
// parent locale, do not count as failures.
void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU ") + what + ": " + u_errorName(status));
    }
}

// Non-finite amounts have no money text; they only come from a broken computation.
void RequireFinite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + ": not a finite number");
    }
}

std::unique_ptr<icu::NumberFormat> CurrencyFormat(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
    Check(status, "currency format");
    return format;
}

// Returns an empty string when the locale leads to no currency, so callers need a fallback of
// their own.
icu::UnicodeString LocaleCurrencyCode(const icu::Locale& locale) {
    UChar code[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    ucurr_forLocale(locale.getName(), code, 4, &status);
    if (U_FAILURE(status) || code[0] == 0) {
        return {};
    }
    // The buffer holds three letters and a closing zero; only the letters belong in the string.
    return icu::UnicodeString(code, 3);
}

std::string FormatWith(icu::NumberFormat& format, double value) {
    icu::UnicodeString text;
    format.format(value, text);
    return ToUtf8(text);
}

} // namespace

std::string DesktopUtil::GetLocalizedDecimalPoint() {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(IcuLocale::Current(), status);
    Check(status, "number symbols");
    return ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

std::string DesktopUtil::GetLocalizedCurrencyUnit() {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(IcuLocale::Current(), status);
    Check(status, "number symbols");
    return ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
}

int DesktopUtil::GetLocalizedCurrencyMaximumFractionDigits() {
    const icu::UnicodeString code = LocaleCurrencyCode(IcuLocale::Current());
    // Without a currency code the digits come from the locale's general currency format. With one
    // they are the currency's own, such as 2 for USD and 0 for JPY.
    if (code.isEmpty()) {
        return CurrencyFormat(IcuLocale::Current())->getMaximumFractionDigits();
    }
    UErrorCode status = U_ZERO_ERROR;
    const int32_t digits = ucurr_getDefaultFractionDigits(code.getBuffer(), &status);
    Check(status, "currency digits");
    return digits;
}

// No conversion takes place: the same number gets the currency of whichever region is current.
std::string DesktopUtil::GetLocalizedAmountString(double amount) {
    RequireFinite(amount, "GetLocalizedAmountString");
    return FormatWith(*CurrencyFormat(IcuLocale::Current()), amount);
}

std::string DesktopUtil::GetLocalizedPercentageString(double value) {
    RequireFinite(value, "GetLocalizedPercentageString");
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(IcuLocale::Current(), status));
    Check(status, "percent format");
    // Premiums such as 12.5 % keep their fraction.
    format->setMaximumFractionDigits(2);
    // ICU's percent format multiplies by 100, so the value is divided first: 12.5 becomes 0.125
    // and prints as "12.5%" in en-US. Without the raised digit limit the fraction would be rounded
    // away.
    return FormatWith(*format, value / 100.0);
}

std::string DesktopUtil::GetLocalizedAmountStringWithCurrencyCode(double amount, const std::string& isoCode) {
    RequireFinite(amount, "GetLocalizedAmountStringWithCurrencyCode");
    std::unique_ptr<icu::NumberFormat> format = CurrencyFormat(IcuLocale::Current());
    const icu::UnicodeString code = FromUtf8(isoCode);
    // Only the length is tested here, so three letters that name no currency get past this line.
    if (code.length() != 3) {
        throw std::invalid_argument("GetLocalizedAmountStringWithCurrencyCode: not an ISO 4217 code: " +
                                    isoCode);
    }
    UErrorCode status = U_ZERO_ERROR;
    // The currency brings its own fraction digits while separators and layout stay those of the
    // locale: 1200 with JPY in en-US gives "¥1,200", without ".00".
    format->setCurrency(code.getBuffer(), status);
    Check(status, "currency code");
    return FormatWith(*format, amount);
}

std::string DesktopUtil::GetLocalizedOrdinalNumberString(int number) {
    UErrorCode status = U_ZERO_ERROR;
    // The suffix follows the language's spelling rules, which no fixed ending could cover: in
    // English 2 gives "2nd", 3 gives "3rd" and 11 gives "11th".
    icu::RuleBasedNumberFormat format(icu::URBNF_ORDINAL, IcuLocale::Current(), status);
    Check(status, "ordinal format");
    icu::UnicodeString text;
    format.format(static_cast<int32_t>(number), text);
    return ToUtf8(text);
}

std::string DesktopUtil::GetLocalizedDaysString(int days) {
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(IcuLocale::Current(), UMEASFMT_WIDTH_WIDE, status);
    Check(status, "measure format");
    // The measure takes ownership of the unit that createDay allocates, so it must not be deleted
    // here.
    icu::Measure measure(icu::Formattable(static_cast<int32_t>(days)), icu::MeasureUnit::createDay(status),
                         status);
    Check(status, "day measure");
    icu::UnicodeString text;
    icu::FieldPosition position;
    // ICU picks the plural form for the language, as in "1 day" and "3 days".
    format.formatMeasures(&measure, 1, text, position, status);
    Check(status, "day count");
    return ToUtf8(text);
}

void DesktopUtil::ShowShareSheet(const std::string& title, const std::string&, const std::string&) {
    Base::Log::Info("[DesktopUtil.ShowShareSheet] sharing is not available on the desktop yet: " + title);
}

void DesktopUtil::ShowShareSheetWithImage(const std::string& title, const std::string&, const std::string&,
                                          const std::string& imagePath) {
    Base::Log::Info("[DesktopUtil.ShowShareSheetWithImage] sharing is not available on the desktop yet: " +
                    title + " (" + imagePath + ")");
}

} // namespace Talvorn::Platform::Desktop
