#pragma once

// A display filter for the text an input field shows when it is not being edited. The field keeps the raw
// text either way.

#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class IPostFilter {
public:
    static constexpr std::string_view ErrorText = "(error)";

    virtual ~IPostFilter() = default;
    // True with the text to show; false with "(error)" when the raw text is no number.
    virtual bool Filter(std::string_view rawText, std::string& shownText) = 0;
};

} // namespace Marrowgate::Localization
