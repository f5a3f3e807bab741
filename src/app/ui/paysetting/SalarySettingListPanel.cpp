#include "app/ui/paysetting/SalarySettingListPanel.h"

#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/SalarySettingListView.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/Image.h"
#include "localization/LocalizeManager.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
// The sheet leaves a band of the covered screen above it, so it reads as a sheet.
constexpr float kTopGap = 120.0f;
constexpr float kHeight = 2340.0f - kTopGap;
} // namespace

void SalarySettingListPanel::Open(Data::Office& office, std::function<void(bool saved)> onEnd) {
    m_Office = &office;
    m_Working = office;
    // The list shows the rules in start-date order; changes are told from that order.
    m_Working.SortSalarySettings();
    m_Original = m_Working.salarySettings;
    m_OnEnd = std::move(onEnd);
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, kHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Ui::Build(sheet);
    const float buttonTop = kHeight - Theme::BottomBarButtonHeight - kMargin;
    m_Header = &build.Add<Ui::NavigationHeader>("Navigation", {0, 0, 1080, buttonTop - kMargin / 2});
    m_List = &m_Header->AddChild<SalarySettingListView>("SalarySettingListView");
    m_List->Setup(m_Working);
    m_List->onSave = [this] { Save(); };
    m_Header->Setup(*m_List, "", this);
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, 1080 - 2 * kMargin, Theme::BottomBarButtonHeight});
    ShowCommonUI();
}

void SalarySettingListPanel::OnPushView(Ui::ViewBase& /*view*/, std::size_t index) {
    ShowBottomBarTitle(index + 1);
}

void SalarySettingListPanel::OnPopView(Ui::ViewBase& /*view*/, std::size_t index) {
    ShowBottomBarTitle(index);
}

void SalarySettingListPanel::ShowBottomBarTitle(std::size_t depth) {
    SetBottomBarButtonTitle(Localization::LocalizeManager::GetLocalizedString(depth > 1 ? "BACK" : "CLOSE"));
}

void SalarySettingListPanel::OnClickBottomBarButton() {
    if (IsHiding()) {
        return;
    }
    if (m_Header->Depth() > 1) {
        m_Header->OnClickPrevious();
        return;
    }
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
    if (IsHiding()) {
        return;
    }
    if (auto* top = dynamic_cast<EditSalarySettingView*>(m_Header->TopView())) {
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
    if (IsHiding()) {
        return;
    }
    Hide();
    if (auto end = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        end(saved);
    }
}

} // namespace Marrowgate::PaySetting
