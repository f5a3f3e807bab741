#include "app/ui/office/SettingOfOffice.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/office/OfficeListView.h"
#include "engine/render/Image.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <utility>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
// The sheet leaves a band of the covered screen above it, so it reads as a sheet.
constexpr float kTopGap = 120.0f;
constexpr float kHeight = 2340.0f - kTopGap;
} // namespace

SettingOfOffice& SettingOfOffice::Show(std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<SettingOfOffice>("SettingOfOffice");
    panel.Open(std::move(onEnd));
    return panel;
}

void SettingOfOffice::Open(std::function<void()> onEnd) {
    m_OnEnd = std::move(onEnd);
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, kHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Ui::Build(sheet);
    const float buttonTop = kHeight - Theme::BottomBarButtonHeight - kMargin;
    m_Header = &build.Add<Ui::NavigationHeader>("Navigation", {0, 0, 1080, buttonTop - kMargin / 2});
    m_List = &m_Header->AddChild<OfficeListView>("OfficeListView");
    m_Header->Setup(*m_List, "", this);
    m_List->Rebuild();
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, 1080 - 2 * kMargin, Theme::BottomBarButtonHeight});
    ShowCommonUI();
}

void SettingOfOffice::OnPushView(Ui::ViewBase& /*view*/, std::size_t index) {
    ShowBottomBarTitle(index + 1);
}

void SettingOfOffice::OnPopView(Ui::ViewBase& /*view*/, std::size_t index) {
    ShowBottomBarTitle(index);
}

void SettingOfOffice::ShowBottomBarTitle(std::size_t depth) {
    SetBottomBarButtonTitle(Localization::LocalizeManager::GetLocalizedString(depth > 1 ? "BACK" : "CLOSE"));
}

void SettingOfOffice::OnClickBottomBarButton() {
    if (IsHiding()) {
        return;
    }
    if (m_Header->Depth() > 1) {
        m_Header->OnClickPrevious();
        return;
    }
    Hide();
    if (auto end = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        end();
    }
}

} // namespace Marrowgate::OfficeSetting
