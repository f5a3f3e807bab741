#pragma once

#include "engine/ScreenObjectBase.h"

namespace Talvorn::Ui {

// A part of a screen switched per platform when it is created: on Android it is active when its
// Android flag is set, on every other platform when its flag for the others is set. The platform is
// Platform::PlatformFlags; this app's own builds (desktop, Linux phones, headless) are never
// Android, so there the flag for the others decides.
//
// Both flags start off, as configured fields do; the choice is made once, when the object awakes
// (after its build), and its children go with it.
class ActiveSwitch : public Engine::ScreenObjectBase {
public:
    void SetAndroid(bool active) { m_Android = active; }
    void SetOthers(bool active) { m_Others = active; }
    bool Android() const { return m_Android; }
    bool Others() const { return m_Others; }

protected:
    void Awake() override;

private:
    bool m_Android = false;
    bool m_Others = false;
};

} // namespace Talvorn::Ui
