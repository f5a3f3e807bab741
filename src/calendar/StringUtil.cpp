/*
 * Makes random hexadecimal text and day labels for the calendar code. CreateRandomString is a
 * wrapper around AppendRandomString, which checks the length, draws the bytes and turns them into
 * digits.
 */
#include "calendar/StringUtil.h"

#include "base/SecureRandom.h"
#include "calendar/CalendarConstant.h"
#include "platform/TextSource.h"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <span>
#include <stdexcept>

namespace Marrowgate::Util {

std::string StringUtil::CreateRandomString(int length) {
    std::string text;
    AppendRandomString(text, length);
    return text;
}

void StringUtil::AppendRandomString(std::string& out, int length) {
    // This check also keeps the indexes below inside the 16 bytes and 32 digits.
    if (length < 0 || length > MaxRandomLength) {
        throw std::out_of_range(fmt::format("StringUtil.CreateRandomString: length {} out of 0..32", length));
    }
    // The digits past `length` would be cut off anyway, so only the bytes behind the kept ones are drawn.
    std::array<std::uint8_t, 16> bytes{};
    // Rounds up, because an odd length needs half of one more byte: 5 digits take 3 bytes.
    Talvorn::Base::SecureRandom::Fill(std::span(bytes).first(static_cast<std::size_t>(length + 1) / 2));
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<char, MaxRandomLength> digits;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t byte = bytes[static_cast<std::size_t>(i / 2)];
        // The high half of a byte comes first, so 0x3a reads "3a".
        digits[static_cast<std::size_t>(i)] = kHex[i % 2 == 0 ? byte >> 4 : byte & 0x0f];
    }
    out.append(digits.data(), static_cast<std::size_t>(length));
}

std::string StringUtil::GetDayString(int day) {
    if (day == Marrowgate::Data::CalendarConstant::END_OF_MONTH) {
        return Talvorn::Platform::TextSource::GetLocalizedString("END_OF_MONTH");
    }
    return std::to_string(day);
}

} // namespace Marrowgate::Util
