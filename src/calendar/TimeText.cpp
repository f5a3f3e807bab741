#include "calendar/TimeText.h"

#include "base/NumberText.h"

#include <cstring>

namespace Marrowgate::Data {

namespace {

// Writes `value` with at least `width` digits at `out`; returns the end. A negative value keeps its sign in
// front of the padded digits.
char* WritePadded(char* out, int value, int width) {
    if (value >= 0 && value < 100 && width == 2) { // months, days, hours and minutes
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    if (value >= 1000 && value < 10000 && width == 4) { // every year in use
        out[0] = static_cast<char>('0' + value / 1000);
        out[1] = static_cast<char>('0' + value / 100 % 10);
        out[2] = static_cast<char>('0' + value / 10 % 10);
        out[3] = static_cast<char>('0' + value % 10);
        return out + 4;
    }
    char digits[12];
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *out++ = '-';
    }
    for (int i = count; i < width; ++i) {
        *out++ = '0';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string_view TimeText::FormatInto(char* buffer, int year, int month, int day, int hour, int minutes) {
    // Every text the app writes itself has a four-digit year and two-digit fields: written straight, as
    // queries format two texts per occurrence.
    const auto twoDigits = [](int value) { return value >= 0 && value < 100; };
    if (year >= 1000 && year < 10000 && twoDigits(month) && twoDigits(day) && twoDigits(hour) &&
        twoDigits(minutes)) {
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233"
            "34353637383940414243444546474849505152535455565758596061626364656667"
            "6869707172737475767778798081828384858687888990919293949596979899";
        const auto put2 = [](char* out, int value) { std::memcpy(out, kPairs + 2 * value, 2); };
        put2(buffer, year / 100);
        put2(buffer + 2, year % 100);
        buffer[4] = '.';
        put2(buffer + 5, month);
        buffer[7] = '.';
        put2(buffer + 8, day);
        buffer[10] = '.';
        put2(buffer + 11, hour);
        buffer[13] = '.';
        put2(buffer + 14, minutes);
        return std::string_view(buffer, 16);
    }
    char* end = WritePadded(buffer, year, 4);
    *end++ = '.';
    end = WritePadded(end, month, 2);
    *end++ = '.';
    end = WritePadded(end, day, 2);
    *end++ = '.';
    end = WritePadded(end, hour, 2);
    *end++ = '.';
    end = WritePadded(end, minutes, 2);
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

void TimeText::FormatTo(std::string& out, int year, int month, int day, int hour, int minutes) {
    char buffer[MaxLength];
    out.assign(FormatInto(buffer, year, month, day, hour, minutes));
}

std::string TimeText::Format(int year, int month, int day, int hour, int minutes) {
    std::string out;
    FormatTo(out, year, month, day, hour, minutes);
    return out;
}

bool TimeText::ParseInt(std::string_view text, int& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return Talvorn::Base::NumberText::ParseInt(text, value);
}

bool TimeText::ParsePartsImpl(std::string_view text, int* parts, std::size_t count) {
    // The form the app writes, "yyyy.MM.dd.HH.mm" with every field at its full width, is nearly every
    // text there is (two per stored event, read at every load): it is read by position. Anything else
    // goes the general way below, which gives the same values for this form.
    static constexpr std::size_t kFieldStart[] = {0, 5, 8, 11, 14};
    static constexpr std::size_t kFieldWidth[] = {4, 2, 2, 2, 2};
    const auto canonical = [&text] {
        if (text.size() != 16) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool separator = i == 4 || i == 7 || i == 10 || i == 13;
            if (separator ? text[i] != '.' : (text[i] < '0' || text[i] > '9')) {
                return false;
            }
        }
        return true;
    };
    if (count <= 5 && canonical()) {
        for (std::size_t i = 0; i < count; ++i) {
            int value = 0;
            for (std::size_t at = kFieldStart[i]; at < kFieldStart[i] + kFieldWidth[i]; ++at) {
                value = value * 10 + (text[at] - '0');
            }
            parts[i] = value;
        }
        return true;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (!ParseInt(part, parts[i])) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return i + 1 == count;
        }
        text.remove_prefix(dot + 1);
    }
    return true;
}

} // namespace Marrowgate::Data
