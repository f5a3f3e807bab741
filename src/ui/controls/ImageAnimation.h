#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenHandle.h"

namespace Talvorn::Ui {

// Fades its parent's colour (an image, a label, any visual node) in a straight line from the start
// colour to the end colour over its time, once, when it starts: a hint that fades in, a flash that
// fades out.
class ImageAnimation : public Engine::ScreenObjectBase {
public:
    void Configure(const Engine::Color& start, const Engine::Color& end, double seconds);
    bool IsRunning() const { return m_Fade.IsRunning(); }

protected:
    void Start() override;

private:
    Engine::Color m_StartColor = Engine::Color::White();
    Engine::Color m_EndColor = Engine::Color::White();
    double m_Time = 0.0;
    Engine::TweenHandle m_Fade;
};

} // namespace Talvorn::Ui
