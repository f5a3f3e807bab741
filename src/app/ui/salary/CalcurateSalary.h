#pragma once

// The salary screen: for a month (its paydays) or a year, over every office, the summed salary, hours
// and days until today and prospective, a chart of the year's pay by month, and one cell per payday and
// office that opens its detail page. It shows in the salary colours of the main canvas; "until today"
// follows the clock (recomputed when the window comes back and when the local date changes).

#include "app/ui/salary/SalaryReportSource.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "engine/tween/TweenHandle.h"
#include "salary/CalcurateSalaryPeriodType.h"
#include "salary/CalcurateSalaryResult.h"

#include <functional>
#include <vector>

namespace Talvorn::Engine {
class CanvasGroup;
class ScrollView;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class SegmentedControl;
}

namespace Marrowgate::CalculateSalary {

class BodyMainGroup;
class CalcurateSalaryPage;
class PaydayCell;
class SalaryYearChart;

class CalcurateSalary : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr const char* kObjectName = "CalcurateSalary";
    static constexpr const char* kCloseName = "SalaryClose";
    static constexpr const char* kSettingName = "SalarySetting";
    static constexpr const char* kPreviousName = "SalaryPrevious";
    static constexpr const char* kNextName = "SalaryNext";
    static constexpr const char* kSegmentName = "SalarySpan";
    static constexpr const char* kListName = "PaydayList";
    static constexpr const char* kTitleName = "SalaryTitle";

    using PeriodType = Data::CalcurateSalaryPeriodType;
    // Opens the office settings over the screen; the screen recomputes when `done` runs.
    using OpenSettings = std::function<void(std::function<void()> done)>;

    // Creates the screen over `parent` (filling it, `height` tall), set up for the month, in the salary
    // colours, and plays its opening. `source` empty: the live store.
    static CalcurateSalary& Show(Talvorn::Engine::ScreenObject& parent, float height, int initialYear,
                                 int initialMonth, std::function<void()> onEnd,
                                 SalaryReportSource::Function source = {});

    // The month calendar's pay button: the screen for the month after the page shown (a month's work is
    // paid the month after), over `parent`; without any office, the first-run office setup, which is not
    // built yet and says so. Null when the screen did not open.
    static CalcurateSalary* OpenFromCalendar(Talvorn::Engine::ScreenObject& parent, float height,
                                             int pageYear, int pageMonth);

    // Recomputes and redraws for that month (MONTHLY) or its year (ANNUAL); the month is kept either way.
    void Setup(int year, int month, PeriodType type);
    void OnClickPrevious();
    void OnClickNext();
    void OnChangeSegment(int index);
    void OnClickSetting();
    // Back to the normal colours, the closing animation, then onEnd and the screen goes.
    void Close();
    // The detail page of a result, over the screen.
    CalcurateSalaryPage& OpenDetail(const Data::CalcurateSalaryResult& result);

    OpenSettings onOpenSettings;

    int SetupYear() const { return m_SetupYear; }
    int SetupMonth() const { return m_SetupMonth; }
    PeriodType GetPeriodType() const { return m_PeriodType; }
    const std::vector<Data::CalcurateSalaryResult>& Results() const { return m_Results; }
    BodyMainGroup* GetBodyMainGroup() const { return m_BodyMainGroup; }
    SalaryYearChart* GetChart() const { return m_Chart; }
    const std::vector<PaydayCell*>& Cells() const { return m_Cells; }
    std::string Title() const;
    Talvorn::Ui::SegmentedControl* GetSegmentedControl() const { return m_SegmentedControl; }

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Build(float height);
    void Recompute();
    Data::SalaryReport Report(int year, int month, PeriodType type) const;
    void PlayShow();

    SalaryReportSource::Function m_Source;
    std::vector<Data::CalcurateSalaryResult> m_Results;
    int m_SetupYear = 0;
    int m_SetupMonth = 0;
    PeriodType m_PeriodType = PeriodType::MONTHLY;
    std::function<void()> m_OnEnd;
    float m_Height = 0.0f;
    bool m_Closing = false;
    // The local date the figures were computed on; a new date recomputes "until today".
    Data::DateTime m_ComputedToday;

    Talvorn::Engine::CanvasGroup* m_Group = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Ui::SegmentedControl* m_SegmentedControl = nullptr;
    BodyMainGroup* m_BodyMainGroup = nullptr;
    SalaryYearChart* m_Chart = nullptr;
    Talvorn::Engine::ScrollView* m_List = nullptr;
    Talvorn::Engine::ScreenObject* m_ListContent = nullptr;
    Talvorn::Engine::ScreenObject* m_Body = nullptr;
    std::vector<PaydayCell*> m_Cells;
    Talvorn::Engine::TweenHandle m_Tween;
};

} // namespace Marrowgate::CalculateSalary
