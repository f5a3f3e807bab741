#include "ui/controls/UVScroll.h"

#include "engine/render/Sprite.h"

#include <cmath>

namespace Talvorn::Ui {

float UVScroll::Step(float offset, float speed, bool reverse) {
    const float next = offset + (reverse ? -speed : speed);
    const float wrapped = next - std::floor(next);
    // floor keeps it in [0, 1) except where rounding lands a tiny negative on exactly 1.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

void UVScroll::Update() {
    auto* sprite = dynamic_cast<Engine::Sprite*>(Parent());
    if (sprite == nullptr) {
        return;
    }
    Engine::Vector2 offset = sprite->TextureOffset();
    offset.y = Step(offset.y, m_Speed, m_Reverse);
    sprite->SetTextureOffset(offset);
}

} // namespace Talvorn::Ui
