#pragma once

// The mark over today's cell: a filled accent circle with today's number in white. It shows on the
// page in view ("Show"), fades away on the neighbouring pages ("Hide"), and on a day of another month
// stays dimmed like the rest of that day ("OtherMonth", whatever is asked afterwards).

#include "data/FontSize.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::MonthCalendar {

class TodayEffect : public Talvorn::Engine::CanvasGroup {
public:
    static constexpr std::string_view Show = "Show";
    static constexpr std::string_view Hide = "Hide";
    static constexpr std::string_view OtherMonth = "OtherMonth";

    // Builds the mark inside a cell `cellWidth` wide whose number band is `bandHeight` high; starts
    // hidden.
    void Setup(int day, float cellWidth, float bandHeight, Data::FontSize fontSize, bool otherMonth);

    // "Show", "Hide" or "OtherMonth"; `immediate` skips the fade.
    void Play(std::string_view state, bool immediate = false);
    std::string_view State() const { return m_State; }
    bool IsOtherMonth() const { return m_IsOtherMonth; }
    Talvorn::Engine::TextLabel* DateNum() const { return m_DateNum; }

private:
    Talvorn::Engine::Image* m_Base = nullptr;
    Talvorn::Engine::TextLabel* m_DateNum = nullptr;
    Talvorn::Engine::TweenHandle m_Fade;
    std::string_view m_State = Hide;
    bool m_IsOtherMonth = false;
};

} // namespace Marrowgate::MonthCalendar
