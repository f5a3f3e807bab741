#pragma once

#include "color/SystemColors.h"

#include <functional>
#include <memory>

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Talvorn::Ui {

class BottomBarButton;
class CapturedBackground;

// What every modal panel shares: the templates of the blurred screen copy and of the bottom bar
// button (each builds its object under the given parent and returns it), and the system colours the
// panels' buttons are drawn in. Default() is the app's; a panel may be given another.
class ModalViewBaseParam {
public:
    using CapturedBackgroundTemplate = std::function<CapturedBackground&(Engine::ScreenObject& parent)>;
    using BottomBarButtonTemplate = std::function<BottomBarButton&(Engine::ScreenObject& parent)>;

    // The plain templates and the app's system colours.
    ModalViewBaseParam();

    static std::shared_ptr<const ModalViewBaseParam> Default();

    const CapturedBackgroundTemplate& CapturedBackgroundTemplateBuilder() const {
        return m_CapturedBackgroundTemplate;
    }
    void SetCapturedBackgroundTemplate(CapturedBackgroundTemplate builder);
    const BottomBarButtonTemplate& BottomBarButtonTemplateBuilder() const {
        return m_BottomBarButtonTemplate;
    }
    void SetBottomBarButtonTemplate(BottomBarButtonTemplate builder);
    const Marrowgate::Data::SystemColors& SystemColors() const { return m_SystemColors; }
    void SetSystemColors(Marrowgate::Data::SystemColors colors);

private:
    CapturedBackgroundTemplate m_CapturedBackgroundTemplate;
    BottomBarButtonTemplate m_BottomBarButtonTemplate;
    Marrowgate::Data::SystemColors m_SystemColors;
};

} // namespace Talvorn::Ui
