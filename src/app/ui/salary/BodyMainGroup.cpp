/*
 * Builds the summary card as a small table with a label column and two right-aligned figure
 * columns, until today and prospective. Setup sums the results once through Summarize, keeps the
 * summary and fills the rows from its formatted strings, storing the figure labels in members. It
 * also lays two tutorial hint areas over the salary row, which ShowTutorialHints later shows one
 * after the other.
 */
#include "app/ui/salary/BodyMainGroup.h"

#include "app/ui/salary/SalaryText.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <string>

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;
namespace Engine = Talvorn::Engine;

namespace {
std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}
int RowCount(BodyMainGroup::LayoutType layout) {
    // Must equal the number of row() calls Setup makes for the layout: salary, hours and days,
    // plus the salary without transportation in the annual one. Otherwise the card's height no
    // longer fits its rows.
    return layout == BodyMainGroup::LayoutType::JapaneseAnnual ? 4 : 3;
}
} // namespace

float BodyMainGroup::Height(LayoutType layout) {
    // Setup gives the card this same height, so a caller can reserve the space beforehand. The
    // half margin is free space below the last row.
    return Theme::SalarySummaryHeadHeight +
           static_cast<float>(RowCount(layout)) * Theme::SalarySummaryRowHeight + Theme::SalaryMargin / 2.0f;
}

Data::SalarySummary BodyMainGroup::Summarize(const std::vector<Data::CalcurateSalaryResult>& results,
                                             Data::DateTime untilTodayDateTime) {
    return Data::SalarySummary::Create(results, untilTodayDateTime);
}

void BodyMainGroup::Setup(const std::vector<Data::CalcurateSalaryResult>& results,
                          Data::DateTime untilTodayDateTime, LayoutType layout, float width) {
    m_Layout = layout;
    m_Summary = Summarize(results, untilTodayDateTime);
    auto& card = Talvorn::Ui::Build(*this).Add<Engine::Image>("Card", {0.0f, 0.0f, width, Height(layout)});
    card.SetColor(Theme::SalaryCardFill);
    card.SetCornerRadius(Theme::CardRadius);

    const float pad = Theme::SalaryMargin;
    const float label = Theme::SalaryLabelWidth;
    // The figure columns share what the padding and the label column leave. With a width of 1000,
    // padding of 40 and labels of 300, each gets (1000 - 80 - 300) / 2 = 310; they start at 340
    // and 650, and the second ends at 960, one padding from the edge.
    const float column = (width - 2.0f * pad - label) / 2.0f;
    const float x1 = pad + label;
    const float x2 = x1 + column;
    SalaryText::Add(card, "HeadUntilToday", {x1, 0.0f, column, Theme::SalarySummaryHeadHeight},
                    Text("UNTIL_TODAY"), Theme::SalaryHead, SalaryText::Align::Right, Theme::TextSecondary);
    SalaryText::Add(card, "HeadProspective", {x2, 0.0f, column, Theme::SalarySummaryHeadHeight},
                    Text("PROSPECTIVE"), Theme::SalaryHead, SalaryText::Align::Right, Theme::TextSecondary);

    float y = Theme::SalarySummaryHeadHeight;
    const float h = Theme::SalarySummaryRowHeight;
    // Adds one table row at y and moves y below it, so the order of the calls is the order on the
    // card. The label pointers are taken by reference because the call fills in the members passed
    // to it.
    auto row = [&](const std::string& name, std::string_view key, const std::string& today,
                   const std::string& prospective, Engine::TextLabel*& todayLabel,
                   Engine::TextLabel*& prospectiveLabel) {
        SalaryText::Add(card, name + "Title", {pad, y, label, h}, Text(key), Theme::SalaryLabel,
                        SalaryText::Align::Left, Theme::TextSecondary);
        // A gap keeps the two figures apart however large they are.
        todayLabel = &SalaryText::Add(card, name + "Today", {x1, y, column - Theme::SalaryCellGap, h}, today,
                                      Theme::SalaryValue, SalaryText::Align::Right);
        prospectiveLabel = &SalaryText::Add(card, name + "Prospective", {x2, y, column, h}, prospective,
                                            Theme::SalaryValue, SalaryText::Align::Right);
        y += h;
    };
    // Remembered before row() moves y on, because the hint areas below must lie on the salary row.
    const float salaryY = y;
    // In these getters true gives the until-today figure and false the prospective one, in the
    // order row() takes them.
    row("Salary", "SALARY", m_Summary.GetSalaryString(true), m_Summary.GetSalaryString(false), m_SalaryToday,
        m_SalaryProspective);
    // In the standard layout this row is left out and its two label members stay null after a
    // first Setup, so check them before use.
    if (layout == LayoutType::JapaneseAnnual) {
        row("SalaryWithoutTransportation", "SALARY_WITHOUT_TRANSPORTATION",
            m_Summary.GetSalaryWithoutTransportationString(true),
            m_Summary.GetSalaryWithoutTransportationString(false), m_SalaryWithoutTransportationToday,
            m_SalaryWithoutTransportationProspective);
    }
    row("Hours", "WORKING_HOURS", m_Summary.GetWorkingTimesString(true),
        m_Summary.GetWorkingTimesString(false), m_HoursToday, m_HoursProspective);
    row("Days", "WORKING_DAYS", m_Summary.GetWorkingDaysString(true), m_Summary.GetWorkingDaysString(false),
        m_DaysToday, m_DaysProspective);

    // Covers the full column, including the gap that the figure's own label leaves free.
    m_TutorialHintLocationSalaryUntilToday = &Talvorn::Ui::Build(card).Add<Tutorial::TutorialHintLocation>(
        "HintSalaryUntilToday", {x1, salaryY, column, h});
    m_TutorialHintLocationSalaryUntilToday->m_HintType = Data::TutorialHintType::SALARY_UNTIL_TODAY;
    m_TutorialHintLocationSalaryProspective = &Talvorn::Ui::Build(card).Add<Tutorial::TutorialHintLocation>(
        "HintSalaryProspective", {x2, salaryY, column, h});
    m_TutorialHintLocationSalaryProspective->m_HintType = Data::TutorialHintType::SALARY_PROSPECTIVE;
}

void BodyMainGroup::ShowTutorialHints() {
    // Before Setup there are no hint areas, so the call does nothing.
    if (m_TutorialHintLocationSalaryUntilToday == nullptr) {
        return;
    }
    // This may run long after the method has returned, when the first hint is closed. The card may
    // be gone by then, so it holds a Ref and looks the object up at that moment; a plain pointer
    // could dangle.
    const auto prospective =
        [ref = Engine::Ref<Tutorial::TutorialHintLocation>::From(m_TutorialHintLocationSalaryProspective)] {
            if (Tutorial::TutorialHintLocation* live = ref.Get()) {
                live->ShowHint();
            }
        };
    // Seen before (a later version added the second hint): the second one alone.
    if (!m_TutorialHintLocationSalaryUntilToday->ShowHint(prospective)) {
        prospective();
    }
}

} // namespace Marrowgate::CalculateSalary
