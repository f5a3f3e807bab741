#pragma once

// One week row of a month page: seven day cells, the day colours the user gave them, and the week's
// events as bars packed into lanes below the day numbers, with "+N" on the days whose events found no
// free lane. A row rebuilds its bars from the page's whole event list and keeps that list alive for as
// long as its bars point into it.

#include "app/ui/calendar/IMonthDataSource.h"
#include "app/ui/calendar/PageEventList.h"
#include "app/ui/calendar/WeekRowLayout.h"
#include "calendar/EventList.h"
#include "calendar/PeriodParam.h"
#include "color/SystemColors.h"
#include "engine/ScreenObject.h"
#include "platform/DateTime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Talvorn::Engine {
class Image;
}

namespace Marrowgate::MonthCalendar {

class DateNumber;
class EventBar;
class EventBarOverCount;

using PageEvents = std::shared_ptr<const PageEventList>;

class CalendarRow : public Talvorn::Engine::ScreenObject {
public:
    static constexpr int kDays = 7;
    static constexpr float kWidth = 1080.0f;
    static constexpr float FIXED_HEIGHT = 227.5f;

    std::function<void(DateNumber&)> onClickDate;
    std::function<void(DateNumber&)> onLongPressDate;

    // Makes the cells once; the row is `height` high and 1080 wide.
    void Build(std::shared_ptr<IMonthDataSource> source, int rowIndex, float height);
    void SetHeight(float height);
    float Height() const { return m_Height; }

    using Holidays = std::array<bool, kDays>;

    // The seven cells from `leftDate` on, with their day colours; a day is a holiday when
    // `holidayCheck` is set and an event of a holiday calendar covers it (`known` when the page has
    // worked that out already for all its rows).
    void SetupDateNumbers(const PageEvents& pageEvents, Talvorn::Platform::DateTime leftDate, int pageMonth,
                          int row, bool todayEffectVisible, bool holidayCheck,
                          const Holidays* known = nullptr);
    // Rebuilds every bar and "+N" marker of the row.
    void SetupEventBars(const PageEvents& pageEvents, int pageMonth);
    void UpdateEventBars(const PageEvents& pageEvents) { SetupEventBars(pageEvents, m_PageMonth); }
    void Setup(const PageEvents& pageEvents, Talvorn::Platform::DateTime leftDate, int pageMonth,
               bool todayEffectVisible, const Holidays* known = nullptr);

    // The row of the font-size sample in the settings: no holidays and no today mark, `FIXED_HEIGHT` high
    // when asked (else as high as it is), and the given events in their order, each in a colour of the
    // colour table drawn once for the row.
    void SetupForFontSizeSample(const PageEvents& sampleEvents, Talvorn::Platform::DateTime leftDate,
                                int pageMonth, bool fixedHeight);

    void UpdateBackgroundColors();
    void ClearAllBackgroundColors();

    // The row's seven days overlap the period / hold the date.
    bool IsRelated(const Data::PeriodParam& period) const;
    bool IsRelated(Talvorn::Platform::DateTime date) const;

    int RowIndex() const { return m_RowIndex; }
    int PageMonth() const { return m_PageMonth; }
    Talvorn::Platform::DateTime LeftDate() const { return m_LeftDate; }
    const std::array<DateNumber*, kDays>& DateNumbers() const { return m_DateNumbers; }
    // What the row shows now (destroyed ones left out).
    std::vector<EventBar*> Bars() const;
    std::vector<EventBarOverCount*> OverCounts() const;
    std::vector<Talvorn::Engine::Image*> BackgroundColors() const;

    static float CellX(int column) { return kWidth * static_cast<float>(column) / kDays; }
    static float CellWidth() { return kWidth / kDays; }

private:
    void SetupBackgroundColor(const DateNumber& cell);
    void BuildBars(const PageEvents& pageEvents, int pageMonth, bool forSample);

    std::shared_ptr<IMonthDataSource> m_Source;
    Data::SystemColors m_SystemColors;
    int m_RowIndex = 0;
    int m_PageMonth = 0;
    float m_Height = 0.0f;
    Talvorn::Platform::DateTime m_LeftDate;
    std::array<DateNumber*, kDays> m_DateNumbers{};
    Talvorn::Engine::ScreenObject* m_BackgroundColorsRoot = nullptr;
    Talvorn::Engine::ScreenObject* m_EventBarsRoot = nullptr;
    Talvorn::Engine::ScreenObject* m_OverCountsRoot = nullptr;
    Talvorn::Engine::Image* m_Line = nullptr;
    // The start order's key of an event, worked out on its first comparison.
    struct StartKey {
        bool known = false;
        bool timed = false;
        std::int64_t day = 0;
        std::int64_t ticks = 0;
    };
    const StartKey& StartKeyOf(const Data::EventData* event);

    // The list the bars point into, and the one the bars just replaced pointed into.
    PageEvents m_Events;
    PageEvents m_RetiredEvents;
    WeekRowLayout m_EventsWork;
    std::vector<StartKey> m_StartKeys; // by index in m_Events
    std::vector<Data::Color> m_SampleColors;
};

} // namespace Marrowgate::MonthCalendar
