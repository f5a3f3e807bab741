/*
 * Builds the root of the main scene and runs two effects on it: the background's colour change and
 * the busy overlay. A colour change sets a start and a goal colour, then one tween drives
 * OnUpdateColor, which mixes the two and paints the base image. SetVisibleIndicator switches the
 * overlay, making the spinner when shown and destroying it when hidden. Create must fill the
 * references first, as the safe area and the overlay are reached through them.
 */
#include "frame/MainCanvas.h"

#include "engine/Scene.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "frame/FadeScreen.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"
#include "ui/controls/ActivityIndicator.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <algorithm>

namespace Talvorn::Frame {

// The children are added from back to front: background, safe area, overlay.
MainCanvas& MainCanvas::Create(Engine::Scene& scene) {
    auto& canvas = scene.AddRoot<MainCanvas>("MainCanvas");
    canvas.Layout().Stretch();
    auto& base = canvas.AddChild<Engine::Image>("BaseImage");
    base.Layout().Stretch();
    base.SetColor(Ui::ToEngineColor(canvas.m_SystemColors.GetColor(ColorName::CALENDAR)));
    base.SetRaycastTarget(false);
    auto& safe = canvas.AddChild<Ui::SafeAreaSupporter>("SafeArea");
    safe.Layout().Stretch();
    auto& fade = canvas.AddChild<FadeScreen>("FadeScreen");
    fade.Layout().Stretch();
    canvas.m_SafeArea = Engine::Ref<Ui::SafeAreaSupporter>::From(safe);
    canvas.m_FadeScreen = Engine::Ref<FadeScreen>::From(fade);
    return canvas;
}

std::shared_ptr<Marrowgate::Dialog::DialogWrapper> MainCanvas::dialogWrapper() {
    // The drawn presenter installs itself into the slot while it lives.
    return Marrowgate::Dialog::DialogWrapper::Current();
}

Ui::SafeAreaSupporter* MainCanvas::safeArea() {
    MainCanvas* canvas = Instance();
    return canvas != nullptr ? canvas->m_SafeArea.Get() : nullptr;
}

// Looks by name again whenever the kept reference is empty; a missing child or one of another type
// gives null.
Engine::Image* MainCanvas::baseImage() {
    if (Engine::Image* found = m_BaseImage.Get()) {
        return found;
    }
    auto* image = dynamic_cast<Engine::Image*>(FindChild("BaseImage"));
    m_BaseImage = Engine::Ref<Engine::Image>::From(image);
    return image;
}

void MainCanvas::ChangeColor(ColorName name) {
    // Starts from the CALENDAR colour whatever the image shows at that moment.
    m_StartColor = m_SystemColors.GetColor(ColorName::CALENDAR);
    m_GoalColor = m_SystemColors.GetColor(name);
    StartColorTween(Ui::Theme::BackgroundColorChange.seconds);
}

void MainCanvas::ChangeNormalColor() {
    // The last goal is the new start, so a call before any ChangeColor runs from CALENDAR to
    // CALENDAR.
    m_StartColor = m_GoalColor;
    m_GoalColor = m_SystemColors.GetColor(ColorName::CALENDAR);
    StartColorTween(Ui::Theme::BackgroundColorReturn.seconds);
}

void MainCanvas::StartColorTween(double seconds) {
    // A new change replaces the one still running.
    m_ColorTween.Kill();
    // Owned by this canvas, so the runner drops the tween before its callback could use a
    // destroyed `this`.
    m_ColorTween = Engine::TweenRunner::Start(
        *this, Engine::Tween(0.0f, 1.0f, seconds, Engine::Ease::Linear).OnUpdate([this](float v) {
            OnUpdateColor(v);
        }));
}

void MainCanvas::OnUpdateColor(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // From 0.2 to 0.6 at v = 0.25 gives 0.2 + 0.4 * 0.25 = 0.3.
    const auto lerp = [v](float from, float to) { return from + (to - from) * v; };
    const Marrowgate::Data::Color color{
        lerp(m_StartColor.r, m_GoalColor.r), lerp(m_StartColor.g, m_GoalColor.g),
        lerp(m_StartColor.b, m_GoalColor.b), lerp(m_StartColor.a, m_GoalColor.a)};
    if (Engine::Image* image = baseImage()) {
        image->SetColor(Ui::ToEngineColor(color));
    }
}

Ui::ActivityIndicator* MainCanvas::activityIndicator() const {
    return m_ActivityIndicator.Get();
}

// Calls are not counted: one hide undoes several shows.
void MainCanvas::SetVisibleIndicator(bool visible) {
    FadeScreen* fade = m_FadeScreen.Get();
    if (!visible) {
        if (Ui::ActivityIndicator* spinner = m_ActivityIndicator.Get()) {
            Destroy(spinner);
        }
        // Emptied at once, so a show later in the same frame makes a new spinner.
        m_ActivityIndicator.Reset();
        if (fade != nullptr) {
            fade->SetShown(false);
        }
        return;
    }
    if (fade == nullptr) {
        return;
    }
    if (m_ActivityIndicator.Get() == nullptr) {
        Ui::ActivityIndicator* spinner =
            m_ActivityIndicatorTemplate.empty()
                ? &fade->AddChild<Ui::ActivityIndicator>("ActivityIndicator")
                : InstantiateWithParent<Ui::ActivityIndicator>(m_ActivityIndicatorTemplate, fade);
        // A template that yields nothing leaves the overlay blocking input without a spinner.
        if (spinner != nullptr) {
            spinner->Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            spinner->Layout().pivot = {0.5f, 0.5f};
            spinner->Layout().SetSize({Ui::Theme::BusyIndicatorSize, Ui::Theme::BusyIndicatorSize});
            m_ActivityIndicator = Engine::Ref<Ui::ActivityIndicator>::From(spinner);
        }
    }
    fade->SetShown(true);
    // In front of every screen of the canvas.
    fade->SetAsLastSibling();
}

} // namespace Talvorn::Frame
