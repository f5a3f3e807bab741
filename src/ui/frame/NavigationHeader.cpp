/*
 * Keeps a stack of views under a title bar and slides from one to the next. Push and Pop act at
 * once when idle and otherwise wait in m_Queued; DoPush and DoPop put the two views concerned into
 * the holders m_CurrentView and m_NextView, set the titles and start PlayTransition.
 * ShowTransitionPose turns a state name and a progress value into positions and alphas. OnEndPush
 * or OnEndPop then clears m_Transition, restores the rest pose and runs what waits. Setup has to
 * come first, as Push and Pop do nothing on an empty stack.
 */
#include "ui/frame/NavigationHeader.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "platform/TextSource.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/NavigationHeaderAnimations.h"
#include "ui/frame/ViewBase.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Ui {

namespace {

// Writes the whole colour, not just its alpha, so another colour given to one of the title labels
// lasts only until the next pose.
void SetTextAlpha(Engine::TextLabel& label, float alpha) {
    label.SetColor(Theme::TextPrimary.WithAlpha(alpha));
}

} // namespace

void NavigationHeader::Awake() {
    EnsureBuilt();
}

// Builds the children once, with m_Views as the mark that it is done. Setup, the label and button
// getters and ShowTransitionPose call it too, so they work before Awake has run.
void NavigationHeader::EnsureBuilt() {
    if (m_Views != nullptr) {
        return;
    }
    // With a status bar of 60 and a navigation bar of 120 this is 180: the views begin 180 below
    // the top, and the bar fills the strip from 60 to 180.
    const float barBottom = Theme::StatusBarHeight + Theme::NavigationBarHeight;

    // The views under the bar. The holder drawn last is the one that slides over the other.
    m_Views = &AddChild<Engine::ScreenObject>("Views");
    m_Views->Layout().Stretch(0.0f, 0.0f, 0.0f, barBottom);
    m_CurrentView = &m_Views->AddChild<Engine::ScreenObject>("CurrentView");
    m_CurrentView->Layout().Stretch();
    m_Shade = &m_Views->AddChild<Engine::Image>("Shade");
    m_Shade->Layout().Stretch();
    m_Shade->SetRaycastTarget(false);
    m_Shade->SetColor(Engine::Color::Black().WithAlpha(0.0f));
    m_NextView = &m_Views->AddChild<Engine::ScreenObject>("NextView");
    m_NextView->Layout().Stretch();

    auto& bar = AddChild<Engine::Image>("Bar");
    bar.SetColor(Theme::Background);
    bar.Layout().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.Layout().offsetMin = {0.0f, -barBottom};
    bar.Layout().offsetMax = {0.0f, -Theme::StatusBarHeight};
    auto& hairline = bar.AddChild<Engine::Image>("Hairline");
    hairline.SetColor(Theme::Hairline);
    hairline.SetRaycastTarget(false);
    hairline.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    hairline.Layout().offsetMin = {0.0f, 0.0f};
    hairline.Layout().offsetMax = {0.0f, 2.0f};

    // The title keeps clear of the back button on both sides, so that it stays centred.
    const auto addTitle = [&bar](const char* name) -> Engine::TextLabel& {
        auto& label = bar.AddChild<Engine::TextLabel>(name);
        label.Layout().Stretch(Theme::NavigationBackWidth, 0.0f, Theme::NavigationBackWidth, 0.0f);
        label.SetFontSize(Theme::NavigationTitle.size);
        label.SetBold(Theme::NavigationTitle.bold);
        label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        label.SetWrap(false);
        label.SetEllipsis(true);
        label.SetRaycastTarget(false);
        SetTextAlpha(label, 1.0f);
        return label;
    };
    // Two labels lie on the same spot so that the old and the new title can fade separately; this
    // one is transparent except during a transition.
    m_TitleFadeout = &addTitle("TitleFadeout");
    SetTextAlpha(*m_TitleFadeout, 0.0f);
    m_Title = &addTitle("Title");

    m_BackGroup = &bar.AddChild<Engine::CanvasGroup>("BackGroup");
    m_BackGroup->Layout().SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    m_BackGroup->Layout().pivot = {0.0f, 0.5f};
    m_BackGroup->Layout().offsetMin = {0.0f, 0.0f};
    m_BackGroup->Layout().offsetMax = {Theme::NavigationBackWidth, 0.0f};
    m_BackButton = &m_BackGroup->AddChild<Button>(kBackButtonName);
    m_BackButton->Layout().Stretch();
    m_BackButton->SetBackgroundColor(Engine::Color::Clear());
    m_BackButton->SetContentColor(Theme::NavigationTint);
    m_BackButton->SetIcon(Icon::Kind::BackChevron);
    m_BackButton->SetText("");
    // With an icon size of 48 the icon spans 12 to 60 from the left and 24 to each side of the
    // middle, and the label starts at 60.
    const float iconLeft = 12.0f;
    Engine::LayoutRect& icon = m_BackButton->GetIcon()->Layout();
    icon.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    icon.pivot = {0.0f, 0.5f};
    icon.offsetMin = {iconLeft, -Theme::NavigationBackIconSize / 2.0f};
    icon.offsetMax = {iconLeft + Theme::NavigationBackIconSize, Theme::NavigationBackIconSize / 2.0f};
    m_PreviousTitle = m_BackButton->Label();
    m_PreviousTitle->Layout().Stretch(iconLeft + Theme::NavigationBackIconSize, 0.0f, 12.0f, 0.0f);
    m_PreviousTitle->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    m_BackButton->onClick = [this] { OnClickPrevious(); };
    SetBackShown(false);

    auto& animator = AddChild<Engine::Animator>("Animator");
    animator.SetController(Detail::NavigationHeaderController());
    animator.SetTarget(this);
}

Engine::TextLabel& NavigationHeader::TitleLabel() {
    EnsureBuilt();
    return *m_Title;
}

Engine::TextLabel& NavigationHeader::PreviousTitleLabel() {
    EnsureBuilt();
    return *m_PreviousTitle;
}

Button& NavigationHeader::BackButton() {
    EnsureBuilt();
    return *m_BackButton;
}

// Lists the live views from the root up. Destroyed ones are skipped, so a position here can differ
// from the index in m_ViewsStack.
std::vector<ViewBase*> NavigationHeader::Views() const {
    std::vector<ViewBase*> views;
    for (const auto& ref : m_ViewsStack) {
        if (ViewBase* view = ref.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

// Null for an empty stack and also when the top view has been destroyed but not dropped yet.
ViewBase* NavigationHeader::TopView() const {
    return m_ViewsStack.empty() ? nullptr : m_ViewsStack.back().Get();
}

void NavigationHeader::Setup(ViewBase& rootView, const std::string& rootTitle,
                             INavigationHeaderDelegate* dlg) {
    EnsureBuilt();
    // Whatever a previous stack had running or waiting belongs to that stack.
    if (Engine::Animator* running = animator()) {
        running->Stop();
    }
    // Clearing the queue keeps pushes and pops meant for the old stack from running on the new
    // one. With m_Transition at None, IsTransitioning no longer holds back the first Push.
    m_Transition = Transition::None;
    m_Leaving.Reset();
    m_Queued.clear();

    // Views of an earlier stack stay where they are, out of sight; the new root alone shows.
    for (ViewBase* earlier : Views()) {
        if (earlier != &rootView) {
            earlier->SetVisible(false);
        }
    }
    m_ViewsStack = {Engine::Ref<ViewBase>::From(rootView)};
    // May be null, which is tested before each call. The delegate is not told about the root, only
    // about later pushes and pops.
    m_Delegate = dlg;
    m_Title->SetText(rootTitle.empty() ? rootView.title() : rootTitle);
    rootView.SetNavigationHeader(this);
    rootView.SetFullView(*m_CurrentView);
    rootView.SetVisible(true);
    SetBackShown(false);
    ShowRestPose();
    rootView.ViewWillAppear();
}

void NavigationHeader::Push(ViewBase& view) {
    if (m_ViewsStack.empty()) {
        return;
    }
    if (IsTransitioning()) {
        // The queue holds a Ref because the view may be destroyed before its turn; the push is
        // then dropped.
        m_Queued.push_back([this, ref = Engine::Ref<ViewBase>::From(view)] {
            if (ViewBase* waiting = ref.Get()) {
                DoPush(*waiting);
            }
        });
        return;
    }
    DoPush(view);
}

void NavigationHeader::DoPush(ViewBase& view) {
    // Gone views are dropped first, so the top and the count below refer to live views, and a null
    // top means that the stack is empty.
    DropGoneViews();
    ViewBase* oldTop = TopView();
    if (oldTop == nullptr) {
        return;
    }
    // A view may be on the stack only once. The test comes before the holders and titles are
    // touched, so a refused push leaves them as they were.
    for (const auto& ref : m_ViewsStack) {
        if (ref.Get() == &view) {
            Base::Log::Warning("[NavigationHeader.Push] " + view.Name() + " is on the stack already.");
            return;
        }
    }
    // Each change starts with the outgoing view in m_CurrentView and the incoming one in
    // m_NextView. The last change left the top in m_NextView, so it has to be moved over before
    // the new view goes there.
    oldTop->SetFullView(*m_CurrentView);
    view.SetFullView(*m_NextView);
    view.SetNavigationHeader(this);
    // The old title fades out as the new one comes in; the back button names what is now below.
    m_TitleFadeout->SetText(m_Title->Text());
    m_Title->SetText(view.title());
    ShowPreviousTitle(oldTop->title());
    SetBackShown(true);
    // Chosen before the new view is added: a size of 1 means that only the root is there and the
    // back button has to fade in from nothing.
    const char* state = m_ViewsStack.size() == 1 ? "PushFromTop" : "Push";
    m_ViewsStack.push_back(Engine::Ref<ViewBase>::From(view));
    const std::size_t count = m_ViewsStack.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ViewBase* each = m_ViewsStack[i].Get()) {
            // Only the top two stay visible, the ones that take part in the slide. With three
            // views, index 0 gives 2 >= 3 and is hidden, while 1 and 2 show.
            each->SetVisible(i + 2 >= count);
            // Nothing in a view takes a touch while it slides.
            each->SetTouchEnable(false);
        }
    }
    // m_Transition is set in here, before the delegate and the view are called, so a Push or Pop
    // they make while the change runs is queued and not nested in this one.
    PlayTransition(state, Transition::Push, view);
    if (m_Delegate != nullptr) {
        m_Delegate->OnPushView(view, count - 1);
    }
    view.ViewWillAppear();
}

void NavigationHeader::Pop() {
    if (IsTransitioning()) {
        // The depth is tested when the turn comes: a queued pop that then finds only the root does
        // nothing.
        m_Queued.push_back([this] { DoPop(); });
        return;
    }
    DoPop();
}

void NavigationHeader::DoPop() {
    DropGoneViews();
    const std::size_t count = m_ViewsStack.size();
    if (count < 2) {
        return;
    }
    // Neither pointer is tested, as DropGoneViews has just removed the empty references.
    ViewBase* top = m_ViewsStack[count - 1].Get();
    ViewBase* below = m_ViewsStack[count - 2].Get();
    top->SetFullView(*m_CurrentView);
    below->SetFullView(*m_NextView);
    // A view two or more below the top was hidden by DoPush, so it has to be shown before it can
    // slide in.
    below->SetVisible(true);
    top->SetTouchEnable(false);
    below->SetTouchEnable(false);
    // The outgoing view stays on the stack until OnEndPop, so TopView still returns it during the
    // slide.
    m_Leaving = Engine::Ref<ViewBase>::From(top);
    m_TitleFadeout->SetText(m_Title->Text());
    m_Title->SetText(below->title());
    // With root, A and B on the stack, popping B puts A's title in the middle and the root's on
    // the back button. With two views nothing lies further below, and the button keeps its text
    // while it fades out.
    if (count >= 3) {
        if (ViewBase* further = m_ViewsStack[count - 3].Get()) {
            ShowPreviousTitle(further->title());
        }
    }
    PlayTransition(count == 2 ? "PopTop" : "Pop", Transition::Pop, *top);
    if (m_Delegate != nullptr) {
        m_Delegate->OnPopView(*below, count - 2);
    }
    below->ViewWillAppear();
}

void NavigationHeader::DropGoneViews() {
    // A view destroyed by someone else leaves the stack without a transition.
    const auto gone =
        std::erase_if(m_ViewsStack, [](const Engine::Ref<ViewBase>& ref) { return ref == nullptr; });
    if (gone > 0) {
        Base::Log::Warning("[NavigationHeader] " + std::to_string(gone) + " view(s) of the stack are gone.");
    }
}

// Unlike Pop, a tap during a transition is ignored and not queued. The top view can refuse to
// leave by returning false from OnClickPop.
void NavigationHeader::OnClickPrevious() {
    if (IsTransitioning() || m_ViewsStack.size() < 2) {
        return;
    }
    ViewBase* top = TopView();
    if (top != nullptr && top->OnClickPop()) {
        Pop();
    }
}

// With more than the root on the stack the back key is consumed even when the view refuses or a
// transition runs; on the root it is left to others.
bool NavigationHeader::OnKeyDown(const Engine::KeyEvent& key) {
    if (!key.IsBack() || m_ViewsStack.size() < 2) {
        return false;
    }
    OnClickPrevious();
    return true;
}

// m_Transition is cleared before ViewDidAppear, so a Push made there starts directly; RunQueued
// then sees the new transition and leaves the queue for its end. The covered view keeps its
// touches off until a pop brings it back to the top.
void NavigationHeader::OnEndPush() {
    if (m_Transition != Transition::Push) {
        return;
    }
    m_Transition = Transition::None;
    ShowRestPose();
    ViewBase* top = TopView();
    if (top != nullptr) {
        top->SetTouchEnable(true);
        top->ViewDidAppear();
    }
    RunQueued();
}

void NavigationHeader::OnEndPop() {
    if (m_Transition != Transition::Pop) {
        return;
    }
    m_Transition = Transition::None;
    ViewBase* leaving = m_Leaving.Get();
    m_Leaving.Reset();
    // Only the view that slid out leaves: it is still the top unless it was destroyed meanwhile.
    if (leaving != nullptr && TopView() == leaving) {
        m_ViewsStack.pop_back();
        Destroy(leaving);
    }
    DropGoneViews();
    // Has to come before ShowRestPose, which sets the back group's alpha by whether the group is
    // active.
    if (m_ViewsStack.size() < 2) {
        SetBackShown(false);
    }
    ShowRestPose();
    if (ViewBase* top = TopView()) {
        top->SetTouchEnable(true);
    }
    RunQueued();
}

// Entries that change nothing, such as a pop on the root, are passed over until one starts a
// transition; the rest wait for its end. Each entry is taken off the queue before it runs, since
// it may itself add to the queue.
void NavigationHeader::RunQueued() {
    while (!m_Queued.empty() && !IsTransitioning()) {
        auto next = std::move(m_Queued.front());
        m_Queued.pop_front();
        next();
    }
}

void NavigationHeader::PlayTransition(const char* state, Transition kind, ViewBase& moving) {
    m_Transition = kind;
    Engine::Animator* player = animator();
    const bool push = kind == Transition::Push;
    // The holder that moves over the other draws last, its view with a soft edge over the other one.
    (push ? m_NextView : m_CurrentView)->SetAsLastSibling();
    // The shadow stays on until ShowRestPose takes it off every view on the stack.
    moving.SetEdgeShadow(true);
    const auto end = [this, push] { push ? OnEndPush() : OnEndPop(); };
    if (player != nullptr && player->PlayFromStart(state, [end](const std::string&) { end(); })) {
        return;
    }
    // No animation to play: the change still completes, in the next frame like a very short one, so
    // that the caller's will-appear comes before the did-appear.
    Base::Log::Warning("[NavigationHeader] No animator for \"" + std::string(state) +
                       "\"; the change jumps.");
    StartStep([end]() -> Engine::Step {
        co_await Engine::NextFrame{};
        end();
    });
}

// Before the first layout the width is 0, which would leave both holders on the same spot; 1080
// stands in until then.
float NavigationHeader::AreaWidth() const {
    const float width = m_Views->Layout().rect.size.x;
    return width > 0.0f ? width : 1080.0f;
}

// Sets the whole pose from the state and t alone, t running from 0 to 1 in either direction. A
// name other than the three tested is posed like "Pop".
void NavigationHeader::ShowTransitionPose(const std::string& state, float t) {
    EnsureBuilt();
    const std::string_view name = state;
    const bool push = name == "Push" || name == "PushFromTop";
    const bool toRoot = name == "PopTop";
    const bool fromRoot = name == "PushFromTop";
    // p runs 0..1 from "the new view out at the right" to "the new view in place".
    const float p = push ? t : 1.0f - t;
    const float width = AreaWidth();
    Engine::ScreenObject* upper = push ? m_NextView : m_CurrentView;
    Engine::ScreenObject* lower = push ? m_CurrentView : m_NextView;
    upper->Layout().localPosition = {width * (1.0f - p), 0.0f};
    lower->Layout().localPosition = {-width * Theme::NavigationCoveredShift * p, 0.0f};
    m_Shade->SetColor(Engine::Color::Black().WithAlpha(Theme::NavigationCoveredDim * p));
    // The old title is gone in the first half of the move, the new one comes in over the rest, so the
    // two are never both legible on the same spot.
    SetTextAlpha(*m_Title, std::clamp((t - 0.25f) / 0.75f, 0.0f, 1.0f));
    SetTextAlpha(*m_TitleFadeout, std::clamp(1.0f - 2.0f * t, 0.0f, 1.0f));
    if (fromRoot) {
        m_BackGroup->SetAlpha(t);
    } else if (toRoot) {
        m_BackGroup->SetAlpha(1.0f - t);
    } else {
        // Between two views above the root the button stays, but its text has already changed, so
        // it dips to 0.3 and comes back instead of fading from nothing.
        m_BackGroup->SetAlpha(0.3f + 0.7f * t);
    }
}

// The state between transitions: both holders in place and only the current title visible. Setup
// uses it as well, to undo the pose of a transition it cut short.
void NavigationHeader::ShowRestPose() {
    for (ViewBase* view : Views()) {
        view->SetEdgeShadow(false);
    }
    m_CurrentView->Layout().localPosition = {0.0f, 0.0f};
    m_NextView->Layout().localPosition = {0.0f, 0.0f};
    m_Shade->SetColor(Engine::Color::Black().WithAlpha(0.0f));
    SetTextAlpha(*m_Title, 1.0f);
    SetTextAlpha(*m_TitleFadeout, 0.0f);
    m_TitleFadeout->SetText("");
    m_BackGroup->SetAlpha(m_BackGroup->ActiveSelf() ? 1.0f : 0.0f);
}

// Tries the title, then the localized "BACK", then leaves the label empty, so the text is never
// cut off.
void NavigationHeader::ShowPreviousTitle(const std::string& title) {
    const Engine::LayoutRect& layout = m_PreviousTitle->Layout();
    // The label's width inside the button, from its insets (the button is as wide as the back group).
    const float room = Theme::NavigationBackWidth + layout.offsetMax.x - layout.offsetMin.x;
    // Measuring needs the text set on the label, so the candidate that fits is already in place
    // when this returns true.
    const auto fits = [&](const std::string& text) {
        m_PreviousTitle->SetText(text);
        m_PreviousTitle->CalculateLayoutInput(0);
        return m_PreviousTitle->PreferredSize(0) <= room;
    };
    if (fits(title)) {
        return;
    }
    if (!fits(Platform::TextSource::GetLocalizedString("BACK"))) {
        m_PreviousTitle->SetText("");
    }
}

void NavigationHeader::SetBackShown(bool shown) {
    m_BackGroup->SetActive(shown);
}

// Writes the live views from the root up, as in "A > B > "; destroyed ones are left out.
void NavigationHeader::OutputLog() const {
    std::string text = "m_ViewsStack\n";
    for (const auto& ref : m_ViewsStack) {
        if (const ViewBase* view = ref.Get()) {
            text += view->Name() + " > ";
        }
    }
    Base::Log::Info(text);
}

} // namespace Talvorn::Ui
