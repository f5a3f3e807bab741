/*
 * Edits one pay rule of an office in place: Setup builds the rows once, points the view at a rule
 * and fills the rows from it, and edits go straight into that rule, not into a copy. The wage, its
 * kind and the start date are written here; the other parts are written by panels that get a
 * reference to their record and call Refresh when they end. The callbacks share m_EditingTarget
 * and test it for null, because it is cleared once the rule has been deleted. A wage keypad still
 * open is confirmed through EndEdit before a panel opens or the wage kind changes.
 */
#include "app/ui/paysetting/EditSalarySettingView.h"

#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"
#include "app/ui/paysetting/CommutationAllowance.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/paysetting/HolidayNightSalaryPanel.h"
#include "app/ui/paysetting/HolidaySalaryPanel.h"
#include "app/ui/paysetting/NightSalaryPanel.h"
#include "app/ui/paysetting/OvertimePayPanel.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "salary/Office.h"
#include "salary/SalarySetting.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioButtonGroup.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
// Leaves one margin on each side of a content 1080 wide: a margin of 40 would give rows of 1000.
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kStep = Theme::EditorRowHeight + Theme::PayRowGap;
} // namespace

std::string EditSalarySettingView::GetTitle() {
    return PayTexts::Text("EDITING_SALARY_SETTING");
}

bool EditSalarySettingView::OnClickPop() {
    EndEdit();
    return true;
}

// The row gets its place from Add before Build runs, because Build takes the row's edges at that
// moment as the resting position of its slides. SetTitle comes last, as it needs the labels Build
// creates.
EditSalarySettingViewItem& EditSalarySettingView::AddRow(const char* name, const char* titleKey, float top) {
    auto& row = Ui::Build(Content()).Add<EditSalarySettingViewItem>(
        name, {kMargin, top, kWidth, Theme::EditorRowHeight});
    row.Build(kWidth, Theme::EditorRowHeight);
    row.SetTitle(PayTexts::Text(titleKey));
    return row;
}

void EditSalarySettingView::EnsureBuilt() {
    // m_Salary doubles as the mark that the children exist, so a later Setup with another rule
    // reuses them and their callbacks. That is why the callbacks read m_EditingTarget when they
    // run instead of capturing a rule.
    if (m_Salary != nullptr) {
        return;
    }
    auto build = Ui::Build(Content());
    float top = kMargin / 2;

    m_HourlyOrDaily =
        &build.Add<Ui::RadioButtonGroup>("HourlyOrDaily", {kMargin, top, kWidth, Theme::EditorRowHeight});
    auto choices = Ui::Build(*m_HourlyOrDaily);
    for (const auto& [id, key, index] : {std::tuple{HourlyRadioButtonID, "HOURLY_WAGE", 0},
                                         std::tuple{DailyRadioButtonID, "DAILY_WAGE", 1}}) {
        // Each choice gets half the width: index 0 starts at 0, index 1 at kWidth / 2. The label
        // begins one and a half insets plus the radio button's size into its half and ends at the
        // right edge of that half.
        const float left = kWidth / 2 * static_cast<float>(index);
        auto& radio = choices.Add<Ui::RadioButton>("Radio-" + std::to_string(id),
                                                   {left + Theme::PayRowInset,
                                                    (Theme::EditorRowHeight - Theme::PayChoiceSize) / 2,
                                                    Theme::PayChoiceSize, Theme::PayChoiceSize});
        radio.SetID(id);
        const float labelLeft = left + Theme::PayRowInset * 1.5f + Theme::PayChoiceSize;
        auto& label = choices.AddButton(
            "Choice-" + std::to_string(id),
            {labelLeft, 0, kWidth / 2 - (labelLeft - left), Theme::EditorRowHeight}, PayTexts::Text(key));
        label.SetBackgroundColor(Engine::Color::Clear());
        label.SetContentColor(Theme::TextPrimary);
        if (auto* text = label.Label()) {
            text->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
            text->SetEllipsis(true);
            text->SetWrap(false);
        }
        // Makes the text of a choice work like its radio button; a tap on the choice already
        // selected does nothing. The id is copied into the callback, which outlives the loop.
        label.onClick = [this, id = id] {
            if (m_HourlyOrDaily->SelectedID() != id) {
                m_HourlyOrDaily->Setup(id);
                OnChangeWageKind(id);
            }
        };
    }
    m_HourlyOrDaily->onValueChanged.AddListener([this](int id) { OnChangeWageKind(id); });
    top += kStep;

    m_Salary = &build.Add<PayAmountField>("Salary", {kMargin, top, kWidth, Theme::EditorRowHeight});
    m_Salary->Build(kWidth, Theme::EditorRowHeight);
    m_Salary->onValueChanged = [this](double value) {
        if (m_EditingTarget != nullptr) {
            m_EditingTarget->salary = value;
        }
    };
    top += kStep;

    m_Period = &AddRow("StartDate", "START", top);
    m_Period->onClick = [this] { OnClickStartDate(); };
    top += kStep;
    // Makes the click callback of a row that opens a panel. The wage keypad is confirmed first, so
    // its value is in the rule before the panel covers the view. The rule and its wage kind are
    // read at the click, not when the row is built, so the panel matches what is being edited
    // then; Refresh as the end callback brings the panel's changes into the rows.
    const auto openPanel = [this](auto show) {
        return [this, show] {
            if (m_EditingTarget != nullptr) {
                EndEdit();
                show(*m_EditingTarget, [this] { Refresh(); });
            }
        };
    };
    m_TransportationExpenses = &AddRow("TransportationExpenses", "COMMUTATION_ALLOWANCE", top);
    m_TransportationExpenses->onClick = openPanel([](Data::SalarySetting& rule, std::function<void()> end) {
        CommutationAllowance::Show(rule.transportationExpenses, std::move(end));
    });
    top += kStep;
    m_HolidaySalary = &AddRow("HolidaySalary", "HOLIDAY_WORK", top);
    m_HolidaySalary->onClick = openPanel([](Data::SalarySetting& rule, std::function<void()> end) {
        HolidaySalaryPanel::Show(rule.holidaySalary, rule.isHourlyWage, std::move(end));
    });
    top += kStep;
    // The delete button has two resting places. This one, for a daily wage, is where the first of
    // the three hourly rows starts, plus half a margin: kMargin + 5 * kStep from the top. With
    // those three rows shown it rests at kMargin + 8 * kStep.
    m_DeleteTopDaily = top + kMargin / 2;
    m_MidnightSalary = &AddRow("MidnightSalary", "MIDNIGHT_WORK", top);
    m_MidnightSalary->onClick = openPanel([](Data::SalarySetting& rule, std::function<void()> end) {
        NightSalaryPanel::Show(rule.midnightSalary, rule.isHourlyWage, std::move(end));
    });
    top += kStep;
    m_HolidayMidnightSalary = &AddRow("HolidayMidnightSalary", "HOLIDAY_MIDNIGHT_WORK", top);
    m_HolidayMidnightSalary->onClick = openPanel([](Data::SalarySetting& rule, std::function<void()> end) {
        HolidayNightSalaryPanel::Show(rule.holidayMidnightSalary, rule.isHourlyWage, std::move(end));
    });
    top += kStep;
    m_OvertimePay = &AddRow("OvertimePay", "OVERTIME_PAY", top);
    m_OvertimePay->onClick = openPanel([](Data::SalarySetting& rule, std::function<void()> end) {
        OvertimePayPanel::Show(rule.overtimePay, std::move(end));
    });
    top += kStep;
    m_DeleteTopHourly = top + kMargin / 2;

    m_DeleteSetting =
        &build.AddButton("DeleteSetting", {kMargin, m_DeleteTopHourly, kWidth, Theme::EditorRowHeight},
                         PayTexts::Text("DELETE"));
    m_DeleteSetting->SetCornerRadius(Theme::EditorRowRadius);
    m_DeleteSetting->SetBackgroundColor(Theme::GroupedBackground);
    m_DeleteSetting->SetContentColor(Theme::PayDeleteText);
    m_DeleteSetting->onClick = [this] { OnClickDelete(); };
}

// Keeps pointers to the rule and the office, so both must stay alive while the view edits them.
// The target and the flags are set before the rows are shown, because ShowRowsByWageKind and
// Refresh read them. The rows take their places without animation here; only a change of the wage
// kind slides them.
void EditSalarySettingView::Setup(Data::SalarySetting& rule, Data::Office& office, bool addNew,
                                  bool isDefault) {
    EnsureBuilt();
    m_EditingTarget = &rule;
    m_Office = &office;
    m_AddNewSetting = addNew;
    m_IsDefaultSetting = isDefault;
    m_HourlyOrDaily->Setup(rule.isHourlyWage ? HourlyRadioButtonID : DailyRadioButtonID);
    ShowRowsByWageKind(false);
    m_Period->SetEnabled(!isDefault);
    m_DeleteSetting->SetActive(!addNew && !isDefault);
    Refresh();
}

void EditSalarySettingView::OnChangeWageKind(int id) {
    if (m_EditingTarget == nullptr || (id != HourlyRadioButtonID && id != DailyRadioButtonID)) {
        return;
    }
    // Confirmed before ShowRowsByWageKind sets the field from the rule, which would otherwise
    // replace a typed wage not yet confirmed. The amount is not converted: 1200 per hour becomes
    // 1200 per day.
    EndEdit();
    m_EditingTarget->isHourlyWage = id == HourlyRadioButtonID;
    ShowRowsByWageKind(true);
}

// Needs a target, since it reads the rule without a null test; both callers make sure of it.
void EditSalarySettingView::ShowRowsByWageKind(bool animate) {
    const bool hourly = m_EditingTarget->isHourlyWage;
    for (EditSalarySettingViewItem* row : {m_MidnightSalary, m_HolidayMidnightSalary, m_OvertimePay}) {
        if (hourly) {
            row->SlideIn(animate);
        } else {
            row->SlideOut(animate);
        }
    }
    // The delete button follows the rows up and down, in step with their slide.
    const float target = hourly ? m_DeleteTopHourly : m_DeleteTopDaily;
    // The new move starts from m_DeleteTop, the place last set, so switching back in mid-slide
    // turns the button round without a jump. The old tween is stopped first, or both would place
    // the button at once.
    m_DeleteMove.Kill();
    if (animate) {
        m_DeleteMove = Engine::TweenRunner::Start(
            *m_DeleteSetting,
            Engine::Tween(m_DeleteTop, target, Theme::PayRowSlide.seconds, Theme::PayRowSlide.ease)
                .OnUpdate([this](float top) { PlaceDelete(top); }));
    } else {
        PlaceDelete(target);
    }
    m_Salary->SetTitle(PayTexts::WageKind(hourly));
    m_Salary->SetValue(m_EditingTarget->salary);
    Refresh();
}

void EditSalarySettingView::PlaceDelete(float top) {
    m_DeleteTop = top;
    m_DeleteSetting->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
}

// Rewrites the rows' values from the rule, including the three that are slid out under a daily
// wage. The wage field is left alone here; ShowRowsByWageKind sets it.
void EditSalarySettingView::Refresh() {
    if (m_EditingTarget == nullptr) {
        return;
    }
    const Data::SalarySetting& rule = *m_EditingTarget;
    m_Period->Setup(rule.GetStartDateString(), !m_IsDefaultSetting);
    const auto& transport = rule.transportationExpenses;
    m_TransportationExpenses->Setup(transport.isOn ? transport.GetItemTitleString() : PayTexts::Text("NONE"),
                                    transport.isOn);
    m_HolidaySalary->Setup(Data::SalarySetting::GetSalarySettingTitleString(
                               rule.holidaySalary.isOn, rule.isHourlyWage, rule.holidaySalary.salary),
                           rule.holidaySalary.isOn);
    m_MidnightSalary->Setup(Data::SalarySetting::GetSalarySettingTitleString(
                                rule.midnightSalary.isOn, rule.isHourlyWage, rule.midnightSalary.salary),
                            rule.midnightSalary.isOn);
    m_HolidayMidnightSalary->Setup(
        Data::SalarySetting::GetSalarySettingTitleString(rule.holidayMidnightSalary.isOn, rule.isHourlyWage,
                                                         rule.holidayMidnightSalary.salary),
        rule.holidayMidnightSalary.isOn);
    m_OvertimePay->Setup(rule.overtimePay.GetItemTitleString(), rule.overtimePay.isOn);
}

void EditSalarySettingView::EndEdit() {
    // The field does not exist until the first Setup, so an earlier call does nothing.
    if (m_Salary != nullptr) {
        m_Salary->EndEdit();
    }
}

void EditSalarySettingView::OnClickStartDate() {
    if (m_EditingTarget == nullptr || m_IsDefaultSetting) {
        return;
    }
    EndEdit();
    EventEditor::SelectDateByCalendarPanel::Show(PayTexts::Text("START"), m_EditingTarget->startDate,
                                                 [this](Data::Date date) {
                                                     // The answer comes through a callback, so the target
                                                     // is tested again. A date that is not set leaves the
                                                     // old start date in place.
                                                     if (date.isNotSet() || m_EditingTarget == nullptr) {
                                                         return;
                                                     }
                                                     m_EditingTarget->startDate = date;
                                                     Refresh();
                                                 });
}

void EditSalarySettingView::OnClickDelete() {
    if (m_EditingTarget == nullptr || m_AddNewSetting || m_IsDefaultSetting) {
        return;
    }
    auto dialogs = Dialog::DialogWrapper::Current();
    if (!dialogs) {
        return;
    }
    dialogs->ShowDeleteSetting([this] {
        // The rule is tested again when the dialog is confirmed, not just when it opens. If the
        // office refuses the deletion, the view stays open on the same rule.
        if (m_EditingTarget == nullptr || !m_Office->DeleteSalarySetting(*m_EditingTarget)) {
            return;
        }
        // Cleared before anything else runs, so that a late keypad value or a Refresh finds no
        // rule instead of writing to a deleted one.
        m_EditingTarget = nullptr;
        // The handler must leave this view alive, because the header is still looked up through it
        // afterwards.
        if (onDeleted) {
            onDeleted();
        }
        if (auto* header = navigationHeader()) {
            header->Pop();
        }
    });
}

} // namespace Marrowgate::PaySetting
