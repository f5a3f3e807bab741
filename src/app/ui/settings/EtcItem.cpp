/*
 * Maps each settings menu item to the fixed text used in its row's object name.
 */
#include "app/ui/settings/EtcItem.h"

namespace Marrowgate::Settings {

// HELP gives "HELP" and so the row "EtcItem-HELP"; a value without an enumerator, such as 3, falls
// through to "UNKNOWN". The results are string literals, so callers must not free them.
const char* EtcItemName(EtcItem item) {
    switch (item) {
    case EtcItem::SETTING_OF_OFFICE:
        return "SETTING_OF_OFFICE";
    case EtcItem::SETTING_OF_SHIFT:
        return "SETTING_OF_SHIFT";
    case EtcItem::SETTING_OF_CALENDAR:
        return "SETTING_OF_CALENDAR";
    case EtcItem::HELP:
        return "HELP";
    case EtcItem::REQUEST:
        return "REQUEST";
    case EtcItem::TELL_FRIEND:
        return "TELL_FRIEND";
    case EtcItem::HOME_SCREEN_CALENDAR:
        return "HOME_SCREEN_CALENDAR";
    case EtcItem::PRIVACY_POLICY:
        return "PRIVACY_POLICY";
    case EtcItem::SETTING_OF_PALETTE:
        return "SETTING_OF_PALETTE";
    case EtcItem::RESTORE_WITH_BACKUP:
        return "RESTORE_WITH_BACKUP";
    }
    return "UNKNOWN";
}

} // namespace Marrowgate::Settings
