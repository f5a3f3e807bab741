#pragma once

#include "engine/ScreenObjectBase.h"

namespace Talvorn::Ui {

// A part of a screen that exists on Android only (a hint about the system's back button, a link to
// the platform's widget settings): when it is created it shows itself on Android unless forced
// inactive, and elsewhere only when forced active. The platform is Platform::PlatformFlags; this
// app's own builds are never Android, so there the part shows only when forced.
//
// The choice is made once, when the object awakes (after its build, so the configured forces count);
// what it holds as children goes with it.
class ActiveObjectOnlyAndroid : public Engine::ScreenObjectBase {
public:
    void SetForceActive(bool force) { m_ForceActive = force; }
    void SetForceInactive(bool force) { m_ForceInactive = force; }
    bool ForceActive() const { return m_ForceActive; }
    bool ForceInactive() const { return m_ForceInactive; }

    // What the object chooses on a platform; forced active wins over forced inactive.
    static bool ShouldBeActive(bool isAndroid, bool forceActive, bool forceInactive);

protected:
    void Awake() override;

private:
    bool m_ForceActive = false;
    bool m_ForceInactive = false;
};

} // namespace Talvorn::Ui
