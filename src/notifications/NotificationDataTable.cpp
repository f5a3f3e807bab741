/*
 * Finds entries by a linear search on the event identifier. Results of Find and FindOrAdd point
 * into the vector, so adding or taking an entry can invalidate them.
 */
#include "notifications/NotificationDataTable.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::Notifications {

NotificationData* NotificationDataTable::Find(std::string_view eventId) {
    const auto found = std::find_if(m_Datas.begin(), m_Datas.end(),
                                    [&](const NotificationData& data) { return data.m_EventID == eventId; });
    return found == m_Datas.end() ? nullptr : &*found;
}

// Searching first is what keeps entries unique per event; a new one starts without identifiers.
NotificationData& NotificationDataTable::FindOrAdd(std::string_view eventId) {
    if (NotificationData* found = Find(eventId)) {
        return *found;
    }
    m_Datas.push_back(NotificationData{std::string(eventId), {}});
    return m_Datas.back();
}

std::vector<std::string> NotificationDataTable::Take(std::string_view eventId) {
    std::vector<std::string> ids;
    const auto found = std::find_if(m_Datas.begin(), m_Datas.end(),
                                    [&](const NotificationData& data) { return data.m_EventID == eventId; });
    if (found != m_Datas.end()) {
        // The identifiers are moved out before erase destroys the entry that holds them.
        ids = std::move(found->m_NotificationIDs);
        m_Datas.erase(found);
    }
    return ids;
}

} // namespace Marrowgate::Notifications
