/*
 * Lets the user edit one workplace: its name, whether pay is calculated, and the pay cycle rows
 * that appear while it is. Edits go straight into the office passed to Setup, and a copy taken at
 * that moment serves to tell changes and to undo them. Refresh brings the rows in line with the
 * office and then lets Relayout stack them. Save checks the name, stores the office and leaves the
 * view, while going back with changes first asks whether to discard them.
 */
#include "app/ui/office/EditOfficeView.h"

#include "app/ui/editor/InputFieldItem.h"
#include "app/ui/office/PayCycleContent.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "localization/LocalizeManager.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <utility>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
// The distance from one row's top to the next, also used as the scroll step.
constexpr float kStep = Theme::EditorRowHeight + Theme::PayRowGap;

std::string Text(const char* key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

void ShowNameInvalid() {
    Dialog::DataPattern pattern;
    pattern.titleKey = "OFFICE_NAME_INVALID";
    pattern.title = Text("OFFICE_NAME_INVALID");
    pattern.buttonNum = 1;
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}
} // namespace

bool EditOfficeView::IsValidName(const std::string& name) {
    // ";" separates the office name from the break time in a stamped shift's location ("<name>;BT=..;"),
    // so a name holding it would link the shifts to no office.
    return !name.empty() && name.find(';') == std::string::npos;
}

// Keeps a pointer to the caller's office, which must therefore outlive its use here. The copy has
// to be taken before any edit, because IsChanged compares with it and a discard restores it. The
// rows are built before Refresh, which writes into them.
void EditOfficeView::Setup(Data::Office& office, bool addNew) {
    m_EditTarget = &office;
    m_EditTargetOriginal = office;
    m_AddNewOffice = addNew;
    EnsureBuilt();
    Refresh();
}

// Here the view owns the office, since a new one has no place in the stored data yet. Setup has to
// follow at once: replacing m_NewOffice destroys an earlier office that m_EditTarget may still
// point to.
void EditOfficeView::SetupNew(Data::Office office) {
    m_NewOffice = std::make_unique<Data::Office>(std::move(office));
    Setup(*m_NewOffice, true);
}

std::string EditOfficeView::GetTitle() {
    return Text(m_AddNewOffice ? "ADD_NEW_OFFICE" : "EDITING_SALARY_SETTING");
}

void EditOfficeView::EnsureBuilt() {
    // m_Scroll doubles as the sign that the rows exist, so calling Setup again reuses them and
    // does not add a second set.
    if (m_Scroll != nullptr) {
        return;
    }
    m_Scroll = &Ui::Build(Content()).Add<Engine::ScrollView>("Scroll", {0, 0, 1080, 0});
    m_Scroll->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    m_Scroll->Layout().Stretch();
    m_Scroll->SetVertical(true);
    m_Scroll->SetHorizontal(false);
    m_Scroll->SetScrollSensitivity(kStep);
    m_List = &Ui::Build(*m_Scroll).Add<Engine::ScreenObject>("List", {0, 0, 1080, 0});
    m_Scroll->SetContent(m_List);
    auto build = Ui::Build(*m_List);
    m_OfficeName =
        &build.Add<EventEditor::InputFieldItem>("OfficeName", {0, kMargin / 2, 1080, Theme::EditorRowHeight});
    m_OfficeName->Build("OFFICE_NAME", Text("OFFICE_NAME"), Theme::EditorRowHeight);
    // Runs on each change of the text, so the office's name and the save button follow the typing
    // and do not wait for the edit to end.
    m_OfficeName->Field().onValueChanged = [this](const std::string&) {
        ReadName();
        ShowSaveButton();
    };
    m_OfficeName->onEndEdit = [this](const std::string&) {
        ReadName();
        ShowSaveButton();
    };
    // The y of 0 given here and for the save button is only a start; Relayout sets the real
    // positions.
    m_EnableCalcurateSalary = &build.Add<PaySetting::EditSalarySettingViewItem>(
        "EnableCalcurateSalary", {kMargin, 0, kWidth, Theme::EditorRowHeight});
    m_EnableCalcurateSalary->Build(kWidth, Theme::EditorRowHeight);
    m_EnableCalcurateSalary->SetTitle(Text("CALCURATE_SALARY_ENABLE"));
    m_EnableCalcurateSalary->onClick = [this] { OnClickEnableCalcurateSalary(); };
    m_Save = &build.AddButton("SaveOffice", {kMargin, 0, kWidth, Theme::EditorRowHeight}, Text("SAVE"));
    m_Save->SetCornerRadius(Theme::EditorRowRadius);
    m_Save->SetBackgroundColor(Theme::Accent);
    m_Save->SetContentColor(Theme::PayFieldFill);
    m_Save->onClick = [this] { Save(); };
}

void EditOfficeView::ViewWillAppear() {
    // Back from a pay rule: it may have moved, changed or gone.
    Refresh();
}

void EditOfficeView::Refresh() {
    // The view may appear before Setup has been called, when the rows do not exist yet. Past this
    // check they do, because Setup sets the target and builds the rows before it refreshes.
    if (m_EditTarget == nullptr) {
        return;
    }
    m_OfficeName->SetText(m_EditTarget->name);
    // The name is the link of shifts and stamped events to the office: fixed once it is stored.
    m_OfficeName->Field().SetRaycastTarget(m_AddNewOffice);
    m_OfficeName->Field().SetTextColor(m_AddNewOffice ? Theme::TextPrimary : Theme::TextSecondary);
    const bool on = m_EditTarget->isEnableCalcurateSalary();
    m_EnableCalcurateSalary->Setup(Text(on ? "ON" : "OFF"), on);
    // The pay cycle rows exist only while pay calculation is on. Switching it on creates them,
    // switching it off destroys them, and if they are already there they are rebuilt from the
    // office.
    if (on && m_PayCycleContent == nullptr) {
        m_PayCycleContent = &Ui::Build(*m_List).Add<PayCycleContent>("PayCycleContent", {0, 0, 1080, 0});
        // A change inside the rows can alter both whether the office differs from its copy and how
        // tall the rows are, so the callback updates the save button and the layout.
        m_PayCycleContent->Setup(*this, *m_EditTarget, [this] {
            ShowSaveButton();
            Relayout();
        });
    } else if (!on && m_PayCycleContent != nullptr) {
        Engine::ScreenObject::Destroy(*m_PayCycleContent);
        // Must be cleared, because Relayout below and the next Refresh take a non-null pointer to
        // mean that the rows are there.
        m_PayCycleContent = nullptr;
    } else if (m_PayCycleContent != nullptr) {
        m_PayCycleContent->Rebuild();
    }
    ShowSaveButton();
    Relayout();
}

void EditOfficeView::Relayout() {
    // Starts below the name row, which keeps the place it was built at: half a margin, the row,
    // and another half margin.
    float top = kMargin / 2 + Theme::EditorRowHeight + kMargin / 2;
    m_EnableCalcurateSalary->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
    top += kStep + kMargin / 2;
    // Without the pay cycle rows the save button moves up into their place.
    if (m_PayCycleContent != nullptr) {
        m_PayCycleContent->Layout().PlaceTopLeft(0, top, 1080, m_PayCycleContent->Height());
        top += m_PayCycleContent->Height() + kMargin / 2;
    }
    m_Save->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
    // The save button's room is counted even while it is hidden, so the list's height does not
    // change when it appears.
    top += kStep + kMargin;
    // The final top is the height of the whole list, which is what the scroll view scrolls over.
    m_List->Layout().PlaceTopLeft(0, 0, 1080, top);
}

// Copies the field into the office only for a new office. A stored office keeps its name whatever
// the field holds.
void EditOfficeView::ReadName() {
    if (m_AddNewOffice && m_EditTarget != nullptr) {
        m_EditTarget->name = m_OfficeName->Text();
    }
}

bool EditOfficeView::IsChanged() const {
    return m_EditTarget != nullptr && !m_EditTarget->IsEqual(m_EditTargetOriginal);
}

// A new office can be saved at any time, a stored one only while it differs from the copy taken in
// Setup. Changing a value back hides the button again.
void EditOfficeView::ShowSaveButton() {
    m_Save->SetActive(m_AddNewOffice || IsChanged());
}

void EditOfficeView::OnClickEnableCalcurateSalary() {
    m_EditTarget->SetEnableCalcurateSalary(!m_EditTarget->isEnableCalcurateSalary());
    Refresh();
}

void EditOfficeView::Save() {
    if (m_EditTarget == nullptr) {
        return;
    }
    // Takes the field's current text once more, so that the checks below see what is on screen.
    ReadName();
    auto dialogs = Dialog::DialogWrapper::Current();
    if (m_EditTarget->name.empty()) {
        dialogs->ShowOfficeNameEmpty();
        return;
    }
    // While the database is not loaded, the duplicate check, the adding and the writing of the
    // file are left out, but the view still closes as after a normal save.
    const bool stored = Data::Database::IsLoaded();
    if (m_AddNewOffice && stored &&
        Data::Database::localData().CheckDuplicateOfficeName(m_EditTarget->name)) {
        dialogs->ShowOfficeNameDuplicate();
        return;
    }
    // Empty names were turned away above, so what fails here is a name with ";" in it. A stored
    // office is not checked, as its name cannot be edited in this view.
    if (m_AddNewOffice && !IsValidName(m_EditTarget->name)) {
        ShowNameInvalid();
        return;
    }
    if (m_AddNewOffice) {
        if (stored) {
            Data::Database::localData().AddNewOffice(*m_EditTarget);
        }
    } else {
        m_EditTargetOriginal = *m_EditTarget;
    }
    if (stored) {
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
    // Saved: nothing left to discard on the way out.
    m_AddNewOffice = false;
    m_EditTargetOriginal = *m_EditTarget;
    if (auto* header = navigationHeader()) {
        header->Pop();
    }
}

// Returns true to let the header leave at once, and false when the dialog takes over and leaves by
// itself after a confirmed discard. The edit is ended and the name read first, so that a name just
// typed counts as a change. A new office that was not touched equals its copy and goes without a
// question.
bool EditOfficeView::OnClickPop() {
    m_OfficeName->Field().Unfocus();
    ReadName();
    if (!IsChanged()) {
        return true;
    }
    // The dialog's answer comes later, when the view may already be gone, so the callback holds a
    // reference it can test and not a bare this.
    Dialog::DialogWrapper::Current()->ShowDiscardChanges([ref = Engine::Ref<EditOfficeView>::From(*this)] {
        EditOfficeView* live = ref.Get();
        if (live == nullptr || live->m_EditTarget == nullptr) {
            return;
        }
        // The edits were made in the office itself, so discarding means writing the copy back into
        // it. This is done before Pop, so the view that appears next finds the old values.
        Data::Office::Copy(live->m_EditTargetOriginal, *live->m_EditTarget);
        if (auto* header = live->navigationHeader()) {
            header->Pop();
        }
    });
    return false;
}

} // namespace Marrowgate::OfficeSetting
