#pragma once

// One reminder as it is handed to the notification service.

#include "platform/DateTime.h"

#include <string>
#include <utility>

namespace Marrowgate::Notifications {

class NotificationParam {
public:
    NotificationParam(std::string title, std::string message, Talvorn::Platform::DateTime fireTime)
        : m_Title(std::move(title)), m_Message(std::move(message)), m_FireTime(fireTime) {}

    const std::string& title() const { return m_Title; }
    const std::string& message() const { return m_Message; }
    // Local wall-clock time.
    Talvorn::Platform::DateTime fireTime() const { return m_FireTime; }

private:
    std::string m_Title;
    std::string m_Message;
    Talvorn::Platform::DateTime m_FireTime;
};

} // namespace Marrowgate::Notifications
