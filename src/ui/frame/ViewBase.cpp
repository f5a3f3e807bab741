/*
 * Builds a view's group and background on first need and passes visibility, touch and shadow
 * changes on to them. The methods that use those two objects call EnsureBuilt first, so they also
 * work before Awake has run. SetVisible and SetTouchEnable write the same two interaction
 * switches, so the later call wins: showing a view also turns its touches back on.
 */
#include "ui/frame/ViewBase.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Talvorn::Ui {

void ViewBase::Awake() {
    EnsureBuilt();
}

void ViewBase::EnsureBuilt() {
    // The group pointer doubles as the built flag, which makes repeated calls harmless.
    if (m_Group != nullptr) {
        return;
    }
    // First child, so that whatever a subclass adds straight to the view still draws above it.
    m_Group = &AddChild<Engine::CanvasGroup>(kGroupName);
    m_Group->SetSiblingIndex(0);
    m_Group->Layout().Stretch();
    m_Background = &m_Group->AddChild<Engine::Image>(kBackgroundName);
    m_Background->Layout().Stretch();
    m_Background->SetColor(Theme::Background);
}

NavigationHeader* ViewBase::navigationHeader() const {
    return m_NavigationHeader.Get();
}

void ViewBase::SetNavigationHeader(NavigationHeader* header) {
    m_NavigationHeader = Engine::Ref<NavigationHeader>::From(header);
}

Engine::ScreenObject& ViewBase::Content() {
    EnsureBuilt();
    return *m_Group;
}

void ViewBase::SetFullView(Engine::ScreenObject& parent) {
    // Only the attaching is skipped when the parent is already right; the layout below is reset on
    // every call.
    if (Parent() != &parent) {
        SetParent(&parent);
    }
    Engine::LayoutRect& layout = Layout();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    layout.offsetMin = {0.0f, 0.0f};
    layout.offsetMax = {0.0f, 0.0f};
    layout.scale = {1.0f, 1.0f};
    layout.localPosition = {0.0f, 0.0f};
}

void ViewBase::SetVisible(bool visible) {
    EnsureBuilt();
    m_Group->SetAlpha(visible ? 1.0f : 0.0f);
    m_Group->SetInteractable(visible);
    m_Group->SetBlocksRaycasts(visible);
}

bool ViewBase::IsVisible() {
    EnsureBuilt();
    // A partly faded group counts as visible: alpha 0.3 gives true, only 0 gives false.
    return m_Group->Alpha() > 0.0f;
}

void ViewBase::SetTouchEnable(bool enable) {
    EnsureBuilt();
    m_Group->SetInteractable(enable);
    m_Group->SetBlocksRaycasts(enable);
}

void ViewBase::SetEdgeShadow(bool shown) {
    EnsureBuilt();
    m_Background->SetShadow(shown ? Theme::NavigationEdgeShadow : Engine::Shadow{});
}

bool ViewBase::IsTouchEnabled() {
    EnsureBuilt();
    return m_Group->Interactable() && m_Group->BlocksRaycasts();
}

} // namespace Talvorn::Ui
