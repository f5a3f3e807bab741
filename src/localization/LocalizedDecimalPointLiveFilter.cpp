/*
 * Builds the shown text of a numeric field by copying the raw text and swapping each "." for the
 * device's separator.
 */
#include "localization/LocalizedDecimalPointLiveFilter.h"

#include "localization/FoundationFrameworkBridge.h"

namespace Marrowgate::Localization {

// The text is not checked as a number: "1.2.3" has both points replaced. The caret argument is not
// used.
std::string LocalizedDecimalPointLiveFilter::Filter(std::string_view rawText, int) {
    if (m_LocalizedDecimalPoint.empty()) {
        m_LocalizedDecimalPoint = FoundationFrameworkBridge::NS_GetLocalizedDecimalPoint();
    }
    std::string shown;
    shown.reserve(rawText.size());
    for (char c : rawText) {
        if (c == '.') {
            shown += m_LocalizedDecimalPoint;
        } else {
            shown += c;
        }
    }
    return shown;
}

int LocalizedDecimalPointLiveFilter::RawToShownCaret(std::string_view, int rawPosition) {
    return rawPosition;
}

int LocalizedDecimalPointLiveFilter::ShownToRawCaret(std::string_view, int shownPosition) {
    return shownPosition;
}

} // namespace Marrowgate::Localization
