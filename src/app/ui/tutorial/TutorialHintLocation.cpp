/*
 * Ties a hint to a spot on the screen: ShowHint asks TutorialManager for the hint, puts its tip at
 * this object and keeps a reference to it. The manager decides whether the hint is due, so a
 * caller needs no check of its own and gets false when it is not. The hint is made under
 * HintParent, not under the location, so that it can cover the screen.
 */
#include "app/ui/tutorial/TutorialHintLocation.h"

#include "app/ui/tutorial/TutorialHint.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "engine/Runtime.h"
#include "frame/MainCanvas.h"

#include <string>
#include <utility>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Data::TutorialHintType;

TutorialHintLocation& TutorialHintLocation::AddTo(Engine::ScreenObject& control, TutorialHintType type,
                                                  std::string_view name) {
    auto& location = control.AddChild<TutorialHintLocation>(std::string(name));
    location.Layout().Stretch();
    location.m_HintType = type;
    return location;
}

bool TutorialHintLocation::ShowHint(std::function<void()> onHintHide, TutorialHintType hintType) {
    // The new type stays even when no hint is shown below, so isDone answers for it from then on.
    if (hintType != TutorialHintType::NULL_HINT) {
        m_HintType = hintType;
    }
    TutorialHint* hint = TutorialManager::ShowTutorialHint(m_HintType, HintParent(), std::move(onHintHide));
    if (hint == nullptr) {
        return false;
    }
    const Engine::Vector2 offset = GetHintPositionOffset(m_HintType);
    // The hint already has its text but no target; this call lets it place itself and start its
    // animation.
    hint->SetPosition(*this, offset.x, offset.y);
    m_Shown = Engine::Ref<TutorialHint>::From(hint);
    return true;
}

bool TutorialHintLocation::isDone() const {
    return isDoneFor(m_HintType);
}

bool TutorialHintLocation::isDoneFor(TutorialHintType type) {
    return TutorialManager::IsHintDone(type);
}

Engine::Vector2 TutorialHintLocation::GetHintPositionOffset(TutorialHintType type) {
    // The salary figures' hints stand a little off the figures, so that the number stays readable.
    if (type == TutorialHintType::SALARY_UNTIL_TODAY || type == TutorialHintType::SALARY_PROSPECTIVE) {
        // For a location at y 100 with height 20, the tip lies at 139 below it or at 81 above it.
        return {0.0f, 19.0f};
    }
    return {0.0f, 0.0f};
}

Engine::ScreenObject& TutorialHintLocation::HintParent() {
    if (IsAttached()) {
        if (auto* canvas = GetRuntime().FindObjectOfType<Talvorn::Frame::MainCanvas>()) {
            return *canvas;
        }
    }
    Engine::ScreenObject* root = this;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return *root;
}

TutorialHint* TutorialHintLocation::ShownHint() const {
    return m_Shown.Get();
}

} // namespace Marrowgate::Tutorial
