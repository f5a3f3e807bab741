/*
 * Moves the selection between two marks that swap roles on each change. Show first looks for a
 * shown mark already at the requested corner, then places the free mark there and hides the other.
 * Build must come before the other calls, which use both marks unchecked.
 */
#include "app/ui/calendar/SelectedEffectDisp.h"

#include "app/ui/calendar/SelectedEffect.h"

#include <stdexcept>

namespace Marrowgate::MonthCalendar {

namespace {

// The top-left corner of a mark placed with PlaceTopLeft.
Talvorn::Engine::Vector2 Corner(const SelectedEffect& effect) {
    return {effect.Layout().offsetMin.x, effect.Layout().offsetMax.y};
}

} // namespace

void SelectedEffectDisp::Build() {
    m_EffectA = &AddChild<SelectedEffect>("SelectedEffectA");
    m_EffectA->Build();
    m_EffectB = &AddChild<SelectedEffect>("SelectedEffectB");
    m_EffectB->Build();
}

SelectedEffect* SelectedEffectDisp::Shown() const {
    if (m_EffectA->IsShown()) {
        return m_EffectA;
    }
    return m_EffectB->IsShown() ? m_EffectB : nullptr;
}

void SelectedEffectDisp::Show(float x, float y, float width, float height) {
    for (SelectedEffect* effect : {m_EffectA, m_EffectB}) {
        if (!effect->IsShown()) {
            continue;
        }
        const Talvorn::Engine::Vector2 corner = Corner(*effect);
        const float dx = corner.x - x;
        // For y = 200 the stored top edge is -200, so the sum is 0 when the mark is in place.
        const float dy = corner.y + y; // PlaceTopLeft stores -y as the top edge
        // The squared distance allows about 0.00001 units of rounding error; only the corner is
        // compared, not the size.
        if (dx * dx + dy * dy < 1e-10f) {
            return;
        }
    }
    SelectedEffect* taken = nullptr;
    if (!m_EffectA->IsShown()) {
        taken = m_EffectA;
    } else if (!m_EffectB->IsShown()) {
        taken = m_EffectB;
    } else {
        // Show leaves one mark shown, so this is reached only when a mark was shown directly,
        // through EffectA or EffectB.
        throw std::logic_error("Both SelectedEffect is Shown.");
    }
    SelectedEffect* other = taken == m_EffectA ? m_EffectB : m_EffectA;
    taken->Layout().PlaceTopLeft(x, y, width, height);
    taken->SetAsLastSibling();
    taken->Show();
    // On a first selection the other mark is already hidden and this does nothing.
    other->Hide();
}

void SelectedEffectDisp::Hide() {
    m_EffectA->Hide();
    m_EffectB->Hide();
}

void SelectedEffectDisp::SetInputShiftMode(bool stamping) {
    m_EffectA->SetInputShiftMode(stamping);
    m_EffectB->SetInputShiftMode(stamping);
}

} // namespace Marrowgate::MonthCalendar
