/*
 * Start paints the parent in the start colour, then runs a linear tween that mixes towards the end
 * colour; a parent that is not a visual node is left alone.
 */
#include "ui/controls/ImageAnimation.h"

#include "engine/Ref.h"
#include "engine/render/VisualNode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

namespace Talvorn::Ui {

// Call before Start: the duration is read there once, while the colours are read on every tick.
void ImageAnimation::Configure(const Engine::Color& start, const Engine::Color& end, double seconds) {
    m_StartColor = start;
    m_EndColor = end;
    m_Time = seconds;
}

void ImageAnimation::Start() {
    auto* image = dynamic_cast<Engine::VisualNode*>(Parent());
    if (image == nullptr) {
        return;
    }
    image->SetColor(m_StartColor);
    // The tween looks the node up on each tick and skips it once gone.
    const auto target = Engine::Ref<Engine::VisualNode>::From(image);
    Engine::Tween fade(0.0f, 1.0f, m_Time, Engine::Ease::Linear);
    fade.OnUpdate([this, target](float t) {
        if (Engine::VisualNode* node = target.Get()) {
            node->SetColor(Theme::Mix(m_StartColor, m_EndColor, t));
        }
    });
    m_Fade = Engine::TweenRunner::Start(*this, std::move(fade));
}

} // namespace Talvorn::Ui
