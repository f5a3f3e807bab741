/*
 * BuildBase lays out the scrolling column and the tool row inside Content() and wires the two
 * buttons to virtual handlers, so a subclass changes what a tap does by overriding them. The
 * delete-mode flag lives here, and SetDeleteMode keeps the button's title in step with it. The
 * accessors for the children dereference pointers that BuildBase fills, so it has to run before
 * them.
 */
#include "app/ui/shift/SettingViewBase.h"

#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void SettingViewBase::BuildBase(const char* deleteName, const char* sortName, std::string deleteOffKey,
                                std::string deleteOnKey) {
    // A second call returns here, so the names and text keys of the first call stay in force.
    if (m_Scroll != nullptr) {
        return;
    }
    m_DeleteOffKey = std::move(deleteOffKey);
    m_DeleteOnKey = std::move(deleteOnKey);
    Engine::ScreenObject& content = Content();
    m_Scroll = &content.AddChild<Engine::ScrollView>("Rows");
    // The inset of SettingToolHeight keeps the rows clear of the tool row, which takes up the same
    // height.
    m_Scroll->Layout().Stretch(0.0f, Theme::SettingToolHeight, 0.0f, 0.0f);
    m_Scroll->SetColor(Theme::Background);
    m_Column = &m_Scroll->AddChild<Engine::VerticalLayoutGroup>("Column");
    m_Column->Layout().HangFromTop();
    m_Column->forceExpandHeight = false;
    m_Scroll->SetContent(m_Column);

    auto& tools = content.AddChild<Engine::Image>("Tools");
    tools.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tools.Layout().offsetMin = {0.0f, 0.0f};
    tools.Layout().offsetMax = {0.0f, Theme::SettingToolHeight};
    tools.SetColor(Theme::Background);
    auto& line = tools.AddChild<Engine::Image>("Line");
    line.Layout().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line.Layout().offsetMin = {0.0f, -Theme::SeparatorLine};
    line.Layout().offsetMax = {0.0f, 0.0f};
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
    const float margin = Theme::PanelMargin;
    // Two equal buttons with a margin at each side and one between: with a margin of 40 each is
    // 480 wide, the first spans 40 to 520 and the second 560 to 1040.
    const float width = (1080.0f - 3 * margin) / 2.0f;
    auto build = Ui::Build(tools);
    auto button = [&](const char* name, float x, const std::string& key) {
        auto& made = build.AddButton(name, {x, 0.0f, width, Theme::SettingToolHeight},
                                     Talvorn::Platform::TextSource::GetLocalizedString(key));
        made.SetBackgroundColor(Engine::Color::Clear());
        made.SetContentColor(Theme::Accent);
        return &made;
    };
    m_DeleteButton = button(deleteName, margin, m_DeleteOffKey);
    m_DeleteButton->Label()->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    m_DeleteButton->onClick = [this] { OnClickDeleteMode(); };
    m_SortButton = button(sortName, 2 * margin + width, "SORT");
    m_SortButton->Label()->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_SortButton->onClick = [this] { OnClickSort(); };
}

void SettingViewBase::SetDeleteMode(bool on) {
    m_IsDeleteMode = on;
    // Before BuildBase there is no button, so only the flag changes.
    if (m_DeleteButton != nullptr) {
        m_DeleteButton->SetText(
            Talvorn::Platform::TextSource::GetLocalizedString(on ? m_DeleteOnKey : m_DeleteOffKey));
    }
}

} // namespace Marrowgate::ShiftSetting
