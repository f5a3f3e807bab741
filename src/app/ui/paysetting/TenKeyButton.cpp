/*
 * Darkens a key for a moment when asked: Flash sets a flag and starts a timed step, and ApplyState
 * draws the darker fill over the base button's look while the flag is set.
 */
#include "app/ui/paysetting/TenKeyButton.h"

#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "ui/Theme.h"

namespace Marrowgate::PaySetting {

namespace {
using Talvorn::Ui::Theme;
}

void TenKeyButton::Flash() {
    if (!IsEnabled() || !IsAttached()) {
        return;
    }
    // Stops the timer of an earlier flash, which would otherwise end this one too soon.
    m_FlashStep.Stop();
    m_Flashing = true;
    ApplyState();
    m_FlashStep = StartStep([this]() -> Talvorn::Engine::Step {
        co_await Talvorn::Engine::Seconds(Theme::PressMotion.seconds);
        m_Flashing = false;
        ApplyState();
    });
}

void TenKeyButton::ApplyState() {
    Button::ApplyState();
    // A key that is really held already has the pressed look from the base class, so it is not
    // darkened twice.
    if (m_Flashing && !IsPressed() && IsEnabled()) {
        // The same darkening as a held key.
        const Talvorn::Engine::Color& rest = BackgroundColor();
        const float keep = 1.0f - Theme::PressedDarkening;
        SetColor({rest.r * keep, rest.g * keep, rest.b * keep, rest.a});
    }
}

} // namespace Marrowgate::PaySetting
