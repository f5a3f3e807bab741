#pragma once

// A display filter that an input field calls on every change while the user types: the raw text (what is
// stored and parsed) becomes the shown text, and caret positions map between the two.

#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class ILiveFilter {
public:
    virtual ~ILiveFilter() = default;
    virtual std::string Filter(std::string_view rawText, int caretPosition) = 0;
    virtual int RawToShownCaret(std::string_view rawText, int rawPosition) = 0;
    virtual int ShownToRawCaret(std::string_view shownText, int shownPosition) = 0;
};

} // namespace Marrowgate::Localization
