#pragma once

// What a row of the settings menu opens. The values are those the menu reports with its item event;
// 3 is not used.

namespace Marrowgate::Settings {

enum class EtcItem {
    SETTING_OF_OFFICE = 0,
    SETTING_OF_SHIFT = 1,
    SETTING_OF_CALENDAR = 2,
    HELP = 4,
    REQUEST = 5,
    TELL_FRIEND = 6,
    HOME_SCREEN_CALENDAR = 7,
    PRIVACY_POLICY = 8,
    SETTING_OF_PALETTE = 9,
    RESTORE_WITH_BACKUP = 10,
};

// The name part of the row "EtcItem-<name>".
const char* EtcItemName(EtcItem item);

} // namespace Marrowgate::Settings
