#pragma once

// The live filters of the numeric fields all show the device's decimal separator in place of "." while the
// raw text keeps "." (so stored and parsed values stay culture-independent). The separator is asked from
// the plugin on first use and kept for the life of the filter (asked again while the answer is empty).
// Carets are the same in both texts: the separator is taken as one character.

#include "localization/ILiveFilter.h"

namespace Marrowgate::Localization {

class LocalizedDecimalPointLiveFilter : public ILiveFilter {
public:
    std::string Filter(std::string_view rawText, int caretPosition) override;
    int RawToShownCaret(std::string_view rawText, int rawPosition) override;
    int ShownToRawCaret(std::string_view shownText, int shownPosition) override;

protected:
    std::string m_LocalizedDecimalPoint;
};

class LocalizedApplicationTimeLiveFilter final : public LocalizedDecimalPointLiveFilter {};
class LocalizedCurrencyLiveFilter final : public LocalizedDecimalPointLiveFilter {};
class LocalizedCurrencyOrPercentLiveFilter final : public LocalizedDecimalPointLiveFilter {
public:
    // Percent and money are typed alike; the flag is kept for the field's owner.
    bool isPercent = false;
};

} // namespace Marrowgate::Localization
