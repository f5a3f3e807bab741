/*
 * Marks identifiers as belonging to a repeat occurrence by appending a random suffix, and detects
 * or cuts off that suffix. Each function that builds an identifier first asks ExistRepeatID, so an
 * identifier never gets a second suffix from here. The digits are drawn on the spot or made from
 * bytes the caller supplies.
 */
#include "calendar/RepeatEventIdConverter.h"

#include "calendar/StringUtil.h"

#include <cstring>

namespace Marrowgate::Util {

std::string RepeatEventIdConverter::AddRandomRepeatID(std::string_view id) {
    std::string result;
    AddRandomRepeatID(id, result);
    return result;
}

std::string_view RepeatEventIdConverter::AddRandomRepeatID(std::string_view id, std::string& out) {
    if (ExistRepeatID(id)) {
        out.assign(id);
        return out;
    }
    out.assign(id);
    out.append("/RID=");
    StringUtil::AppendRandomString(out, 4);
    return out;
}

std::string_view RepeatEventIdConverter::AddRepeatID(std::string_view id, const std::uint8_t* randomBytes,
                                                     std::string& out) {
    // The bytes are not read when the identifier already carries the marker.
    out.assign(id);
    if (ExistRepeatID(id)) {
        return out;
    }
    char suffix[SuffixLength];
    WriteSuffix(randomBytes, suffix);
    out.append(suffix, SuffixLength);
    return out;
}

// Bytes 0x3a and 0xf0 give "/RID=3af0". No terminating null is written.
void RepeatEventIdConverter::WriteSuffix(const std::uint8_t* randomBytes, char* out) {
    // The same hex digits StringUtil::AppendRandomString makes from these bytes.
    static constexpr char kHex[] = "0123456789abcdef";
    std::memcpy(out, "/RID=", 5);
    out[5] = kHex[randomBytes[0] >> 4];
    out[6] = kHex[randomBytes[0] & 0x0f];
    out[7] = kHex[randomBytes[1] >> 4];
    out[8] = kHex[randomBytes[1] & 0x0f];
}

bool RepeatEventIdConverter::ExistRepeatID(std::string_view id) {
    return id.find(Marker) != std::string_view::npos;
}

std::string RepeatEventIdConverter::RemoveRepeatID(std::string_view id) {
    // Without a marker find gives npos, and substr(0, npos) keeps the whole text.
    return std::string(id.substr(0, id.find(Marker)));
}

} // namespace Marrowgate::Util
