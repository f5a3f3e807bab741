#pragma once

// Occurrences of a repeating event other than the first carry the event's identifier plus "/RID=" and four
// random characters. The suffix is made anew on every expansion: it only says "this is an occurrence";
// cutting at the first "/RID" gives the event's own identifier back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Marrowgate::Util {

class RepeatEventIdConverter {
public:
    static constexpr std::string_view Marker = "/RID";

    // "<id>/RID=<4 random characters>", or `id` unchanged when it already carries a suffix.
    static std::string AddRandomRepeatID(std::string_view id);
    // The same, written into `out` (replacing its text, reusing its storage); returns a view of `out`.
    static std::string_view AddRandomRepeatID(std::string_view id, std::string& out);
    // The random bytes behind one suffix's four characters.
    static constexpr std::size_t RandomBytesPerID = 2;
    // The same with the suffix made from `randomBytes` (RandomBytesPerID of them, drawn from SecureRandom
    // by the caller, typically for many identifiers at once).
    static std::string_view AddRepeatID(std::string_view id, const std::uint8_t* randomBytes,
                                        std::string& out);
    // The "/RID=xxxx" suffix alone, written to `out` (SuffixLength characters).
    static constexpr std::size_t SuffixLength = 9;
    static void WriteSuffix(const std::uint8_t* randomBytes, char* out);
    static bool ExistRepeatID(std::string_view id);
    // The text before the first "/RID" (all of it when there is none).
    static std::string RemoveRepeatID(std::string_view id);
};

} // namespace Marrowgate::Util
