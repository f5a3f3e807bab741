#pragma once

#include <string>
#include <string_view>

namespace Talvorn::Engine {

// The small rich-text subset labels understand: <b>bold</b> and <color=#RRGGBB>colour</color> (or
// #RRGGBBAA), nested freely. Anything else, including unknown or unbalanced tags, shows as written.
class RichText {
public:
    // Pango markup for the text: tags translated, every other character escaped, open tags closed.
    static std::string ToPangoMarkup(std::string_view text);
    // The text as it reads on screen: the understood tags dropped, everything else kept as written.
    static std::string PlainText(std::string_view text);
    // Pango markup for plain text (everything escaped).
    static std::string Escape(std::string_view text);
};

} // namespace Talvorn::Engine
