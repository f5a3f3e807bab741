#pragma once

#include "salary/Office.h"
#include "ui/frame/ViewBase.h"

#include <memory>
#include <string>

namespace Talvorn::Engine {
class ScrollView;
}

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::EventEditor {
class InputFieldItem;
}

namespace Marrowgate::PaySetting {
class EditSalarySettingViewItem;
}

namespace Marrowgate::OfficeSetting {

class PayCycleContent;

// Edits one office in place, as a view of the office settings' navigation header: its name (only
// while the office is new: the name links shifts and stamped events to it), whether it takes part in
// the salary calculation, and, while it does, its pay cycle and dated pay rules. A copy made at set-up
// tells whether anything changed: "Save" shows for a new office, and for an existing one only while it
// differs from the copy. Saving refuses an empty name, a name another office has, and a name with
// ";" (the location text of stamped shifts is "<office>;BT=<minutes>;"); it then appends a new office
// to the store, saves the local data and pops. Going back with changes asks whether to discard them and
// puts the copy back.
//
// Children of the content: "Scroll" with "List": "OfficeName" (its "Field"), "EnableCalcurateSalary",
// "PayCycleContent" (while on), "SaveOffice".
class EditOfficeView : public Talvorn::Ui::ViewBase {
public:
    // An office of the store, edited in place.
    void Setup(Data::Office& office, bool addNew);
    // A new office, kept by the view until it is saved into the store.
    void SetupNew(Data::Office office);

    std::string GetTitle() override;
    void ViewWillAppear() override;
    bool OnClickPop() override;

    void Save();
    bool IsChanged() const;
    bool IsAddNew() const { return m_AddNewOffice; }
    Data::Office& EditTarget() const { return *m_EditTarget; }

    EventEditor::InputFieldItem& OfficeName() const { return *m_OfficeName; }
    PaySetting::EditSalarySettingViewItem& EnableCalcurateSalary() const { return *m_EnableCalcurateSalary; }
    // Null while salary calculation is off.
    PayCycleContent* GetPayCycleContent() const { return m_PayCycleContent; }
    Talvorn::Ui::Button& SaveButton() const { return *m_Save; }

    // A name an office can be stored under: not empty and without ";".
    static bool IsValidName(const std::string& name);

private:
    void EnsureBuilt();
    void Refresh();
    void ShowSaveButton();
    void Relayout();
    void OnClickEnableCalcurateSalary();
    void ReadName();

    std::unique_ptr<Data::Office> m_NewOffice;
    Data::Office* m_EditTarget = nullptr;
    Data::Office m_EditTargetOriginal;
    bool m_AddNewOffice = false;

    Talvorn::Engine::ScrollView* m_Scroll = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_List = nullptr;
    EventEditor::InputFieldItem* m_OfficeName = nullptr;
    PaySetting::EditSalarySettingViewItem* m_EnableCalcurateSalary = nullptr;
    PayCycleContent* m_PayCycleContent = nullptr;
    Talvorn::Ui::Button* m_Save = nullptr;
};

} // namespace Marrowgate::OfficeSetting
