/*
 * Lets the user choose pay settings on one or two text wheels in a sheet. Each Show function adds
 * a panel, turns the current value into start rows and gives Open the column texts together with a
 * callback that turns rows back into a value. Open builds the sheet and its wheels; Close reads
 * the selected rows and reports them. Only row numbers pass between wheels and values, so the
 * order of the texts in a column and the conversions on both sides have to change together.
 */
#include "app/ui/office/OfficeWheelPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "calendar/CalendarConstant.h"
#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/picker/PickerLabelItem.h"
#include "ui/picker/PickerView.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kWheelHeight = 5 * Theme::PickerRowHeight;

std::string Text(const char* key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

// A wheel row showing one text of its column.
class TextRowItem : public Ui::PickerLabelItem {
public:
    // Only the pointer is kept, so the column has to outlive the item and stay where it is.
    explicit TextRowItem(const std::vector<std::string>* rows) : m_Rows(rows) {}
    void SetItemContents(Ui::PickerView& /*picker*/, int itemIndex) override {
        // An index outside the column shows an empty row instead of reading past the texts.
        const bool inside = itemIndex >= 0 && static_cast<std::size_t>(itemIndex) < m_Rows->size();
        SetText(inside ? (*m_Rows)[static_cast<std::size_t>(itemIndex)] : std::string());
    }

private:
    const std::vector<std::string>* m_Rows;
};

// Lets the callbacks and the start-up scroll work with a list that has fewer entries than
// expected.
int RowOr(const std::vector<int>& rows, std::size_t index, int fallback) {
    return index < rows.size() ? rows[index] : fallback;
}
} // namespace

// Row n stands for day n + 1: rows 0 to 30 are the days 1 to 31.
std::vector<std::string> OfficeWheelPanel::DayRows() {
    std::vector<std::string> rows;
    for (int day = 1; day <= 31; ++day) {
        rows.push_back(std::to_string(day));
    }
    // Row 31, which the day pickers take and report as day 32.
    rows.push_back(Text("END_OF_MONTH"));
    return rows;
}

// Follows the order of the month texts in ShowSemimonthlyClosingDate. A row other than 0 to 2
// counts as last month.
Data::MonthlyOffset OfficeWheelPanel::SemimonthlyOffsetOfRow(int row) {
    switch (row) {
    case 0:
        return Data::MonthlyOffset::MONTH_BEFORE_LAST;
    case 2:
        return Data::MonthlyOffset::THIS_MONTH;
    default:
        return Data::MonthlyOffset::LAST_MONTH;
    }
}

// Undoes SemimonthlyOffsetOfRow for rows 0 to 2; an offset without a case of its own opens on row
// 0.
int OfficeWheelPanel::SemimonthlyRowOfOffset(Data::MonthlyOffset offset) {
    switch (offset) {
    case Data::MonthlyOffset::THIS_MONTH:
        return 2;
    case Data::MonthlyOffset::LAST_MONTH:
        return 1;
    default:
        return 0;
    }
}

OfficeWheelPanel& OfficeWheelPanel::ShowPayCycles(Data::PaymentFrequency current,
                                                  std::function<void(Data::PaymentFrequency)> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<OfficeWheelPanel>("PayCyclesPickerPanel");
    panel.Open(Text("PAY_FREQ"),
               {{Text("PAY_FREQ_MONTHLY"), Text("PAY_FREQ_SEMIMONTHLY"), Text("PAY_FREQ_BIWEEKLY")}},
               {Data::PaymentFrequencyUtil::GetPickerIndex(current)},
               [onEnd = std::move(onEnd)](const std::vector<int>& rows) {
                   if (onEnd) {
                       onEnd(Data::PaymentFrequencyUtil::ConvertPickerIndex(RowOr(rows, 0, 0)));
                   }
               });
    return panel;
}

OfficeWheelPanel& OfficeWheelPanel::ShowPayday(int timing, int day, std::function<void(int, int)> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<OfficeWheelPanel>("PaydayPickerPanel");
    panel.Open(Text("PAYDAY"),
               {{Text("CURRENT_MONTH"), Text("NEXT_MONTH"), Text("2ND_FOLLOWING_MONTH")}, DayRows()},
               {std::clamp(timing, 0, 2), std::clamp(day, 1, 32) - 1},
               [onEnd = std::move(onEnd)](const std::vector<int>& rows) {
                   if (onEnd) {
                       onEnd(RowOr(rows, 0, 0), RowOr(rows, 1, 31) + 1);
                   }
               });
    return panel;
}

OfficeWheelPanel& OfficeWheelPanel::ShowClosingDate(const std::string& guide, int day,
                                                    std::function<void(int)> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<OfficeWheelPanel>("ClosingDatePickerPanel");
    // Day and row differ by one here as well: the 15th opens on row 14 and comes back as 15.
    panel.Open(guide, {DayRows()}, {std::clamp(day, 1, 32) - 1},
               [onEnd = std::move(onEnd)](const std::vector<int>& rows) {
                   if (onEnd) {
                       onEnd(RowOr(rows, 0, 31) + 1);
                   }
               });
    return panel;
}

OfficeWheelPanel& OfficeWheelPanel::ShowSemimonthlyClosingDate(
    const std::string& guide, const Data::CalcurateSalaryPeriod& period,
    std::function<void(Data::MonthlyOffset, Data::SemimonthlyPayPeriod)> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<OfficeWheelPanel>("SemimonthlyClosingDatePickerPanel");
    // Only a period from the 16th to the end of the month opens on the second half; anything else
    // opens on the first. The month wheel follows the start of the period, not its end.
    const bool secondHalf = period.startOffset().date() == 16 &&
                            period.endOffset().date() == Data::CalendarConstant::END_OF_MONTH;
    panel.Open(guide,
               {{Text("MONTH_BEFORE_LAST"), Text("LAST_MONTH"), Text("CURRENT_MONTH")},
                {Text("SEMIMONTHLY_FIRST_HALF"), Text("SEMIMONTHLY_SECOND_HALF")}},
               {SemimonthlyRowOfOffset(period.startOffset().monthlyOffset()), secondHalf ? 1 : 0},
               [onEnd = std::move(onEnd)](const std::vector<int>& rows) {
                   if (onEnd) {
                       // Rows 2 and 1, for example, report THIS_MONTH with FROM_16TH_TO_END.
                       onEnd(SemimonthlyOffsetOfRow(RowOr(rows, 0, 1)),
                             RowOr(rows, 1, 0) == 1 ? Data::SemimonthlyPayPeriod::FROM_16TH_TO_END
                                                    : Data::SemimonthlyPayPeriod::FROM_1ST_TO_15TH);
                   }
               });
    return panel;
}

void OfficeWheelPanel::Open(const std::string& guide, std::vector<std::vector<std::string>> columns,
                            std::vector<int> rows, OnEnd onEnd) {
    // Stored before the wheels are made, because their items point into this member.
    m_Columns = std::move(columns);
    m_OnEnd = std::move(onEnd);
    // The heights add up from the top: guide, wheels, button, with margins between them and below.
    const float wheelTop = kMargin / 2 + Theme::EditorGuideHeight;
    const float buttonTop = wheelTop + kWheelHeight + kMargin / 2;
    const float sheetHeight = buttonTop + Theme::BottomBarButtonHeight + kMargin;
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // The extra card radius runs past the edge the panel is anchored to and adds no room for the
    // contents.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, sheetHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Ui::Build(sheet);
    m_Guide = &build.AddLabel("Guide", {kMargin, kMargin / 2, kWidth, Theme::EditorGuideHeight}, guide,
                              Ui::TextStyle::RowSubtitle);
    m_Guide->SetWrap(true);
    m_Guide->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Guide->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Guide->SetColor(Theme::TextSecondary);
    // The wheels share the width equally. The lower limit of 1 avoids a division by zero when
    // there are no columns.
    const float columnWidth = kWidth / static_cast<float>(std::max<std::size_t>(m_Columns.size(), 1));
    for (std::size_t i = 0; i < m_Columns.size(); ++i) {
        auto& wheel = build.Add<Ui::PickerView>(
            "Wheel-" + std::to_string(i),
            {kMargin + columnWidth * static_cast<float>(i), wheelTop, columnWidth, kWheelHeight});
        // The factory is used after this call has returned, so it takes the address of the
        // member's column. Adding or removing columns later would leave it pointing at the wrong
        // place.
        const std::vector<std::string>* texts = &m_Columns[i];
        wheel.SetItemFactory([texts](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            return parent.AddChild<TextRowItem>("Item", texts);
        });
        wheel.SetItemCount(static_cast<int>(texts->size()));
        m_Wheels.push_back(&wheel);
    }
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight});
    ShowCommonUI();
    // The wheels are sized by this frame's layout pass; they turn after it.
    StartStep([this, rows = std::move(rows)]() -> Engine::Step {
        co_await Engine::EndOfFrame{};
        for (std::size_t i = 0; i < m_Wheels.size(); ++i) {
            const int count = m_Wheels[i]->ItemCount();
            // A missing start row counts as 0 and one past the end becomes the last. For an empty
            // wheel the upper limit is held at 0, since std::clamp needs a range that is not
            // reversed.
            m_Wheels[i]->ScrollToIndex(std::clamp(RowOr(rows, i, 0), 0, std::max(count - 1, 0)), true);
        }
    });
}

int OfficeWheelPanel::SelectedRow(std::size_t index) const {
    // An index without a wheel throws std::out_of_range.
    return m_Wheels.at(index)->SelectedItemIndex();
}

void OfficeWheelPanel::Close() {
    // A second call while the panel is hiding must not report again.
    if (IsHiding()) {
        return;
    }
    // The rows are read before hiding starts, in wheel order, which is the order the callbacks
    // expect.
    std::vector<int> rows;
    for (std::size_t i = 0; i < m_Wheels.size(); ++i) {
        rows.push_back(SelectedRow(i));
    }
    Hide();
    // The callback is taken out of the member before it runs, so it can be called once at most,
    // even if it leads back here. The explicit null is needed because a moved-from std::function
    // may still hold something.
    if (auto onEnd = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        onEnd(rows);
    }
}

bool OfficeWheelPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return ModalViewBase::OnKeyDown(key);
    }
    // Return accepts the rows as they stand, just as Close does for any other caller.
    if (key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    // Up and Down turn the first wheel, with Alt the second.
    const int step = key.key == Engine::Key::Up ? -1 : key.key == Engine::Key::Down ? 1 : 0;
    if (step != 0 && !m_Wheels.empty()) {
        // With a single wheel Alt makes no difference.
        Ui::PickerView& wheel = *m_Wheels[key.alt && m_Wheels.size() > 1 ? 1 : 0];
        wheel.ScrollToIndex(
            std::clamp(wheel.SelectedItemIndex() + step, 0, std::max(wheel.ItemCount() - 1, 0)), false);
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::OfficeSetting
