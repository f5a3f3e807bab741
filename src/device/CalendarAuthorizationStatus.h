#pragma once

// Access to the device calendar as the plugin reports it. The plugin's number is used as it is for 0 to 3;
// any other number means the plugin could not tell (`Null`: the name NULL itself is taken by the C macro).

namespace Marrowgate::Data {

enum class CalendarAuthorizationStatus {
    NOT_DECIDED = 0,
    OK = 1,
    REJECTED = 2,
    RESTRICTED = 3,
    Null = 4,
};

class CalendarAuthorizationStatusExtension {
public:
    static constexpr CalendarAuthorizationStatus FromPluginStatus(int status) {
        return status >= 0 && status <= 3 ? static_cast<CalendarAuthorizationStatus>(status)
                                          : CalendarAuthorizationStatus::Null;
    }
};

} // namespace Marrowgate::Data
