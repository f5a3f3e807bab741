/*
 * Turns label text with a small tag subset into Pango markup, or into the plain text that markup
 * shows. Both outputs come from one scan in Translate, whose flag decides what is written but not
 * which tags are understood. Escape bypasses that scan, so tags in its input come out as visible
 * characters.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <vector>

namespace Talvorn::Engine {

namespace {

void AppendEscaped(std::string& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    case '\'':
        out += "&apos;";
        break;
    default:
        out += c;
    }
}

// The lengths count the '#', so 6 or 8 digits pass. Nothing but '#' and hex digits gets through,
// which is why Translate can put the value inside a quoted attribute unescaped.
bool IsHexColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) {
        return false;
    }
    if (value[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < value.size(); ++i) {
        // The cast matters because isxdigit is undefined for negative values, which UTF-8 bytes
        // have where char is signed.
        if (!std::isxdigit(static_cast<unsigned char>(value[i]))) {
            return false;
        }
    }
    return true;
}

enum class Tag { Bold, Color };

// One reading of the markup for both outputs, so that the plain text is exactly what the markup shows.
std::string Translate(std::string_view text, bool markup) {
    std::string out;
    out.reserve(text.size() + 16);
    // Open tags, innermost last. A closing tag counts only when it matches the back, which keeps
    // the markup properly nested: in "<b><color=#FF0000>x</b>" the "</b>" is shown as text.
    std::vector<Tag> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                bool handled = true;
                if (tag == "b") {
                    out += markup ? "<b>" : "";
                    open.push_back(Tag::Bold);
                } else if (tag.substr(0, 6) == "color=" && IsHexColor(tag.substr(6))) {
                    if (markup) {
                        // Pango reads #RRGGBBAA as well as #RRGGBB.
                        out += "<span foreground=\"";
                        out += tag.substr(6);
                        out += "\">";
                    }
                    open.push_back(Tag::Color);
                } else if (tag == "/b" && !open.empty() && open.back() == Tag::Bold) {
                    out += markup ? "</b>" : "";
                    open.pop_back();
                } else if (tag == "/color" && !open.empty() && open.back() == Tag::Color) {
                    out += markup ? "</span>" : "";
                    open.pop_back();
                } else {
                    // Only the '<' is then written and the scan moves on by one character, so in
                    // "a < <b>x</b>" the real tag after the stray bracket is still found.
                    handled = false;
                }
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        if (markup) {
            AppendEscaped(out, text[i]);
        } else {
            out += text[i];
        }
        ++i;
    }
    while (markup && !open.empty()) {
        out += open.back() == Tag::Bold ? "</b>" : "</span>";
        open.pop_back();
    }
    return out;
}

} // namespace

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        AppendEscaped(out, c);
    }
    return out;
}

std::string RichText::ToPangoMarkup(std::string_view text) {
    return Translate(text, true);
}

std::string RichText::PlainText(std::string_view text) {
    return Translate(text, false);
}

} // namespace Talvorn::Engine
