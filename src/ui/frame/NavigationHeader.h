#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

class Button;
class INavigationHeaderDelegate;
class ViewBase;

// A stack of full-screen views under a navigation bar: the bar (below the status band) shows the top
// view's title in its middle and, when there is a view to go back to, a back button with a chevron and
// that view's title. A push slides the new view in from the right over the old one; a pop slides it
// out again. The back button, Escape, Alt+Left and the mouse's back button ask the top view's
// OnClickPop() and pop when it agrees.
//
//     auto& header = Ui::Build(screen).Add<NavigationHeader>("Header", {0, 0, 1080, 2340});
//     header.Setup(root.Get(), "", nullptr);
//     header.Push(detail);   // a view made anywhere; the header takes it over
//
// While a transition runs, Push and Pop from code wait in a queue and run in order when it ends (a
// screen that asks for a change must get it), but the back button and the back keys are ignored: a
// second press during a slide is a repeat, and popping a view the user never saw arrive would be wrong.
//
// Children: "Views" (the area under the bar) with the holders "CurrentView" and "NextView" and the
// "Shade" that darkens the covered view; "Bar" with "Title", "TitleFadeout" and "BackGroup"/"BackButton"
// (its "Icon" and "Label"); and the "Animator" that plays "PushFromTop", "Push", "PopTop" and "Pop".
class NavigationHeader : public Engine::ScreenObjectBase, public Engine::IKeyHandler {
public:
    static constexpr const char* kBackButtonName = "BackButton";

    // Starts a new stack with only `rootView`; the title is `rootTitle`, or the root's own title when
    // that is empty. The delegate may be null.
    void Setup(ViewBase& rootView, const std::string& rootTitle, INavigationHeaderDelegate* dlg);
    // Brings `view` to the top (ignored before Setup). The header takes the view over, wherever it was.
    void Push(ViewBase& view);
    // Takes the top view away and destroys it once it has slid out (ignored with only the root).
    void Pop();
    // The back button: pops when the top view agrees.
    void OnClickPrevious();
    // The ends of the header's animations.
    void OnEndPush();
    void OnEndPop();
    // Logs the stack, root first.
    void OutputLog() const;

    bool OnKeyDown(const Engine::KeyEvent& key) override;

    // The views, root first (views that are gone are skipped).
    std::vector<ViewBase*> Views() const;
    std::size_t Depth() const { return m_ViewsStack.size(); }
    ViewBase* TopView() const;
    bool IsTransitioning() const { return m_Transition != Transition::None; }
    Engine::TextLabel& TitleLabel();
    Engine::TextLabel& PreviousTitleLabel();
    Button& BackButton();

    // Draws the pose of a running transition, t being the eased time 0..1.
    void ShowTransitionPose(const std::string& state, float t);

protected:
    void Awake() override;

private:
    enum class Transition { None, Push, Pop };

    void EnsureBuilt();
    void DoPush(ViewBase& view);
    void DoPop();
    void PlayTransition(const char* state, Transition kind, ViewBase& moving);
    void RunQueued();
    void DropGoneViews();
    void ShowRestPose();
    void SetBackShown(bool shown);
    // The back button names the view below; a name too long for it gives way to "Back", and that, when it
    // does not fit either, to the chevron alone (never a name cut short).
    void ShowPreviousTitle(const std::string& title);
    float AreaWidth() const;

    // Configured: the bar's labels and the two holders the animations move.
    Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Engine::TextLabel* m_TitleFadeout = nullptr;
    Engine::TextLabel* m_PreviousTitle = nullptr;
    Engine::ScreenObject* m_CurrentView = nullptr;
    Engine::ScreenObject* m_NextView = nullptr;
    Engine::ScreenObject* m_Views = nullptr;
    Engine::Image* m_Shade = nullptr;
    Engine::CanvasGroup* m_BackGroup = nullptr;
    Button* m_BackButton = nullptr;

    // State.
    std::vector<Engine::Ref<ViewBase>> m_ViewsStack;
    INavigationHeaderDelegate* m_Delegate = nullptr;
    Transition m_Transition = Transition::None;
    Engine::Ref<ViewBase> m_Leaving; // the old top while it slides out
    std::deque<std::function<void()>> m_Queued;
};

} // namespace Talvorn::Ui
