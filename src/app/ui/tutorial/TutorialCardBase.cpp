/*
 * Lays out a question card and carries its answer through to its removal. A click runs the hook of
 * the derived class, which can call Done directly or go through DoneWithCalendarAccess; Done
 * records the answer and calls Hide, and the end of the animation leads to OnCompleteHide. The
 * flags m_Answered and m_Hiding let the first answer and the first hide through and stop later
 * ones. BuildCard has to come before Height is read, since it measures the question.
 */
#include "app/ui/tutorial/TutorialCardBase.h"

#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/TwoPoseAnimator.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

// Made on the first call and then shared by the cards; each card has its own animator to play it.
std::shared_ptr<const Engine::AnimatorController> HideController() {
    static const auto controller =
        Ui::MakeTwoPoseController<TutorialCardBase>(Theme::TutorialCardHide, "Show", "Hide");
    return controller;
}

} // namespace

// Held through a Ref because the gap is the container's child and could be gone before the card.
void TutorialCardBase::SetMargin(Engine::ScreenObject* margin) {
    m_Margin = margin != nullptr ? Engine::Ref<Engine::ScreenObject>::From(margin)
                                 : Engine::Ref<Engine::ScreenObject>();
}

Engine::ScreenObject& TutorialCardBase::BuildCard(float width, const std::string& question) {
    const float pad = Theme::TutorialCardPadding;
    const float picture = Theme::TutorialCardIconSize;
    // The text starts after the picture and half a padding: with a padding of 20 and a picture of
    // 60 that is 90, and a card 400 wide leaves 290 for the text.
    const float textX = pad + picture + pad / 2.0f;
    const float textWidth = std::max(1.0f, width - textX - pad);

    // The question first, measured at its width, since the card grows with it.
    auto& surface = Ui::Build(*this).Add<Engine::Image>("Surface", {0.0f, 0.0f, width, 0.0f});
    surface.SetColor(Theme::Background);
    surface.SetCornerRadius(Theme::CardRadius);
    surface.SetShadow(Theme::CardShadow);
    surface.SetRaycastTarget(false);
    const Ui::TypeStyle style = Theme::Type(Ui::TextStyle::RowTitle);
    m_Title =
        &Ui::Build(*this).AddLabel("Title", {textX, pad, textWidth, 0.0f}, question, Ui::TextStyle::RowTitle);
    m_Title->SetFontSize(style.size);
    m_Title->SetBold(true);
    m_Title->SetWrap(true);
    // A height far beyond need, so that it does not limit the measured text. Size, weight and
    // wrapping are set before, as they all change the result.
    m_Title->Layout().rect.size = {textWidth, 10000.0f};
    const float titleHeight = std::ceil(m_Title->MeasureExtents().logicalHeight) + 1.0f;
    m_Title->Layout().PlaceTopLeft(textX, pad, textWidth, titleHeight);

    // The taller of picture and question decides: with a padding of 20, a picture of 60 and a
    // title of 45 the buttons start at 100.
    const float buttonsY = pad + std::max(picture, titleHeight) + pad;
    m_Height = buttonsY + Theme::TutorialCardButtonHeight + pad;
    surface.Layout().PlaceTopLeft(0.0f, 0.0f, width, m_Height);

    const float buttonWidth = (width - 2.0f * pad - Theme::TutorialCardButtonGap) / 2.0f;
    const auto button = [&](std::string_view name, float x, const char* key, bool yes) {
        Ui::Button& b = Ui::Build(*this).AddButton(
            std::string(name), {x, buttonsY, buttonWidth, Theme::TutorialCardButtonHeight},
            Talvorn::Platform::TextSource::GetLocalizedString(key));
        b.SetBackgroundColor(yes ? Theme::TutorialCardYesFill : Theme::TutorialCardNoFill);
        b.SetContentColor(yes ? Theme::Background : Theme::Accent);
        b.SetCornerRadius(Theme::TutorialCardButtonHeight / 2.0f);
        // A button may have no label.
        if (Engine::TextLabel* label = b.Label()) {
            label->SetBold(yes);
        }
        return &b;
    };
    // The way out on the left, as in the dialogs.
    button(kNoName, pad, "NO", false)->onClick = [this] { OnClickNo(); };
    button(kYesName, pad + buttonWidth + Theme::TutorialCardButtonGap, "YES", true)->onClick = [this] {
        OnClickYes();
    };

    auto& pictureArea = Ui::Build(*this).Add<Engine::ScreenObject>("Picture", {pad, pad, picture, picture});
    Layout().element.preferredHeight = m_Height;

    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(HideController());
    m_Animator->SetTarget(this);
    return pictureArea;
}

void TutorialCardBase::OnClickYes() {
    if (m_Answered) {
        return;
    }
    // Set before the hook, so that neither button acts again while the card waits for calendar
    // access or fades out.
    m_Answered = true;
    OnClickYesFunction();
}

void TutorialCardBase::OnClickNo() {
    if (m_Answered) {
        return;
    }
    m_Answered = true;
    OnClickNoFunction();
}

void TutorialCardBase::DoneWithCalendarAccess() {
    auto* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr) {
        Done(false);
        return;
    }
    if (manager->IsAuthorized()) {
        Done(true);
        return;
    }
    // The reply can come after the card has been destroyed; the Ref then gives null and the reply
    // is dropped.
    manager->StartRequestEntity([ref = Engine::Ref<TutorialCardBase>::From(this)](bool granted) {
        if (TutorialCardBase* live = ref.Get()) {
            live->Done(granted);
        }
    });
}

// Both answers mark the card done, and so does refused calendar access. Without a loaded database
// nothing is recorded, but the card still goes.
void TutorialCardBase::Done(bool enable) {
    if (Data::Database::IsLoaded()) {
        if (enable) {
            Enable();
            Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
        }
        Data::Database::localData().tutorialInfo.SetDone(Card());
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
    Hide();
}

void TutorialCardBase::Hide() {
    if (m_Hiding) {
        return;
    }
    m_Hiding = true;
    SetInteractable(false);
    // A card without an animator, as before BuildCard, finishes at once.
    if (m_Animator == nullptr) {
        OnCompleteHide();
        return;
    }
    m_Animator->PlayFromStart("Hide", [this](const std::string&) { OnCompleteHide(); });
}

// Pose 1 is the card at full size and opaque, pose 0 is transparent at 0.9 of its size; 0.5 gives
// a scale of 0.95.
void TutorialCardBase::ShowPose(float pose) {
    SetAlpha(pose);
    const float scale = 0.9f + 0.1f * pose;
    Layout().scale = {scale, scale};
}

void TutorialCardBase::OnCompleteHide() {
    // Gone first, so that the owner lays out what is left.
    if (Engine::ScreenObject* margin = m_Margin.Get()) {
        Destroy(margin);
    }
    Destroy(this);
    // Moved out first, so that the action runs once and no longer sits in the card while it runs.
    std::function<void()> action = std::move(m_OnCompleteHide);
    m_OnCompleteHide = nullptr;
    if (action) {
        action();
    }
}

} // namespace Marrowgate::Tutorial
