/*
 * Maps a month offset to the number of months to add and to a label. Both switches list the five
 * enumerators without a default, so an integer outside the enumeration falls out of the switch to
 * the fallback below it.
 */
#include "calendar/MonthlyOffset.h"

#include "platform/TextSource.h"

namespace Marrowgate::Data {

// The stored integer is not the distance: LAST_MONTH is stored as 3 but yields -1.
int MonthlyOffsetUtil::GetOffsetValue(MonthlyOffset offset) {
    switch (offset) {
    case MonthlyOffset::THIS_MONTH:
        return 0;
    case MonthlyOffset::NEXT_MONTH:
        return 1;
    case MonthlyOffset::MONTH_AFTER_NEXT:
        return 2;
    case MonthlyOffset::LAST_MONTH:
        return -1;
    case MonthlyOffset::MONTH_BEFORE_LAST:
        return -2;
    }
    return 0;
}

std::string MonthlyOffsetUtil::GetLocalizedString(MonthlyOffset offset) {
    const char* key = nullptr;
    switch (offset) {
    case MonthlyOffset::THIS_MONTH:
        key = "CURRENT_MONTH";
        break;
    case MonthlyOffset::NEXT_MONTH:
        key = "NEXT_MONTH";
        break;
    case MonthlyOffset::MONTH_AFTER_NEXT:
        key = "2ND_FOLLOWING_MONTH";
        break;
    case MonthlyOffset::LAST_MONTH:
        key = "LAST_MONTH";
        break;
    case MonthlyOffset::MONTH_BEFORE_LAST:
        key = "MONTH_BEFORE_LAST";
        break;
    }
    // The key is still null when no case matched.
    if (key == nullptr) {
        return "(null)";
    }
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

} // namespace Marrowgate::Data
