/*
 * Puts a colour circle in front of a menu row's title and repaints it on demand. SetupCalendar
 * builds the row and keeps the colour, then hands over to ShowVisible, which needs that stored
 * colour for both looks.
 */
#include "app/ui/settings/CalendarDisplaySettingCell.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void CalendarDisplaySettingCell::SetupCalendar(std::string calendarId, std::string_view title,
                                               const Engine::Color& color, bool visible) {
    m_CalendarId = std::move(calendarId);
    m_Color = color;
    Setup(title, false);
    const float margin = Theme::PanelMargin;
    const float size = Theme::SettingCircleSize;
    m_Circle = &AddChild<Engine::Image>("Circle");
    m_Circle->SetShape(Engine::Image::Shape::Circle);
    m_Circle->SetRaycastTarget(false);
    auto& layout = m_Circle->Layout();
    // Anchor and pivot sit at the left edge, half way up, so the circle stays vertically centred
    // whatever the row's height.
    layout.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    layout.pivot = {0.0f, 0.5f};
    layout.offsetMin = {margin, -size / 2.0f};
    layout.offsetMax = {margin + size, size / 2.0f};
    if (Engine::TextLabel* label = Label()) {
        label->Layout().offsetMin.x = margin + size + Theme::ChoiceCellGap;
    }
    ShowVisible(visible);
}

void CalendarDisplaySettingCell::ShowVisible(bool visible) {
    m_Visible = visible;
    // Before SetupCalendar there is no circle to paint, so only the state is noted.
    if (m_Circle == nullptr) {
        return;
    }
    if (visible) {
        m_Circle->SetColor(m_Color);
        m_Circle->SetStroke(Engine::Color::Clear(), 0.0f);
    } else {
        m_Circle->SetColor(Engine::Color::Clear());
        m_Circle->SetStroke(m_Color, Theme::SettingCircleStroke);
    }
}

} // namespace Marrowgate::Settings
