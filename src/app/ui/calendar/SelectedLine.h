#pragma once

// The line that joins the shift stamping panel to the selected day: dashes in the stamping colour from
// a fixed point on the panel to the selection mark, running along the line (towards the day) while it
// shows. Both ends are canvas points.

#include "engine/Vector2.h"
#include "engine/render/VisualNode.h"

namespace Marrowgate::MonthCalendar {

class SelectedLine : public Talvorn::Engine::VisualNode {
public:
    SelectedLine();

    // The panel's end of the line.
    void SetOrigin(Talvorn::Engine::Vector2 origin);
    // Points the line at the target and shows it.
    void SetTargetPosition(Talvorn::Engine::Vector2 target);
    void SetLineVisible(bool visible);

    bool IsLineVisible() const { return m_Visible; }
    Talvorn::Engine::Vector2 Origin() const { return m_Origin; }
    Talvorn::Engine::Vector2 Target() const { return m_Target; }
    float Length() const;
    // How far the dash pattern has run, in repeat lengths (grows by the speed each frame).
    float PatternOffset() const { return m_PatternOffset; }

    Talvorn::Engine::ScreenRect VisualBounds() const override;
    void Draw(Talvorn::Engine::DrawContext& context) override;

protected:
    void Update() override;

private:
    Talvorn::Engine::Vector2 m_Origin;
    Talvorn::Engine::Vector2 m_Target;
    float m_PatternOffset = 0.0f;
    bool m_Visible = false;
};

} // namespace Marrowgate::MonthCalendar
