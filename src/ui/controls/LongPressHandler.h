#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/StepHandle.h"
#include "engine/input/PointerHandlers.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Ui {

// Tells when a finger stays down on its area for m_LongPressTime seconds: a press starts (or starts
// again) the timer, letting go before it runs out cancels it. It keeps its own timer instead of the
// input system's long press, so that each area can have its own time and a held finger that drifts
// a little still counts.
class LongPressHandler : public Engine::ScreenObjectBase,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler {
public:
    static constexpr double kDefaultLongPressTime = 1.0;

    ControlEvent<> onLongPress;

    double LongPressTime() const { return m_LongPressTime; }
    void SetLongPressTime(double seconds) { m_LongPressTime = seconds; }
    bool IsWaiting() const { return m_Timer.IsRunning(); }

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    double m_LongPressTime = kDefaultLongPressTime;
    Engine::StepHandle m_Timer;
};

} // namespace Talvorn::Ui
