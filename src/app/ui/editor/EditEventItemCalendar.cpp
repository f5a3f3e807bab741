/*
 * Extends the plain editor row with a coloured circle at the left and a check mark at the right,
 * and narrows the value label to fit between them. BuildCalendar creates both; Setup and
 * SetCheckMark skip a part that doesn't exist yet.
 */
#include "app/ui/editor/EditEventItemCalendar.h"

#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <cairo.h>
#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void EditEventItemCalendar::BuildCalendar(float height) {
    // The empty key means no caption, because the calendar word is part of the value text. The
    // base places the label at the left margin, and it is moved below.
    Build("", height);
    const float margin = Theme::PanelMargin;
    const float circle = Theme::EditorCalendarCircle;
    m_Circle = &Ui::Build(*this).Add<Engine::Image>("CalendarColor",
                                                    {margin, (height - circle) / 2.0f, circle, circle});
    m_Circle->SetShape(Engine::Image::Shape::Circle);
    m_Circle->SetRaycastTarget(false);
    const float check = Theme::EditorCheckSize;
    // Starts one gap after the circle and ends at 1080 - margin - check, exactly where the check
    // mark begins, so a long title can't run under it.
    Label()->Layout().PlaceTopLeft(margin + circle + Theme::SeparatorGap, 0.0f,
                                   1080.0f - 2 * margin - circle - Theme::SeparatorGap - check, height);
    m_Check = &Ui::Build(*this).Add<Engine::DrawnIcon>(
        "CalendarCheck", {1080.0f - margin - check, (height - check) / 2.0f, check, check});
    m_Check->SetStrokeWidth(4.0f);
    m_Check->SetPath([](cairo_t* cairo) {
        cairo_move_to(cairo, 10, 25);
        cairo_line_to(cairo, 20, 35);
        cairo_line_to(cairo, 38, 13);
        cairo_stroke(cairo);
    });
    m_Check->SetColor(Theme::Accent);
    m_Check->SetRaycastTarget(false);
    m_Check->SetActive(false);
}

void EditEventItemCalendar::Setup(const std::string& calendarTitle, const Engine::Color& calendarColor) {
    const std::string text =
        fmt::format("{}: {}", Talvorn::Platform::TextSource::GetLocalizedString("CALENDAR"), calendarTitle);
    // Qualified because this class's Setup hides the base one. The row has a real value, so it
    // takes the primary colour.
    EditEventItem::Setup(text, true);
    if (m_Circle != nullptr) {
        m_Circle->SetColor(calendarColor);
    }
}

void EditEventItemCalendar::SetCheckMark(bool shown) {
    m_Checked = shown;
    if (m_Check != nullptr) {
        m_Check->SetActive(shown);
    }
}

} // namespace Marrowgate::EventEditor
