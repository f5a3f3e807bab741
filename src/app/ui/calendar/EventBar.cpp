/*
 * Turns one event's placement in a week row into a drawn bar: geometry from WeekRowLayout, a title
 * label, a contrasting text colour and a cairo fill. Setup must run before SetColor, because it
 * stores the transparency that SetColor turns into alpha and creates the label that SetColor
 * tints. Draw then reads the continued flags left by Setup and the colour left by SetColor.
 */
#include "app/ui/calendar/EventBar.h"

#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Data::FontSizeExtension;

namespace {

float Linear(float channel) {
    // Undoes the sRGB curve of a channel in 0 .. 1: a straight line near black, a power above it.
    // A channel of 0.5 gives about 0.214.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance as the contrast rules of the web define it.
float Luminance(const Engine::Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float Contrast(float a, float b) {
    // Putting the lighter one on top makes the order of the arguments irrelevant, and the 0.05
    // keeps black from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

} // namespace

void EventBar::Setup(const SetupParam& param) {
    SetRaycastTarget(false); // a tap on a bar is a tap on its day
    // Kept as a pointer, so the event must outlive the bar's use of it.
    m_EventData = param.eventData;
    m_LeftContinue = param.leftContinue;
    m_RightContinue = param.rightContinue;
    m_Transparent = param.transparent;

    BarParam bar;
    bar.xi = param.xi;
    bar.barLength = param.barLength;
    bar.leftContinue = param.leftContinue;
    bar.rightContinue = param.rightContinue;
    const float height = FontSizeExtension::BarHeight(param.fontSize);
    const float width = std::max(WeekRowLayout::BarWidth(bar), 0.0f);
    Layout().PlaceTopLeft(WeekRowLayout::BarX(bar), -WeekRowLayout::BarY(param.yi, param.fontSize), width,
                          height);

    if (m_Title == nullptr) {
        m_Title = &AddChild<Engine::TextLabel>("Title");
        m_Title->SetRaycastTarget(false);
        m_Title->SetWrap(false);
        m_Title->SetEllipsis(true);
        m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    }
    const float inset = param.leftContinue ? Ui::Theme::BarTitleInsetContinued : Ui::Theme::BarTitleInset;
    m_Title->Layout().PlaceTopLeft(inset, 0.0f, std::max(width - inset - Ui::Theme::BarTitleInset, 0.0f),
                                   height);
    m_Title->SetFontSize(FontSizeExtension::BarTitleTextSize(param.fontSize));
    m_Title->SetText(param.eventData != nullptr ? std::string_view(param.eventData->title())
                                                : std::string_view());
}

Engine::Color EventBar::TitleColorOn(const Engine::Color& fill) {
    const float bar = Luminance(fill);
    const float light = Luminance(Ui::Theme::BarTextLight);
    const float dark = Luminance(Ui::Theme::BarTextDark);
    // A tie goes to the light text.
    return Contrast(bar, light) >= Contrast(bar, dark) ? Ui::Theme::BarTextLight : Ui::Theme::BarTextDark;
}

void EventBar::SetColor(const Data::Color& color) {
    const float alpha = m_Transparent ? Ui::Theme::OtherMonthBarAlpha : 1.0f;
    const Engine::Color fill = Ui::ToEngineColor(color);
    VisualNode::SetColor(fill.WithAlpha(alpha));
    if (m_Title != nullptr) {
        // The text colour is chosen from the opaque fill and faded afterwards, so a faint bar gets
        // the same choice as a full one.
        m_Title->SetColor(TitleColorOn(fill).WithAlpha(alpha));
    }
}

void EventBar::Draw(Engine::DrawContext& context) {
    const Engine::ScreenRect& rect = Layout().screenRect;
    if (rect.IsEmpty() || GetColor().a <= 0.0f) {
        return;
    }
    const float scale = std::min(Layout().screenScale.x, Layout().screenScale.y);
    // Half of the shorter side caps the radius, or the arcs of a tiny bar would overlap.
    const float radius = std::min({Ui::Theme::BarRadius * scale, rect.height / 2.0f, rect.width / 2.0f});
    const float left = m_LeftContinue ? 0.0f : radius;
    const float right = m_RightContinue ? 0.0f : radius;
    constexpr double kQuarter = std::numbers::pi / 2.0;
    cairo_t* cairo = context.cairo;
    // Without this, cairo would draw a line from an earlier current point to the first arc.
    cairo_new_sub_path(cairo);
    // Clockwise from the top-right corner; a continued end keeps its square corners.
    cairo_arc(cairo, rect.Right() - right, rect.y + right, right, -kQuarter, 0.0);
    // Angles grow clockwise because y points down; a zero radius shrinks the arc to the corner
    // point itself.
    cairo_arc(cairo, rect.Right() - right, rect.Bottom() - right, right, 0.0, kQuarter);
    cairo_arc(cairo, rect.x + left, rect.Bottom() - left, left, kQuarter, 2.0 * kQuarter);
    cairo_arc(cairo, rect.x + left, rect.y + left, left, 2.0 * kQuarter, 3.0 * kQuarter);
    cairo_close_path(cairo);
    context.SetSource(GetColor());
    cairo_fill(cairo);
}

} // namespace Marrowgate::MonthCalendar
