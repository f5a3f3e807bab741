/*
 * Builds a modal question from a template, shows it once its layout has settled, and passes one
 * answer to the caller. CreateInstance makes the dialog and picks the panel for the number of
 * buttons; the Set methods fill in texts and actions, and Show only asks for the appearance.
 * Update counts down the layout wait, then allows input and starts the animation, which calls
 * ShowPose with its progress. Clicks, answering keys and Hide all end in Answer, which destroys
 * the dialog and runs at most one action.
 */
#include "frame/dialog/Dialog.h"

#include "engine/Runtime.h"
#include "engine/TemplateContext.h"
#include "engine/input/InputSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "frame/dialog/DialogMessageArea.h"
#include "frame/dialog/DoubleButtonPanel.h"
#include "frame/dialog/SingleButtonPanel.h"
#include "frame/dialog/TripleButtonPanel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Marrowgate::Dialog {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

using Ref = Engine::Ref<Engine::ScreenObject>;

// Text wraps and is not cut with an ellipsis, so a long one makes the card taller.
void StyleText(Engine::TextLabel& label, Talvorn::Ui::TextStyle style) {
    Theme::Apply(label, style);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    label.SetWrap(true);
    label.SetEllipsis(false);
    label.SetRaycastTarget(false);
}

Engine::TextLabel& AddText(Engine::ScreenObject& parent, std::string name, Talvorn::Ui::TextStyle style) {
    auto& label = parent.AddChild<Engine::TextLabel>(std::move(name));
    StyleText(label, style);
    return label;
}

// Each panel starts inactive; Initialize turns on the one that fits the number of buttons.
template <class Panel>
Panel& AddPanel(Engine::ScreenObject& card, std::string name, const ButtonHandlers& handlers) {
    auto& panel = card.AddChild<Panel>(std::move(name));
    panel.Build(handlers);
    panel.SetActive(false);
    return panel;
}

} // namespace

// Until this has run for a runtime, CreateInstance returns null there.
void Dialog::RegisterTemplate(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(kTemplatePath, &Dialog::Build);
}

void Dialog::Build(Engine::TemplateContext& context) {
    // One controller serves every dialog, so its pose function takes the dialog as target instead
    // of capturing it. The cast holds because the animator's target is set to the dialog below.
    static const auto controller = [] {
        auto states = std::make_shared<Engine::AnimatorController>();
        states->AddState(kShowState, {Theme::DialogShowMotion.seconds, false, "Base",
                                      [](Engine::ScreenObject& target, float t) {
                                          static_cast<Dialog&>(target).ShowPose(t);
                                      }});
        return std::shared_ptr<const Engine::AnimatorController>(std::move(states));
    }();

    auto& dialog = context.CreateRoot<Dialog>("Dialog");
    dialog.Layout().Stretch();

    // Everything fades in together; until the dialog appears it takes no input.
    auto& appearance = dialog.AddChild<Engine::CanvasGroup>("Appearance");
    appearance.Layout().Stretch();
    appearance.SetAlpha(0.0f);
    appearance.SetInteractable(false);

    // The dimmed screen takes every tap: nothing behind a question can be touched.
    auto& cover = appearance.AddChild<Engine::Image>("Cover");
    cover.Layout().Stretch();
    cover.SetColor(Theme::Dim);

    // The card grows with its content: title and message wrap at its width, the buttons under them.
    auto& card = appearance.AddChild<Engine::VerticalLayoutGroup>("PanelBase");
    card.Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card.Layout().pivot = {0.5f, 0.5f};
    card.Layout().SetSize({Theme::DialogWidth, 0.0f});
    card.Layout().fitter.verticalFit = Engine::FitMode::PreferredSize;
    card.controlChildWidth = true;
    card.controlChildHeight = true;
    card.forceExpandWidth = true;
    card.forceExpandHeight = false;

    auto& background = card.AddChild<Engine::Image>("Background");
    // Left out of the column, or it would take a row of its own instead of lying behind the
    // others.
    background.Layout().element.ignoreLayout = true;
    background.Layout().Stretch();
    background.SetColor(Theme::Background);
    background.SetCornerRadius(Theme::CardRadius);
    background.SetShadow(Theme::CardShadow);

    auto& content = card.AddChild<Engine::VerticalLayoutGroup>("Content");
    content.padding = {Theme::DialogPaddingSide, Theme::DialogPaddingSide, Theme::DialogPaddingTop,
                       Theme::DialogPaddingBottom};
    content.controlChildWidth = true;
    content.controlChildHeight = true;
    content.forceExpandWidth = true;
    content.forceExpandHeight = false;
    auto& title = AddText(content, "Title", Talvorn::Ui::TextStyle::DialogTitle);
    auto& margin = content.AddChild<Engine::ScreenObject>("MarginForMessage");
    margin.Layout().element.minHeight = Theme::DialogMessageGap;
    margin.Layout().element.preferredHeight = Theme::DialogMessageGap;
    // Off together with the message area until SetMessage gets a text, so a dialog with only a
    // title has no empty gap.
    margin.SetActive(false);
    auto& messageArea = content.AddChild<DialogMessageArea>("MessageArea");
    messageArea.SetActive(false);
    auto& message = messageArea.MakeLabel();
    StyleText(message, Talvorn::Ui::TextStyle::DialogMessage);

    Dialog* self = &dialog; // the buttons are the dialog's children: they never outlive it
    // The handlers go through the click methods, which read the stored actions when pressed: the
    // actions are set only after the panels are built.
    const ButtonHandlers handlers{[self] { self->OnClickPositiveButton(); },
                                  [self] { self->OnClickNegativeButton(); },
                                  [self] { self->OnClickNeutralButton(); }};
    auto& single = AddPanel<SingleButtonPanel>(card, "SingleButtonPanel", handlers);
    auto& twin = AddPanel<DoubleButtonPanel>(card, "DoubleButtonPanel", handlers);
    auto& triple = AddPanel<TripleButtonPanel>(card, "TripleButtonPanel", handlers);

    auto& animator = dialog.AddChild<Engine::Animator>("Animator");
    animator.SetController(controller);
    animator.SetTarget(&dialog);

    dialog.m_Appearance = Engine::Ref<Engine::CanvasGroup>::From(appearance);
    dialog.m_PanelBase = Ref::From(static_cast<Engine::ScreenObject&>(card));
    dialog.m_Title = Engine::Ref<Engine::TextLabel>::From(title);
    dialog.m_Message = Engine::Ref<Engine::TextLabel>::From(message);
    dialog.m_MessageArea = Engine::Ref<DialogMessageArea>::From(messageArea);
    dialog.m_MarginForMessage = Ref::From(margin);
    dialog.m_SingleButtonPanel = Engine::Ref<SingleButtonPanel>::From(single);
    dialog.m_DoubleButtonPanel = Engine::Ref<DoubleButtonPanel>::From(twin);
    dialog.m_TripleButtonPanel = Engine::Ref<TripleButtonPanel>::From(triple);
    dialog.m_Animator = Engine::Ref<Engine::Animator>::From(animator);
    dialog.ShowPose(0.0f);
}

// Takes the parent's runtime, or the current one without a parent. Gives null when there is no
// runtime, no registered template or no dialog made from it, so callers must check before chaining
// the Set methods.
Dialog* Dialog::CreateInstance(int buttonNum, std::string_view title, Engine::ScreenObject* parent) {
    Engine::Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Engine::Runtime::Current();
    if (runtime == nullptr || !runtime->HasTemplate(kTemplatePath)) {
        return nullptr;
    }
    Dialog* dialog = InstantiateWithParent<Dialog>(kTemplatePath, parent);
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->SetAsLastSibling();
    dialog->Initialize(buttonNum, title);
    // A question ends the typing under it, as a phone puts its keyboard away: otherwise a focused field
    // would keep Enter and Escape from the dialog.
    if (auto* input = dialog->GetRuntime().FindSubsystem<Engine::InputSystem>()) {
        input->SetFocus(nullptr);
    }
    return dialog;
}

// A number out of range becomes BUTTON_NUM_MIN. The number is kept because ActivePanel chooses by
// it; the positive and negative titles go to that panel, so this has to run before they are set.
void Dialog::Initialize(int buttonNum, std::string_view title) {
    if (buttonNum < BUTTON_NUM_MIN || buttonNum > BUTTON_NUM_MAX) {
        buttonNum = BUTTON_NUM_MIN;
    }
    m_ButtonNum = buttonNum;
    if (auto* panel = m_SingleButtonPanel.Get()) {
        panel->SetActive(buttonNum == 1);
    }
    if (auto* panel = m_DoubleButtonPanel.Get()) {
        panel->SetActive(buttonNum == 2);
    }
    if (auto* panel = m_TripleButtonPanel.Get()) {
        panel->SetActive(buttonNum == 3);
    }
    if (auto* label = m_Title.Get()) {
        label->SetText(title);
    }
    NeedWaitAutoLayout();
    // The layout wait counts frames, which nothing else sees: this tween tells whoever waits for the
    // screen to settle (a script's wait-idle) that the dialog is still on its way, until "Show" takes
    // over.
    m_LayoutWaitTween = Engine::TweenRunner::Start(*this, Engine::Tween(0.0f, 1.0f, kLayoutWaitBound));
}

DialogMessageArea* Dialog::MessageArea() const {
    return m_MessageArea.Get();
}

ButtonPanel* Dialog::ActivePanel() const {
    switch (m_ButtonNum) {
    case 2:
        return m_DoubleButtonPanel.Get();
    case 3:
        return m_TripleButtonPanel.Get();
    default:
        return m_SingleButtonPanel.Get();
    }
}

// An empty message changes nothing: it neither opens the message area nor clears a text set
// before.
Dialog& Dialog::SetMessage(std::string_view message) {
    if (message.empty()) {
        return *this;
    }
    if (auto* label = m_Message.Get()) {
        label->SetText(message);
    }
    if (auto* area = m_MessageArea.Get()) {
        area->SetActive(true);
    }
    if (auto* margin = m_MarginForMessage.Get()) {
        margin->SetActive(true);
    }
    // The card's height changes with the message, so the wait starts over.
    NeedWaitAutoLayout();
    return *this;
}

Dialog& Dialog::SetPositiveButton(std::string_view title, DialogAction action, bool destructive) {
    m_OnClickPositiveButtonAction = std::move(action);
    if (ButtonPanel* panel = ActivePanel()) {
        panel->SetPositiveButton(title, destructive);
    }
    return *this;
}

// With one button the action is stored but no title is set, and the Back key runs the positive
// action instead.
Dialog& Dialog::SetNegativeButton(std::string_view title, DialogAction action) {
    m_OnClickNegativeButtonAction = std::move(action);
    if (m_ButtonNum >= 2) {
        ActivePanel()->SetNegativeButton(title);
    }
    return *this;
}

Dialog& Dialog::SetNeutralButton(std::string_view title, DialogAction action) {
    m_OnClickNeutralButtonAction = std::move(action);
    if (auto* panel = m_TripleButtonPanel.Get()) {
        panel->SetNeutralButton(title);
    }
    return *this;
}

// Nothing appears yet: Update picks this up once the layout wait is over, so texts may still be
// set after it.
void Dialog::Show() {
    m_ShowTrigger = true;
}

void Dialog::NeedWaitAutoLayout() {
    m_WaitCounterAutoLayout = kLayoutWaitFrames;
}

// Closes without running an action and counts as the answer, so later clicks do nothing.
void Dialog::Hide() {
    Answer({});
}

void Dialog::Update() {
    // If the wait is 2 frames, two updates count it down to 1 and 0 and return; the third goes on.
    if (m_WaitCounterAutoLayout > 0) {
        --m_WaitCounterAutoLayout;
        return;
    }
    if (!m_ShowTrigger) {
        // Either nobody has asked for the dialog to appear or it has appeared already, so whoever
        // waits for the screen is let go. Killing an ended tween does nothing.
        m_LayoutWaitTween.Kill();
        return;
    }
    m_ShowTrigger = false;
    m_Appeared = true;
    if (auto* appearance = m_Appearance.Get()) {
        appearance->SetInteractable(true);
    }
    if (auto* animator = m_Animator.Get()) {
        // This frame counts as the animation's first, so the dialog is already on screen in the frame
        // it starts to appear.
        const double duration = Theme::DialogShowMotion.seconds;
        // If the motion lasts 0.2 s, a frame of 0.05 s starts it at 0.25; a frame of 0.5 s would
        // give 2.5 and is held to 1.
        const auto start = static_cast<float>(std::clamp(GetRuntime().DeltaTime() / duration, 0.0, 1.0));
        animator->PlayAt(kShowState, start);
    } else {
        ShowPose(1.0f);
    }
    // Ended after the animation has started, so the two leave no gap for a waiter to slip through.
    m_LayoutWaitTween.Kill();
}

void Dialog::ShowPose(float t) {
    const float eased = Engine::Easing::Evaluate(Theme::DialogShowMotion.ease, std::clamp(t, 0.0f, 1.0f));
    if (auto* appearance = m_Appearance.Get()) {
        appearance->SetAlpha(eased);
    }
    if (auto* card = m_PanelBase.Get()) {
        // If DialogShowScale is 0.8 and eased is 0.5, the scale is 0.8 + 0.2 * 0.5 = 0.9; an eased
        // value of 1 gives full size.
        const float scale = Theme::DialogShowScale + (1.0f - Theme::DialogShowScale) * eased;
        card->Layout().scale = {scale, scale};
    }
}

// Returns true for the first answer only. The click methods pass one of this dialog's own members
// by reference; it stays valid during the call because the dialog lives until the end of the
// frame.
bool Dialog::Answer(const DialogAction& action) {
    if (m_Answered) {
        return false;
    }
    // Set before the action runs, so an action that calls Hide, or a second click, finds the
    // dialog answered.
    m_Answered = true;
    // Gone at the end of this frame whatever the action does (it may well ask the next question).
    Destroy(this);
    if (action) {
        action();
    }
    return true;
}

void Dialog::OnClickPositiveButton() {
    Answer(m_OnClickPositiveButtonAction);
}

void Dialog::OnClickNegativeButton() {
    Answer(m_OnClickNegativeButtonAction);
}

void Dialog::OnClickNeutralButton() {
    Answer(m_OnClickNeutralButtonAction);
}

bool Dialog::OnKeyDown(const Engine::KeyEvent& key) {
    // Every key stops here: nothing under a question reacts while it is open. Before the dialog has
    // appeared there is nothing the user could be answering.
    if (m_Answered || !m_Appeared) {
        return true;
    }
    if (key.key == Engine::Key::Return) {
        const ButtonPanel* panel = ActivePanel();
        // Return does not confirm a destructive choice; the key is swallowed without an answer.
        if (panel == nullptr || !panel->IsPositiveDestructive()) {
            OnClickPositiveButton();
        }
        return true;
    }
    // Scroll keys act only while the message area is active; other keys fall through to the Back
    // check.
    if (DialogMessageArea* area = m_MessageArea.Get(); area != nullptr && area->ActiveInHierarchy()) {
        switch (key.key) {
        case Engine::Key::Up:
            area->ScrollLines(-1);
            return true;
        case Engine::Key::Down:
            area->ScrollLines(1);
            return true;
        case Engine::Key::PageUp:
            area->ScrollPages(-1);
            return true;
        case Engine::Key::PageDown:
            area->ScrollPages(1);
            return true;
        default:
            break;
        }
    }
    if (key.IsBack()) {
        // A single button is the only way out, so Back takes it; with two or three it means the
        // negative answer.
        if (m_ButtonNum == 1) {
            OnClickPositiveButton();
        } else {
            OnClickNegativeButton();
        }
    }
    return true;
}

} // namespace Marrowgate::Dialog
