#pragma once

// The two selection marks of a page: a new selection takes the hidden one while the other fades out,
// so that moving the selection never cuts a fade short.

#include "engine/ScreenObject.h"

namespace Marrowgate::MonthCalendar {

class SelectedEffect;

class SelectedEffectDisp : public Talvorn::Engine::ScreenObject {
public:
    void Build();
    // Shows a mark on the rectangle (top-left corner and size in this holder) and hides the other;
    // nothing when the shown mark is already there. Throws "Both SelectedEffect is Shown." when both
    // marks are still shown.
    void Show(float x, float y, float width, float height);
    void Hide();
    void SetInputShiftMode(bool stamping);
    // The shown mark, or null.
    SelectedEffect* Shown() const;

    SelectedEffect& EffectA() const { return *m_EffectA; }
    SelectedEffect& EffectB() const { return *m_EffectB; }

private:
    SelectedEffect* m_EffectA = nullptr;
    SelectedEffect* m_EffectB = nullptr;
};

} // namespace Marrowgate::MonthCalendar
