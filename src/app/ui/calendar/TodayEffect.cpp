/*
 * Draws today's mark as a circle with a number over it and fades both together through the group's
 * alpha. Setup sizes and fills the mark and may be repeated for another day or font size; Play
 * then picks the target alpha from the state. The other-month flag stored by Setup overrides
 * whatever state Play is given.
 */
#include "app/ui/calendar/TodayEffect.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

#include <string>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void TodayEffect::Setup(int day, float cellWidth, float bandHeight, Data::FontSize fontSize,
                        bool otherMonth) {
    SetRaycastTarget(false);
    m_IsOtherMonth = otherMonth;
    const float size = Data::FontSizeExtension::TodayMarkBaseHeight(fontSize) * Theme::TodayMarkScale;
    // Centres the square in the number band: in a cell 100 wide, a mark of 40 starts at 30.
    Layout().PlaceTopLeft((cellWidth - size) / 2.0f, (bandHeight - size) / 2.0f, size, size);
    // The children are made on the first call only; later calls reuse them and refresh what can
    // change.
    if (m_Base == nullptr) {
        m_Base = &AddChild<Engine::Image>("Base");
        m_Base->SetRaycastTarget(false);
        m_Base->SetShape(Engine::Image::Shape::Circle);
        m_Base->Layout().Stretch();
        m_DateNum = &AddChild<Engine::TextLabel>("DateNum");
        m_DateNum->SetRaycastTarget(false);
        m_DateNum->SetWrap(false);
        m_DateNum->SetBold(true);
        m_DateNum->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_DateNum->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_DateNum->Layout().Stretch();
    }
    m_Base->SetColor(Theme::TodayMarkFill);
    m_DateNum->SetColor(Theme::TodayMarkNumber);
    m_DateNum->SetFontSize(Data::FontSizeExtension::DateNumberTextSize(fontSize));
    m_DateNum->SetText(std::to_string(day));
    m_State = Hide;
    SetAlpha(0.0f);
    if (m_IsOtherMonth) {
        Play(OtherMonth, true);
    }
}

// Any text other than "Show" hides the mark on a day of the page's month. m_State is set from the
// class constants and not from the argument, so the view never points into a caller's string.
void TodayEffect::Play(std::string_view state, bool immediate) {
    float goal = 0.0f;
    if (m_IsOtherMonth) {
        m_State = OtherMonth;
        goal = Theme::OtherMonthNumberAlpha;
    } else if (state == Show) {
        m_State = Show;
        goal = 1.0f;
    } else {
        m_State = Hide;
    }
    // Stops the earlier fade first, or two tweens would write the alpha at once.
    m_Fade.Kill();
    if (immediate || !IsAttached() || Alpha() == goal) {
        SetAlpha(goal);
        return;
    }
    // Starts from the present alpha, so reversing a half-finished fade does not jump.
    const Engine::Tween fade =
        Engine::Tween(Alpha(), goal, Theme::TodayMarkFade.seconds, Theme::TodayMarkFade.ease)
            .OnUpdate([this](float value) { SetAlpha(value); });
    m_Fade = Engine::TweenRunner::Start(*this, fade);
}

} // namespace Marrowgate::MonthCalendar
