/*
 * Shows a memo in a multi-line field on a bottom sheet and hands the text back once. Show builds
 * the panel and fills it, Start gives the field focus after a delay, and both the field's end of
 * edit and the bottom bar button lead to Finish.
 */
#include "app/ui/editor/MemoPanel.h"

#include "engine/Awaitables.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

MemoPanel& MemoPanel::Show(Engine::ScreenObject& parent, std::string_view memo,
                           std::function<void(const std::string&)> onEnd) {
    auto& panel = parent.AddChild<MemoPanel>(kObjectName);
    // The field must exist before SetText below; the null check in Awake makes a repeated call
    // harmless.
    panel.Awake();
    panel.m_OnEnd = std::move(onEnd);
    panel.m_Field->SetText(memo);
    return panel;
}

void MemoPanel::Awake() {
    if (m_Field != nullptr) {
        return;
    }
    const float margin = Theme::PanelMargin;
    const float height = Theme::MemoPanelHeight;
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, height};
    Engine::Image& sheet = AddSheet();
    // With height 600, margin 40 and a button 100 high, the button starts at 460 and the field
    // covers 40 to 420, a margin above it.
    const float buttonTop = height - margin - Theme::BottomBarButtonHeight;
    m_Field = &Ui::Build(sheet).AddInputField(kFieldName,
                                              {margin, margin, 1080.0f - 2 * margin, buttonTop - 2 * margin});
    m_Field->SetMultiline(true);
    m_Field->SetPlaceholder(Talvorn::Platform::TextSource::GetLocalizedString("MENU_MEMO"));
    m_Field->onEndEdit = [this](const std::string&) { Finish(); };
    Ui::Build(sheet).Add<Engine::ScreenObject>(
        kBottomBarParentName, {margin, buttonTop, 1080.0f - 2 * margin, Theme::BottomBarButtonHeight});
    ShowCommonUI();
}

void MemoPanel::Start() {
    m_AutoEdit = StartStep([this]() -> Engine::Step {
        co_await Engine::Seconds(Theme::MemoAutoEditDelay);
        // The panel may have been finished during the wait, and must not start editing again.
        if (!m_Finished && m_Field != nullptr) {
            m_Field->Focus();
        }
    });
}

void MemoPanel::Finish() {
    if (m_Finished) {
        return;
    }
    m_Finished = true;
    const std::string text = m_Field->Text();
    if (m_Field->IsFocused()) {
        // Detached first, so that an edit ended by Unfocus does not call back into Finish.
        m_Field->onEndEdit = nullptr;
        m_Field->Unfocus();
    }
    auto onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    if (onEnd) {
        onEnd(text);
    }
    Hide();
}

} // namespace Marrowgate::EventEditor
