#include "salary/OvertimePay.h"

#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

std::string OvertimePay::GetItemTitleString() const {
    using Talvorn::Platform::TextSource::GetLocalizedString;
    if (!isOn) {
        return GetLocalizedString("NONE");
    }
    // The shortest text that reads back as the same number: 8 hours show as "8", not "8.0".
    return CalculateSalaryUtil::FormatWithArgument(GetLocalizedString("WORKING_FOR_MORE_THAN"),
                                                   fmt::format("{}", applicationTime));
}

} // namespace Marrowgate::Data
