#pragma once

#include "boot/Singleton.h"
#include "color/Color.h"
#include "color/SystemColors.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <string>

namespace Talvorn::Engine {
class Image;
class Scene;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class ActivityIndicator;
class SafeAreaSupporter;
} // namespace Talvorn::Ui

namespace Talvorn::Frame {

class FadeScreen;

// The root of the main scene: the background image whose colour tells the current mode, the safe area
// in which the screens are laid out, and the busy overlay with its spinner over everything. The dialog
// service is reached through it.
class MainCanvas : public Marrowgate::Boot::Singleton<MainCanvas> {
public:
    static constexpr const char* TypeName() { return "MainCanvas"; }
    using ColorName = Marrowgate::Data::ColorName;

    // Builds the main canvas as a root of the scene: "BaseImage", "SafeArea", "FadeScreen".
    static MainCanvas& Create(Engine::Scene& scene);

    // The dialog service: the drawn dialogs while they are on screen, else the service in the slot.
    static std::shared_ptr<Marrowgate::Dialog::DialogWrapper> dialogWrapper();
    // The safe area of the live main canvas, or null without one.
    static Ui::SafeAreaSupporter* safeArea();

    // The background image (the child "BaseImage", found on first use).
    Engine::Image* baseImage();

    // The background goes from the normal colour to the mode's colour (0.2 s) ...
    void ChangeColor(ColorName name);
    // ... and back from it to the normal one (0.05 s).
    void ChangeNormalColor();
    // A point of the running colour change, v from 0 to 1.
    void OnUpdateColor(float v);

    // Shows the busy overlay (one spinner however often it is shown) or hides it.
    void SetVisibleIndicator(bool visible);
    // The live spinner, or null while the overlay is hidden.
    Ui::ActivityIndicator* activityIndicator() const;

    // Configuration.
    Engine::Ref<Ui::SafeAreaSupporter> m_SafeArea;
    Engine::Ref<FadeScreen> m_FadeScreen;
    // The template of the spinner; empty: the ui layer's ActivityIndicator.
    std::string m_ActivityIndicatorTemplate;
    Marrowgate::Data::SystemColors m_SystemColors;

private:
    void StartColorTween(double seconds);

    Marrowgate::Data::Color m_StartColor;
    Marrowgate::Data::Color m_GoalColor = m_SystemColors.GetColor(ColorName::CALENDAR);
    Engine::Ref<Ui::ActivityIndicator> m_ActivityIndicator;
    Engine::Ref<Engine::Image> m_BaseImage;
    Engine::TweenHandle m_ColorTween;
};

} // namespace Talvorn::Frame
