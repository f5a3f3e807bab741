#include "app/ui/boot/BootErrorPage.h"

#include "app/AppScenes.h"
#include "app/ui/boot/BootErrorIcon.h"
#include "app/ui/boot/NoticeButton.h"
#include "base/Log.h"
#include "boot/BootErrorText.h"
#include "boot/PersistentRoot.h"
#include "engine/Scene.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "notifications/ReminderScheduler.h"
#include "savedata/DamagedCopyKeeper.h"
#include "savedata/SaveDataManager.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <string>

namespace Marrowgate::Boot {

using Talvorn::Engine::Color;
using Talvorn::Engine::Ref;
using Talvorn::Engine::Step;
using Talvorn::Engine::TextLabel;
using Talvorn::Ui::Button;
using Talvorn::Ui::Theme;

namespace {

TextLabel& AddText(Talvorn::Engine::ScreenObject& column, std::string name,
                   const Talvorn::Ui::TypeStyle& style, const Color& color) {
    auto& label = column.AddChild<TextLabel>(std::move(name));
    label.SetFontSize(style.size);
    label.SetBold(style.bold);
    label.SetColor(color);
    label.SetWrap(true);
    label.SetLineSpacing(Theme::NoticeLineSpacing);
    label.SetAlignment(TextLabel::HorizontalAlignment::Center);
    return label;
}

// A full-width button at a fixed distance from the bottom edge, whose label wraps rather than being cut.
Button& AddBottomButton(Talvorn::Engine::ScreenObject& page, std::string name, float bottom) {
    auto& button = page.AddChild<Button>(std::move(name));
    auto& layout = button.Layout();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layout.offsetMin = {Theme::NoticeMargin, bottom};
    layout.offsetMax = {-Theme::NoticeMargin, bottom + Theme::NoticeButtonHeight};
    button.SetText("");
    StyleNoticeButtonLabel(button);
    return button;
}

} // namespace

BootErrorPage& BootErrorPage::AddTo(Talvorn::Engine::Scene& scene) {
    auto& page = scene.AddRoot<BootErrorPage>("BootErrorPage");
    page.Layout().Stretch();
    page.SetColor(Theme::Background);
    page.SetRaycastTarget(false);

    // Two buttons at the bottom, the retry on top: the thumb's first reach is the harmless choice.
    const float resetBottom = Theme::NoticeBottomSpace;
    const float retryBottom = resetBottom + Theme::NoticeButtonHeight + Theme::NoticeButtonSpacing;
    Button& reset = AddBottomButton(page, kResetButtonName, resetBottom);
    Button& retry = AddBottomButton(page, kRetryButtonName, retryBottom);

    // The texts scroll above the buttons, so that no language's message is ever cut on a short window.
    auto& scroll = page.AddChild<Talvorn::Engine::ScrollView>("Scroll");
    scroll.Layout().Stretch(0.0f, retryBottom + Theme::NoticeButtonHeight + Theme::NoticeSpacing, 0.0f, 0.0f);
    scroll.SetColor(Theme::Background);
    auto& column = scroll.AddChild<Talvorn::Engine::VerticalLayoutGroup>("Content");
    column.padding = {Theme::NoticeMargin, Theme::NoticeMargin, Theme::NoticeTopSpace, Theme::NoticeSpacing};
    column.spacing = Theme::NoticeSpacing;
    column.forceExpandHeight = false;
    column.Layout().HangFromTop();
    scroll.SetContent(&column);

    // The icon keeps its size in the middle of a full-width row.
    auto& iconRow = column.AddChild<Talvorn::Engine::ScreenObject>("IconRow");
    iconRow.Layout().element.preferredHeight = Theme::NoticeIconDiscSize;
    auto& icon = iconRow.AddChild<BootErrorIcon>("Icon");
    icon.Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    icon.Layout().SetSize({Theme::NoticeIconDiscSize, Theme::NoticeIconDiscSize});

    TextLabel& title = AddText(column, "Title", Theme::NoticeTitle, Theme::TextPrimary);
    TextLabel& message = AddText(column, "Message", Theme::NoticeMessage, Theme::TextSecondary);

    page.m_TitleText = Ref<TextLabel>::From(title);
    page.m_MessageText = Ref<TextLabel>::From(message);
    page.m_RetryButton = Ref<Button>::From(retry);
    page.m_RetryButtonText = Ref<TextLabel>::From(retry.Label());
    page.m_ResetButton = Ref<Button>::From(reset);
    page.m_ResetButtonText = Ref<TextLabel>::From(reset.Label());
    page.m_Icon = Ref<BootErrorIcon>::From(icon);
    return page;
}

void BootErrorPage::Start() {
    m_Language = SystemLanguageUtil::Current();
    ApplyText(m_Language);
    if (Button* retry = m_RetryButton.Get()) {
        retry->onClick = [this] { OnClickRetry(); };
    }
    if (Button* reset = m_ResetButton.Get()) {
        reset->onClick = [this] { OnClickReset(); };
    }
}

void BootErrorPage::OnDestroy() {
    // The buttons may outlive the page by the rest of the frame; they must not call into it.
    if (Button* retry = m_RetryButton.Get()) {
        retry->onClick = nullptr;
    }
    if (Button* reset = m_ResetButton.Get()) {
        reset->onClick = nullptr;
    }
}

void BootErrorPage::SetText(Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* target = label.Get()) {
        target->SetText(text);
        // CJK glyph forms follow the language of the text, not whatever the app's language was.
        target->SetLanguage(SystemLanguageUtil::TextLanguageCode(m_Language));
    }
}

void BootErrorPage::ApplyText(SystemLanguage language) {
    m_Language = language;
    m_ErrorText = BootErrorText::Get(language);
    SetText(m_TitleText, m_ErrorText.title);
    SetText(m_MessageText, m_ErrorText.message);
    SetText(m_RetryButtonText, m_ErrorText.retryButton);
    SetText(m_ResetButtonText, ResetText().resetButton);
    ApplyLook();
}

BootResetMessage BootErrorPage::ResetText() const {
    return BootErrorText::GetReset(m_Language);
}

void BootErrorPage::ApplyLook() {
    if (BootErrorIcon* icon = m_Icon.Get()) {
        icon->SetAsking(m_IsConfirmingReset);
    }
    Button* retry = m_RetryButton.Get();
    Button* reset = m_ResetButton.Get();
    if (m_IsConfirmingReset) {
        // Asking: cancelling is the quiet choice, deleting the loud one.
        if (retry != nullptr) {
            retry->SetBackgroundColor(Theme::GroupedBackground);
            retry->SetContentColor(Theme::TextPrimary);
        }
        if (reset != nullptr) {
            reset->SetBackgroundColor(Theme::NoticeDestructive);
            reset->SetContentColor(Theme::Background);
        }
        return;
    }
    if (retry != nullptr) {
        retry->SetBackgroundColor(Theme::Accent);
        retry->SetContentColor(Theme::Background);
    }
    if (reset != nullptr) {
        reset->SetBackgroundColor(Theme::GroupedBackground);
        reset->SetContentColor(Theme::NoticeDestructive);
    }
}

void BootErrorPage::SetButtonsInteractable(bool interactable) {
    if (Button* retry = m_RetryButton.Get()) {
        retry->SetEnabled(interactable);
    }
    if (Button* reset = m_ResetButton.Get()) {
        reset->SetEnabled(interactable);
    }
}

void BootErrorPage::OnClickRetry() {
    if (m_IsRetrying) {
        return;
    }
    if (m_IsConfirmingReset) {
        // The retry button says "Cancel" here: back to the error, nothing deleted.
        m_IsConfirmingReset = false;
        ApplyText(m_Language);
        return;
    }
    m_IsRetrying = true;
    SetButtonsInteractable(false);
    m_Run = StartStep(Retry());
}

void BootErrorPage::OnClickReset() {
    if (m_IsRetrying) {
        return;
    }
    if (!m_IsConfirmingReset) {
        m_IsConfirmingReset = true;
        const BootResetMessage reset = ResetText();
        SetText(m_TitleText, reset.title);
        SetText(m_MessageText, reset.message);
        SetText(m_RetryButtonText, reset.cancelButton);
        SetText(m_ResetButtonText, reset.confirmButton);
        ApplyLook();
        return;
    }
    m_IsRetrying = true;
    SetButtonsInteractable(false);
    m_Run = StartStep(Reset());
}

Step BootErrorPage::Retry() {
    // Every service goes, so that the boot makes them all anew and runs every step again.
    co_await PersistentRoot::DestroyAll();
    GetRuntime().LoadScene(Talvorn::App::kBootScene);
}

Step BootErrorPage::Reset() {
    // The services go first: the save scheduler writes what it still holds as it goes, and that must
    // not land after the files were deleted.
    co_await PersistentRoot::DestroyAll();
    std::string error;
    // The kept copies of damaged files are saved data too; the user asked for all of it to go.
    // The reminders of the deleted events go too, with the table of them.
    if (SaveData::SaveDataManager::TryDeleteAllSaveFiles(error) &&
        SaveData::DamagedCopyKeeper::TryDeleteAllKeptCopies(error) &&
        Notifications::ReminderScheduler::WithdrawEverything(error)) {
        // The store finds no data and starts as on a first boot.
        GetRuntime().LoadScene(Talvorn::App::kBootScene);
        co_return;
    }
    Talvorn::Base::Log::Error(kLogPrefix + error);
    m_IsRetrying = false;
    m_IsConfirmingReset = false;
    ApplyText(m_Language);
    SetText(m_MessageText, ResetText().failedMessage);
    SetButtonsInteractable(true);
}

bool BootErrorPage::OnKeyDown(const Talvorn::Engine::KeyEvent& key) {
    if (m_IsRetrying) {
        return false;
    }
    if (m_IsConfirmingReset && key.IsBack()) {
        OnClickRetry();
        return true;
    }
    if (!m_IsConfirmingReset && key.key == Talvorn::Engine::Key::Return) {
        OnClickRetry();
        return true;
    }
    return false;
}

} // namespace Marrowgate::Boot
