#pragma once

#include "ui/frame/ViewBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::Data {
class Office;
}

namespace Marrowgate::PaySetting {

class EditSalarySettingViewItem;

// The dated pay rules of an office, as a view of a navigation header: one row per rule in start-date
// order (the rule in force from the beginning first, titled "Entire period", the others by their start
// date), each showing its wage; a tap opens the rule in EditSalarySettingView. "Add" makes a rule from
// tomorrow with the default wage and opens it at once. Below the rows, "Save" hands the rules back.
//
// The list edits the office it is given (a working copy: Show makes one). Children of the content:
// "SalarySetting-0" .. (in the order shown), "AddSalarySetting", "SaveSalarySettings".
class SalarySettingListView : public Talvorn::Ui::ViewBase {
public:
    // A modal sheet with a navigation header on this list over a copy of `office`: "Save" writes the
    // copy's rules into `office`, saves the local data and closes (onEnd(true)); the bottom bar button
    // goes back from an open rule, and at the list closes, after asking when something was changed
    // (onEnd(false), `office` untouched). Escape is that button.
    static void Show(Data::Office& office, std::function<void(bool saved)> onEnd);

    std::function<void()> onSave;

    void Setup(Data::Office& office);
    std::string GetTitle() override;
    void ViewWillAppear() override;

    // The rows' titles, in the order shown.
    std::vector<std::string> RowTitles() const;

private:
    void Rebuild();
    void Open(std::size_t index, bool addNew);
    void AddNew();

    Data::Office* m_Office = nullptr;
    std::vector<EditSalarySettingViewItem*> m_Rows; // children, owned by the tree
    Talvorn::Ui::Button* m_Add = nullptr;
    Talvorn::Ui::Button* m_Save = nullptr;
};

} // namespace Marrowgate::PaySetting
