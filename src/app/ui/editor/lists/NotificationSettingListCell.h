#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"

namespace Marrowgate::EventEditor {

// A row of the reminder list: one option's title, or "Custom" with what the reminder does under it.
// Tapping it toggles it (the list keeps the rule of the no-reminder row).
class NotificationSettingListCell : public ChoiceListCell {
public:
    static constexpr const char* kNamePrefix = "ReminderCell-";
};

} // namespace Marrowgate::EventEditor
