/*
 * Groups results into one series of twelve monthly sums per office, then draws them as stacked
 * bars on a card. The tallest month's total sets the scale, so it has to be known before any bar
 * is placed. An office's position in m_Series gives both its stacking order and its colour, which
 * ties bars to legend. Setup adds a new card without removing an earlier one, so it is meant to
 * run once per chart object.
 */
#include "app/ui/salary/SalaryYearChart.h"

#include "app/ui/salary/SalaryText.h"
#include "engine/render/Image.h"
#include "salary/CalculateSalaryUtil.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::CalculateSalary {

using Talvorn::Ui::Theme;
namespace Engine = Talvorn::Engine;

// Offices are told apart by name alone, so results with the same name share a series, and several
// paydays in one month add up.
std::vector<SalaryYearChart::Series>
SalaryYearChart::CreateSeries(const std::vector<Data::CalcurateSalaryResult>& results) {
    std::vector<Series> series;
    for (const auto& result : results) {
        auto it = std::find_if(series.begin(), series.end(),
                               [&](const Series& s) { return s.officeName == result.m_OfficeName; });
        if (it == series.end()) {
            series.push_back(Series{result.m_OfficeName, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = series.end() - 1;
        }
        // A month outside 1 to 12 would index past the array; its pay is left out, though the
        // office still gets a series and a legend entry.
        if (result.m_Month >= 1 && result.m_Month <= 12) {
            it->months[static_cast<std::size_t>(result.m_Month - 1)] += result.m_SalaryProspective;
        }
    }
    return series;
}

void SalaryYearChart::Setup(const std::vector<Data::CalcurateSalaryResult>& results, float width,
                            float height) {
    m_Series = CreateSeries(results);
    auto& card = Talvorn::Ui::Build(*this).Add<Engine::Image>("Card", {0.0f, 0.0f, width, height});
    card.SetColor(Theme::SalaryCardFill);
    card.SetCornerRadius(Theme::CardRadius);

    // The scale comes from the month's sum over all offices, not from a single office: 300 and 100
    // in May and 200 in June give 400.
    double largest = 0.0;
    for (std::size_t m = 0; m < 12; ++m) {
        double total = 0.0;
        for (const auto& s : m_Series) {
            total += s.months[m];
        }
        largest = std::max(largest, total);
    }

    const float pad = Theme::SalaryMargin;
    const float text = Theme::SalaryChartText.size * 1.6f;
    // Without offices there is no legend, and the plot gains its height.
    const float legend = m_Series.empty() ? 0.0f : Theme::SalaryChartLegendHeight;
    const float plotTop = pad / 2.0f + text;
    const float plotBottom = height - pad / 2.0f - text - legend;
    // Kept at 1 or more so that a very low card can't give bars a negative height.
    const float plotHeight = std::max(plotBottom - plotTop, 1.0f);
    // A width of 332 with margins of 16 leaves 300, so each month gets a slot of 25 and its bar is
    // centred in it.
    const float slot = (width - 2.0f * pad) / 12.0f;
    const float bar = slot * Theme::SalaryChartBarShare;

    SalaryText::Add(card, "Largest", {pad, pad / 2.0f, width - 2.0f * pad, text},
                    Data::CalculateSalaryUtil::GetLocalizedAmountString(largest), Theme::SalaryChartText,
                    SalaryText::Align::Left, Theme::TextSecondary);
    auto& baseline = Talvorn::Ui::Build(card).Add<Engine::Image>(
        "Baseline", {pad, plotBottom, width - 2.0f * pad, Theme::SeparatorLine});
    baseline.SetColor(Theme::Hairline);

    for (std::size_t m = 0; m < 12; ++m) {
        const float x = pad + slot * static_cast<float>(m) + (slot - bar) / 2.0f;
        // Each month starts again at the baseline, and y moves up to the top of the last piece
        // drawn.
        float y = plotBottom;
        for (std::size_t o = 0; o < m_Series.size(); ++o) {
            const double value = m_Series[o].months[m];
            // Skips empty pieces and also guards the division below when no month has pay; the
            // baseline and month numbers are still drawn.
            if (value <= 0.0 || largest <= 0.0) {
                continue;
            }
            // With a largest total of 400 and a plot 100 high, 300 becomes 75 and 100 becomes 25,
            // so that month fills the plot.
            const float h = static_cast<float>(value / largest) * plotHeight;
            auto& piece = Talvorn::Ui::Build(card).Add<Engine::Image>(
                "Bar-" + std::to_string(m + 1) + "-" + std::to_string(o), {x, y - h, bar, h});
            // Colours repeat once there are more offices than colours; the legend uses the same
            // index rule and must keep doing so.
            piece.SetColor(Theme::SalaryChartOfficeColors[o % Theme::SalaryChartOfficeColors.size()]);
            piece.SetRaycastTarget(false);
            y -= h;
        }
        SalaryText::Add(card, "Month-" + std::to_string(m + 1),
                        {pad + slot * static_cast<float>(m), plotBottom, slot, text}, std::to_string(m + 1),
                        Theme::SalaryChartText, SalaryText::Align::Center, Theme::TextSecondary);
    }

    // The legend: a colour chip and the office's name, the offices sharing the width.
    if (!m_Series.empty()) {
        const float each = (width - 2.0f * pad) / static_cast<float>(m_Series.size());
        const float top = height - pad / 2.0f - legend;
        const float chip = Theme::SalaryChartText.size * 0.8f;
        for (std::size_t o = 0; o < m_Series.size(); ++o) {
            const float x = pad + each * static_cast<float>(o);
            auto& swatch = Talvorn::Ui::Build(card).Add<Engine::Image>(
                "Legend-" + std::to_string(o), {x, top + (legend - chip) / 2.0f, chip, chip});
            swatch.SetColor(Theme::SalaryChartOfficeColors[o % Theme::SalaryChartOfficeColors.size()]);
            swatch.SetCornerRadius(Theme::SalaryChartBarRadius / 2.0f);
            // The name starts 1.4 chips into its share and is 1.6 chips narrower than it, which
            // leaves 0.2 of a chip before the next swatch.
            SalaryText::Add(card, "LegendName-" + std::to_string(o),
                            {x + chip * 1.4f, top, each - chip * 1.6f, legend}, m_Series[o].officeName,
                            Theme::SalaryChartText);
        }
    }
}

} // namespace Marrowgate::CalculateSalary
