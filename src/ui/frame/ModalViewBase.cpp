/*
 * Runs a modal panel from entrance to removal. ShowCommonUI makes the background copy and the
 * bottom bar button with the param's builders and starts the slide in, so a param of the panel's
 * own has to be set before it. Hide passes the caller's action to the copy or keeps it in m_OnEnd,
 * slides the panel out and ends in FinishHide, while OnDestroy settles what is left when the panel
 * goes some other way. m_Shown and m_Hiding are never cleared, so a panel object serves one
 * showing. The copy, the bar and the button may go first, so each use checks its Ref.
 */
#include "ui/frame/ModalViewBase.h"

#include "engine/layout/LayoutSystem.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/CapturedBackground.h"

#include <algorithm>
#include <utility>

namespace Talvorn::Ui {

ModalViewBase::ModalViewBase() : m_Param(ModalViewBaseParam::Default()) {}

// Null selects the default, so m_Param is never null and Param() can dereference it unchecked.
void ModalViewBase::SetParam(std::shared_ptr<const ModalViewBaseParam> param) {
    m_Param = param != nullptr ? std::move(param) : ModalViewBaseParam::Default();
}

CapturedBackground* ModalViewBase::GetCapturedBackground() const {
    return m_CapturedBackground.Get();
}

BottomBarButton* ModalViewBase::GetBottomBarButton() const {
    return m_BottomBarButton.Get();
}

// m_Shown is set only past the attachment test: a call on a detached panel changes nothing and can
// be made again once it is attached.
void ModalViewBase::ShowCommonUI() {
    if (m_Shown || !IsAttached() || IsDestroyed()) {
        return;
    }
    m_Shown = true;

    // The copy goes where the panel is in its parent's children, which moves the panel one up: the
    // copy lies directly behind it, over everything that was behind it.
    if (Engine::ScreenObject* parent = Parent();
        parent != nullptr && m_Param->CapturedBackgroundTemplateBuilder()) {
        // With the panel at index 2, the copy is placed at 2 and the panel becomes 3. Capture
        // follows, once the copy is in its place.
        const std::size_t index = SiblingIndex();
        CapturedBackground& background = m_Param->CapturedBackgroundTemplateBuilder()(*parent);
        background.SetSiblingIndex(index);
        background.Capture(*this);
        m_CapturedBackground = Engine::Ref<CapturedBackground>::From(background);
    }

    if (Engine::ScreenObject* barParent = FindDescendant(kBottomBarParentName);
        barParent != nullptr && m_Param->BottomBarButtonTemplateBuilder()) {
        m_BottomBarParent = Engine::Ref<Engine::ScreenObject>::From(barParent);
        BottomBarButton& button = m_Param->BottomBarButtonTemplateBuilder()(*barParent);
        button.SetBackgroundColor(
            ToEngineColor(m_Param->SystemColors().GetColor(GetBottomBarButtonTitleColor())));
        if (std::optional<std::string> key = GetBottomBarButtonTitleLocalizedKey()) {
            button.SetTitleKey(*key);
        }
        // m_Hiding is read at the tap, so a tap while the panel slides out does nothing.
        button.onClick = [this] {
            if (!m_Hiding) {
                OnClickBottomBarButton();
            }
        };
        m_BottomBarButton = Engine::Ref<BottomBarButton>::From(button);
    }

    // The start has to be set before Slide, which takes the current y as its beginning; otherwise
    // the tween would run from the resting place.
    Layout().localPosition.y = -SlideDistance();
    Slide(0.0f, nullptr);
}

Engine::Image& ModalViewBase::AddSheet() {
    // The shadow's shape: the sheet's top edge with its rounded corners, tall enough that its lower
    // end is hidden under the sheet.
    auto& shadow = AddChild<Engine::Image>("SheetShadow");
    // Added before the sheet so that the sheet is drawn over it. With a corner radius of 20 the
    // band reaches from the top edge to 60 below it.
    shadow.SetRaycastTarget(false);
    shadow.Layout().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    shadow.Layout().pivot = {0.5f, 1.0f};
    shadow.Layout().offsetMin = {0.0f, -3.0f * Theme::CardRadius};
    shadow.Layout().offsetMax = {0.0f, 0.0f};
    shadow.SetCornerRadius(Theme::CardRadius);
    shadow.SetColor(Theme::Background);
    shadow.SetShadow(Theme::CardShadow);

    auto& sheet = AddChild<Engine::Image>("Sheet");
    sheet.Layout().Stretch();
    sheet.SetCornerRadius(Theme::CardRadius);
    sheet.SetColor(Theme::Background);
    return sheet;
}

float ModalViewBase::SlideDistance() const {
    float parentHeight = 0.0f;
    if (const Engine::ScreenObject* parent = Parent()) {
        parentHeight = parent->Layout().rect.size.y;
    }
    if (parentHeight <= 0.0f && IsAttached()) {
        // A parent not laid out yet: the canvas is the most it can be.
        auto* layout = GetRuntime().FindSubsystem<Engine::LayoutSystem>();
        parentHeight =
            layout != nullptr ? layout->CanvasSize().y : Engine::LayoutSystem::kDefaultCanvasSize.y;
    }
    // A panel on the parent's bottom edge (anchorMax.y 0) with offsetMax.y 900, a blur of 24 and a
    // shadow offset.y of -6 moves 900 + 24 + 6 = 930. A positive shadow offset does not shorten
    // the way.
    const Engine::LayoutRect& layout = Layout();
    const float top = parentHeight * layout.anchorMax.y + layout.offsetMax.y;
    const float shadow = Theme::CardShadow.blur + std::max(0.0f, -Theme::CardShadow.offset.y);
    return std::max(0.0f, top + shadow);
}

// The running slide is killed first so that two tweens never write the same y. Starting at the
// current y lets a Hide during the entrance go on from where the panel is.
void ModalViewBase::Slide(float to, std::function<void()> onComplete) {
    m_Slide.Kill();
    Engine::Tween tween(Layout().localPosition.y, to, Theme::PanelMotion.seconds, Theme::PanelMotion.ease);
    tween.OnUpdate([this](float y) { Layout().localPosition.y = y; });
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    m_Slide = Engine::TweenRunner::Start(*this, std::move(tween));
}

void ModalViewBase::Hide(std::function<void()> onEnd) {
    if (m_Hiding) {
        return;
    }
    m_Hiding = true;
    // The action has one holder. With a copy, m_OnEnd stays empty, so neither FinishHide nor
    // OnDestroy runs it a second time.
    if (CapturedBackground* background = m_CapturedBackground.Get()) {
        background->Hide(std::move(onEnd));
    } else {
        m_OnEnd = std::move(onEnd);
    }
    if (!IsAttached() || IsDestroyed()) {
        FinishHide();
        return;
    }
    Slide(-SlideDistance(), [this] { FinishHide(); });
}

// The action is moved to a local and m_OnEnd cleared before Destroy, so OnDestroy finds nothing to
// run and no member is needed afterwards.
void ModalViewBase::FinishHide() {
    std::function<void()> onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    Destroy(this);
    if (onEnd) {
        onEnd();
    }
}

void ModalViewBase::OnDestroy() {
    // Removed without Hide (its screen went away): the copy must not stay over the screen, and a
    // waiting onEnd still runs.
    if (CapturedBackground* background = m_CapturedBackground.Get();
        background != nullptr && !background->IsHiding()) {
        background->Hide(nullptr);
    }
    if (m_OnEnd) {
        std::function<void()> onEnd = std::move(m_OnEnd);
        m_OnEnd = nullptr;
        onEnd();
    }
    Engine::ScreenObjectBase::OnDestroy();
}

// Without a button, as before ShowCommonUI, the title is dropped and not kept for later.
void ModalViewBase::SetBottomBarButtonTitle(std::optional<std::string_view> title) {
    if (BottomBarButton* button = m_BottomBarButton.Get()) {
        button->SetTitle(title);
    }
}

// Switches the bar and not the button; OnKeyDown tests the same bar, so back keys do not act while
// it is hidden.
void ModalViewBase::SetVisibleBottomBarButton(bool visible) {
    Engine::ScreenObject* bar = m_BottomBarParent.Get();
    if (bar == nullptr) {
        // Before ShowCommonUI: the bar is found by its name, and keeps the setting.
        bar = FindDescendant(kBottomBarParentName);
    }
    if (bar != nullptr) {
        bar->SetActive(visible);
    }
}

bool ModalViewBase::OnKeyDown(const Engine::KeyEvent& key) {
    if (m_Hiding) {
        return false; // on its way out: the next back key is for what lies below
    }
    if (key.IsBack()) {
        const Engine::ScreenObject* bar = m_BottomBarParent.Get();
        if (m_BottomBarButton.Get() != nullptr && bar != nullptr && bar->ActiveInHierarchy()) {
            OnClickBottomBarButton();
        }
    }
    // Every key is consumed, also a back key that found no button to act on.
    return true;
}

} // namespace Talvorn::Ui
