/*
 * Expands the text in one left-to-right pass, copying whatever is not a doubled brace or a usable
 * placeholder. Argument text goes straight to the output and is not scanned again, so braces
 * inside an argument stay literal.
 */
#include "localization/TextFormat.h"

#include <cctype>
#include <vector>

namespace Marrowgate::Localization {

std::string TextFormat::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before the placeholder case, so "{{0}}" gives "{", "0" and "}", not the first
        // argument in braces.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inner = format.substr(i + 1, close - i - 1);
                const std::size_t colon = inner.find(':');
                const std::string_view indexText = inner.substr(0, colon);
                bool digits = !indexText.empty();
                std::size_t index = 0;
                for (char d : indexText) {
                    digits = digits && std::isdigit(static_cast<unsigned char>(d));
                    // A character that is no digit makes this number meaningless, but digits is
                    // then false for good and the index goes unused.
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                if (digits && index < values.size()) {
                    std::string value(values[index]);
                    if (colon != std::string_view::npos) {
                        // "00": zero padding of the digits, the sign kept in front.
                        const std::size_t width = inner.size() - colon - 1;
                        const bool negative = !value.empty() && value.front() == '-';
                        std::string body = negative ? value.substr(1) : value;
                        // The pattern's characters are counted, not read: "{0:00}" has width 2, so
                        // "5" becomes "05" and "-5" becomes "-05". Longer values are not cut.
                        if (body.size() < width) {
                            body.insert(0, width - body.size(), '0');
                        }
                        value = negative ? "-" + body : body;
                    }
                    out += value;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace Marrowgate::Localization
