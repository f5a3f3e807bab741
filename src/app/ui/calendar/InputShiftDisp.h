#pragma once

// The shift stamping panel: a sheet over the foot of the screen with a bar of buttons (close, lift the
// page to see its lower rows, the shift settings) above the palette of shift templates, and the running
// line from the panel to the selected day. It slides in from below when shown and out when closed,
// telling the calendar when the slide out starts and when it has ended.
//
// Object names: "InputShiftDisp", buttons "StampClose", "StampUp", "StampSettings", the palette
// "ShiftsView", the line "SelectedLine".

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/Vector2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "salary/Shift.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::ShiftSetting {
class ShiftsView;
}

namespace Marrowgate::Tutorial {
class TutorialHintLocation;
}

namespace Marrowgate::MonthCalendar {

class SelectedEffect;
class SelectedLine;

class InputShiftDisp : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr std::string_view kCloseButtonName = "StampClose";
    static constexpr std::string_view kUpButtonName = "StampUp";
    static constexpr std::string_view kSettingsButtonName = "StampSettings";

    std::function<void()> onClickUp;
    std::function<void()> onClickSettings;
    // The templates the palette shows (read each time it is shown).
    std::function<std::vector<Data::Shift>()> shifts;

    // For a parent `areaWidth` wide whose foot the panel covers.
    void Build(float areaWidth);
    // Slides in (unless shown already); once there the palette appears and the line points at the mark.
    void Show(SelectedEffect* selected, std::function<void()> onPreEnd, std::function<void()> onEnd);
    // The close button: the line goes, onPreEnd is told, the panel slides out, then onEnd is told once.
    void Hide();
    // The palette again, without its appearing animation.
    void UpdateDisp();

    void SetVisibleSelectedLine(bool visible);
    // Points the line at a canvas point.
    void SetLineTargetPosition(Talvorn::Engine::Vector2 target);
    // Points the line at the mark and keeps it there while the mark moves.
    void PointLineAt(SelectedEffect* mark);

    bool IsShown() const { return m_IsShown; }
    bool IsSliding() const { return m_Slide.IsRunning(); }
    // The panel has arrived and its palette shows.
    bool IsReady() const { return m_IsShown && !m_Slide.IsRunning(); }
    ShiftSetting::ShiftsView& GetShiftsView() const { return *m_ShiftsView; }
    SelectedLine& GetSelectedLine() const { return *m_SelectedLine; }

protected:
    void LateUpdate() override;

private:
    void SlideTo(float y, float seconds, Talvorn::Engine::Ease ease, std::function<void()> onComplete);
    Talvorn::Ui::Button& AddBarButton(std::string_view name, float x);
    Talvorn::Engine::Vector2 LineOrigin() const;
    void OnArrived();
    // The first time the "tap a shift" hint at the first template, after that once the "erase" hint.
    void ShowTutorialHint();

    ShiftSetting::ShiftsView* m_ShiftsView = nullptr;
    SelectedLine* m_SelectedLine = nullptr;
    Talvorn::Engine::Ref<SelectedEffect> m_SelectedEffectForInitial;
    Talvorn::Engine::Ref<SelectedEffect> m_LineMark;
    std::function<void()> m_OnPreEnd;
    std::function<void()> m_OnEnd;
    Talvorn::Engine::TweenHandle m_Slide;
    float m_Height = 0.0f;
    bool m_IsShown = false;
    // Where the hints point: on the palette's cells, made when the hint is due.
    Talvorn::Engine::Ref<Tutorial::TutorialHintLocation> m_TutorialHintLocationTapToEnter;
    Talvorn::Engine::Ref<Tutorial::TutorialHintLocation> m_TutorialHintLocationDeleteShift;
};

} // namespace Marrowgate::MonthCalendar
