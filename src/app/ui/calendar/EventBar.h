#pragma once

// One event's bar in a week row: a rounded bar in the event's colour whose continued ends are square (the
// event goes on in the week before or after), with the event's title in white or dark text, whichever
// reads better on the colour. Bars of days of another month are faint.

#include "app/ui/calendar/WeekRowLayout.h"
#include "calendar/EventData.h"
#include "color/Color.h"
#include "engine/render/Color.h"
#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::MonthCalendar {

class EventBar : public Talvorn::Engine::VisualNode {
public:
    struct SetupParam {
        const Data::EventData* eventData = nullptr;
        int xi = 0;
        int yi = 0;
        int barLength = 0;
        bool leftContinue = false;
        bool rightContinue = false;
        bool transparent = false;
        Data::FontSize fontSize = Data::FontSize::M;
        bool forSample = false;
    };

    // Places the bar in its row (top-left anchored) and gives it its title; the colour comes with
    // SetColor.
    void Setup(const SetupParam& param);
    // The bar's colour; the title takes the text colour that contrasts more with it.
    void SetColor(const Data::Color& color);

    const Data::EventData* eventData() const { return m_EventData; }
    bool LeftContinue() const { return m_LeftContinue; }
    bool RightContinue() const { return m_RightContinue; }
    bool Transparent() const { return m_Transparent; }
    Talvorn::Engine::TextLabel* Title() const { return m_Title; }

    // White or the primary text colour, whichever has the higher contrast on `fill`.
    static Talvorn::Engine::Color TitleColorOn(const Talvorn::Engine::Color& fill);

    void Draw(Talvorn::Engine::DrawContext& context) override;

private:
    const Data::EventData* m_EventData = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    bool m_LeftContinue = false;
    bool m_RightContinue = false;
    bool m_Transparent = false;
};

} // namespace Marrowgate::MonthCalendar
