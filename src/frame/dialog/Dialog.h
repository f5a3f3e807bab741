#pragma once

#include "data/dialog/DataPattern.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class CanvasGroup;
class Runtime;
} // namespace Talvorn::Engine

namespace Marrowgate::Dialog {

class ButtonPanel;
class DialogMessageArea;
class SingleButtonPanel;
class DoubleButtonPanel;
class TripleButtonPanel;

// One question or message on screen: a dimmed cover over everything, which takes every tap, and a
// centred card with the title, an optional message and one to three buttons. Made from the template
// "Dialog" (RegisterTemplate), filled, then shown once its layout has settled: the "Show" animation
// starts in the fourth frame after the last change of its content. A button press closes it and runs
// that button's action, once: later presses, clicks and keys are ignored.
//
// While it is the top dialog it takes every key: Enter answers with the positive button (not when that
// one is destructive: a delete needs a deliberate press), Escape and the back button with the negative
// one, or, in a one-button dialog (a message), with its only button; the arrow and page keys scroll a
// message too long for the card.
class Dialog : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr const char* kTemplatePath = "Dialog";
    static constexpr int BUTTON_NUM_MIN = 1;
    static constexpr int BUTTON_NUM_MAX = 3;
    // Frames the automatic layout is given to settle after a change of the content.
    static constexpr int kLayoutWaitFrames = 3;
    static constexpr const char* kShowState = "Show";
    // Seconds the layout wait is allowed at most, however slow the frames come.
    static constexpr double kLayoutWaitBound = 10.0;

    // Registers the template "Dialog" on the runtime.
    static void RegisterTemplate(Talvorn::Engine::Runtime& runtime);

    // Builds a dialog from the template as the last (topmost) child of `parent` and initialises it;
    // null when the template is missing or gives no dialog.
    static Dialog* CreateInstance(int buttonNum, std::string_view title,
                                  Talvorn::Engine::ScreenObject* parent);

    Dialog& SetMessage(std::string_view message);
    Dialog& SetPositiveButton(std::string_view title, DialogAction action, bool destructive = false);
    Dialog& SetNegativeButton(std::string_view title, DialogAction action);
    Dialog& SetNeutralButton(std::string_view title, DialogAction action);
    // Lets the dialog appear once its layout has settled.
    void Show();
    // Restarts the wait for the layout (after a change of the content).
    void NeedWaitAutoLayout();
    // Closes the dialog without an answer.
    void Hide();

    void OnClickPositiveButton();
    void OnClickNegativeButton();
    void OnClickNeutralButton();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

    int ButtonNum() const { return m_ButtonNum; }
    int WaitCounterAutoLayout() const { return m_WaitCounterAutoLayout; }
    bool ShowTrigger() const { return m_ShowTrigger; }
    // True from the frame the "Show" animation starts.
    bool HasAppeared() const { return m_Appeared; }
    // True once a button (or Hide) has closed it.
    bool IsAnswered() const { return m_Answered; }
    ButtonPanel* ActivePanel() const;
    Talvorn::Engine::TextLabel* TitleLabel() const { return m_Title.Get(); }
    Talvorn::Engine::TextLabel* MessageLabel() const { return m_Message.Get(); }
    // The scrolling area around the message label.
    DialogMessageArea* MessageArea() const;
    Talvorn::Engine::ScreenObject* Card() const { return m_PanelBase.Get(); }
    Talvorn::Engine::Animator* GetAnimator() const { return m_Animator.Get(); }

protected:
    void Update() override;

private:
    static void Build(Talvorn::Engine::TemplateContext& context);
    void Initialize(int buttonNum, std::string_view title);
    // Closes the dialog and then runs the action; false when it was closed already.
    bool Answer(const DialogAction& action);
    // The pose of the "Show" animation: 0 hidden, 1 shown.
    void ShowPose(float t);

    // Configured by the template.
    Talvorn::Engine::Ref<Talvorn::Engine::CanvasGroup> m_Appearance;
    Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject> m_PanelBase;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_Title;
    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_Message;
    Talvorn::Engine::Ref<DialogMessageArea> m_MessageArea;
    Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject> m_MarginForMessage;
    Talvorn::Engine::Ref<SingleButtonPanel> m_SingleButtonPanel;
    Talvorn::Engine::Ref<DoubleButtonPanel> m_DoubleButtonPanel;
    Talvorn::Engine::Ref<TripleButtonPanel> m_TripleButtonPanel;
    Talvorn::Engine::Ref<Talvorn::Engine::Animator> m_Animator;

    Talvorn::Engine::TweenHandle m_LayoutWaitTween;

    int m_ButtonNum = BUTTON_NUM_MIN;
    int m_WaitCounterAutoLayout = 0;
    bool m_ShowTrigger = false;
    bool m_Appeared = false;
    bool m_Answered = false;
    DialogAction m_OnClickPositiveButtonAction;
    DialogAction m_OnClickNegativeButtonAction;
    DialogAction m_OnClickNeutralButtonAction;
};

} // namespace Marrowgate::Dialog
