#include "app/ui/paysetting/SalarySettingListPanel.h"

#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/SalarySettingListView.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "savedata/eSaveFile.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void SalarySettingListPanel::Open(Data::Office& office, std::function<void(bool saved)> onEnd) {
    m_Office = &office;
    m_Working = office;
    // The list shows the rules in start-date order; changes are told from that order.
    m_Working.SortSalarySettings();
    m_Original = m_Working.salarySettings;
    m_OnEnd = std::move(onEnd);
    // The sheet leaves a band of the covered screen above it, so it reads as a sheet.
    const Shape shape{Theme::SettingsSheetTopGap, "Navigation"};
    m_List = &OpenSheet(shape).AddChild<SalarySettingListView>("SalarySettingListView");
    m_List->Setup(m_Working);
    m_List->onSave = [this] { Save(); };
    // The end is told at once with whether the rules were saved (Finish), not when the sheet is gone.
    NavigationModalPanel::Open(*m_List, "", {}, shape);
}

void SalarySettingListPanel::OnClickCloseAtRoot() {
    if (!Changed()) {
        Finish(false);
        return;
    }
    if (auto dialogs = Dialog::DialogWrapper::Current()) {
        dialogs->ShowDiscardChanges([this] { Finish(false); });
    }
}

bool SalarySettingListPanel::Changed() const {
    const auto& before = m_Original;
    const auto& now = m_Working.salarySettings;
    if (before.size() != now.size()) {
        return true;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!before[i].IsEqual(now[i])) {
            return true;
        }
    }
    return false;
}

void SalarySettingListPanel::Save() {
    if (IsHiding() || IsClosing()) {
        return;
    }
    if (auto* top = dynamic_cast<EditSalarySettingView*>(Header().TopView())) {
        top->EndEdit();
    }
    m_Office->salarySettings = m_Working.salarySettings;
    m_Office->SortSalarySettings();
    if (Data::Database::IsLoaded()) {
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
    Finish(true);
}

void SalarySettingListPanel::Finish(bool saved) {
    if (IsHiding() || IsClosing()) {
        return;
    }
    Close();
    if (auto end = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        end(saved);
    }
}

} // namespace Marrowgate::PaySetting
