#include "ui/controls/RaycastPreventor.h"

#include "engine/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Talvorn::Ui {

RaycastPreventor::RaycastPreventor() {
    SetColor(Engine::Color::Clear());
}

bool RaycastPreventor::CatchTap(Engine::Vector2 position) {
    onCatchTap.Invoke();
    SetActive(false);
    // Hidden now, so the hit test finds what lies below it.
    auto* input = IsAttached() ? GetRuntime().FindSubsystem<Engine::InputSystem>() : nullptr;
    return input != nullptr && input->ExecuteClick(position);
}

void RaycastPreventor::OnPointerClick(const Engine::PointerEventData& event) {
    CatchTap(event.position);
}

} // namespace Talvorn::Ui
