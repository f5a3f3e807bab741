/*
 * A press starts a timed step that raises onLongPress; release or disabling stops it first.
 */
#include "ui/controls/LongPressHandler.h"

#include "engine/Awaitables.h"
#include "engine/Step.h"

namespace Talvorn::Ui {

void LongPressHandler::OnPointerDown(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    m_Timer.Stop();
    m_Timer = StartStep([this]() -> Engine::Step {
        // The time is read as the step reaches this wait, so a later SetLongPressTime affects the
        // next press.
        co_await Engine::Seconds(m_LongPressTime);
        onLongPress.Invoke();
    });
}

void LongPressHandler::OnPointerUp(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    m_Timer.Stop();
}

void LongPressHandler::OnDisable() {
    // A hidden area cannot be held any more.
    m_Timer.Stop();
}

} // namespace Talvorn::Ui
