/*
 * Lists an office's pay cycle and dated pay rules as clickable rows and edits the office in place.
 * Setup stores the office and builds the rows; a click opens a picker, whose callback writes the
 * result into the office and calls Changed, which rebuilds the rows and then tells the opener.
 * Picker callbacks hold a Ref to this object and look the setting up again, because the object may
 * be gone or the frequency different by then. The office is held by plain pointer and must outlive
 * this object.
 */
#include "app/ui/office/PayCycleContent.h"

#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"
#include "app/ui/office/OfficeWheelPanel.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "localization/LocalizeManager.h"
#include "platform/TextSource.h"
#include "salary/BiWeeklySalarySetting.h"
#include "salary/MonthlySalarySetting.h"
#include "salary/Office.h"
#include "salary/SalarySetting.h"
#include "salary/SemiMonthlySalarySetting.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/frame/ViewBase.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using PaySetting::EditSalarySettingViewItem;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
// Distance from the top of one row to the top of the next, gap included.
constexpr float kStep = Theme::EditorRowHeight + Theme::PayRowGap;

std::string Text(const char* key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

// "Payday 1": the key's text, a blank and the number.
std::string Numbered(const char* key, int number) {
    return fmt::format("{0} {1}", Text(key), number);
}

std::string LocaleDate(const Data::Date& date) {
    return Talvorn::Platform::TextSource::GetDateString(date.year(), date.month(), date.day(), "yyyyMMMd");
}
} // namespace

// Can be called again with another office: existing rows are reused, and their click handlers read
// m_EditTarget at the time of the click.
void PayCycleContent::Setup(Ui::ViewBase& parentView, Data::Office& office,
                            std::function<void()> onValueChanged) {
    m_ParentView = Engine::Ref<Ui::ViewBase>::From(parentView);
    m_EditTarget = &office;
    m_OnValueChanged = std::move(onValueChanged);
    Rebuild();
}

// Hands out the row of that name, creating it on first use, and moves top down by one step for the
// next caller. The order of the calls is therefore the order on screen.
EditSalarySettingViewItem& PayCycleContent::Row(const std::string& name, float& top) {
    // The lookup inserts a null entry for a new name, and as row is a reference into the map, the
    // assignment below fills that entry.
    EditSalarySettingViewItem*& row = m_Rows[name];
    if (row == nullptr) {
        row = &Ui::Build(*this).Add<EditSalarySettingViewItem>(
            name, {kMargin, top, kWidth, Theme::EditorRowHeight});
        row->Build(kWidth, Theme::EditorRowHeight);
    }
    // Needed for reused rows, since Rebuild switches every known row off first.
    row->SetActive(true);
    m_Shown.push_back(row);
    // A reused row may have to move: "SalarySetting-0" is the fourth row under a monthly cycle but
    // the sixth under a twice-monthly one, two steps lower.
    row->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
    top += kStep;
    return *row;
}

// Relies on the rules being sorted by start date. With three rules, the later two starting on 1
// April and 1 July, the titles cover "up to 31 March", "from 1 April" and "from 1 July"; the first
// rule's own start date is not shown.
std::vector<std::string> PayCycleContent::SalarySettingTitlesOf(Data::Office& office) {
    auto& rules = office.GetSortedSalarySettings();
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) {
            titles.push_back(LocaleDate(rules[i].startDate) + " 〜");
        } else if (rules.size() == 1) {
            titles.push_back(Text("ALL_PERIOD"));
        } else {
            // The first rule is in force up to the day before the next one starts.
            titles.push_back("〜 " + LocaleDate(rules[1].startDate.AddDays(-1)));
        }
    }
    return titles;
}

void PayCycleContent::Rebuild() {
    if (m_EditTarget == nullptr) {
        return;
    }
    // Rows are hidden, not destroyed, so those the new cycle doesn't ask for again stay out of
    // sight and can come back after another change of frequency.
    for (auto& [name, row] : m_Rows) {
        row->SetActive(false);
    }
    m_Shown.clear();
    m_PaydayItems.clear();
    m_ClosingDateItems.clear();
    m_SalarySettingItems.clear();
    Data::Office& office = *m_EditTarget;
    float top = 0.0f;

    m_PayCycleItem = &Row("PayFreq", top);
    m_PayCycleItem->SetTitle(Text("PAY_FREQ"));
    m_PayCycleItem->Setup(office.GetPayCyclesString(), true);
    m_PayCycleItem->onClick = [this] { OnClickPayFreq(); };

    // The twice-monthly cycle has its own row names; the other cycles share "Payday" and
    // "ClosingDate".
    if (Data::SemiMonthlySalarySetting* semi = office.GetSemiMonthlySalarySetting()) {
        // The setting counts its paydays and periods from 0, while row names and titles count from
        // 1: i = 0 gives "Payday-1".
        for (int i = 0; i < 2; ++i) {
            auto& payday = Row(fmt::format("Payday-{}", i + 1), top);
            payday.SetTitle(Numbered("PAYDAY", i + 1));
            payday.Setup(semi->GetPaydayString(i), true);
            payday.onClick = [this, i] { OnClickSemimonthlyPayday(i); };
            m_PaydayItems.push_back(&payday);
            auto& closing = Row(fmt::format("ClosingDate-{}", i + 1), top);
            closing.SetTitle(Numbered("CLOSING_DATE", i + 1));
            closing.Setup(semi->GetClosingDateString(i), true);
            closing.onClick = [this, i] { OnClickSemimonthlyClosingDate(i); };
            m_ClosingDateItems.push_back(&closing);
        }
    } else if (office.GetSalarySettingByPaymentFreq() != nullptr) {
        // Monthly and two-weekly cycles reuse the same two rows, so their click handlers are set
        // anew on each rebuild with the kind of cycle found now.
        const bool biWeekly = office.GetBiWeeklySalarySetting() != nullptr;
        auto& payday = Row("Payday", top);
        payday.SetTitle(Text("PAYDAY"));
        payday.Setup(office.GetPaydayString(), true);
        payday.onClick = [this, biWeekly] { biWeekly ? OnClickBiWeeklyPayday() : OnClickMonthlyPayday(); };
        m_PaydayItems.push_back(&payday);
        auto& closing = Row("ClosingDate", top);
        closing.SetTitle(Text("CLOSING_DATE"));
        closing.Setup(office.GetClosingDateString(), true);
        closing.onClick = [this, biWeekly] {
            biWeekly ? OnClickBiWeeklyClosingDate() : OnClickMonthlyClosingDate();
        };
        m_ClosingDateItems.push_back(&closing);
    }
    // Comes on top of the gap Row has already added after the last row.
    top += kMargin / 2; // the group margin

    // Titles and rules come from the same sorted list, so one index serves both.
    const std::vector<std::string> titles = SalarySettingTitlesOf(office);
    auto& rules = office.GetSortedSalarySettings();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        auto& row = Row("SalarySetting-" + std::to_string(i), top);
        row.SetTitle(titles[i]);
        row.Setup(rules[i].GetSalaryString(), true);
        // The captured index is a position in the sorted list, right only until the rules change;
        // the rebuild that follows a change sets it again.
        row.onClick = [this, i] { OpenSalarySetting(i, false); };
        m_SalarySettingItems.push_back(&row);
    }
    // The button is kept outside m_Rows, so the hiding loop above leaves it alone and Rows()
    // doesn't report it.
    if (m_AddSalarySetting == nullptr) {
        m_AddSalarySetting =
            &Ui::Build(*this).AddButton("AddSalarySetting", {kMargin, top, kWidth, Theme::EditorRowHeight},
                                        Text("ADD_NEW_SALARY_SETTING"));
        m_AddSalarySetting->SetCornerRadius(Theme::EditorRowRadius);
        m_AddSalarySetting->SetBackgroundColor(Theme::GroupedBackground);
        m_AddSalarySetting->SetContentColor(Theme::Accent);
        m_AddSalarySetting->onClick = [this] { AddSalarySetting(); };
    }
    // Placed on every rebuild, as the number of rows above it varies.
    m_AddSalarySetting->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
    top += kStep;
    m_Height = top;
    // Stretches this object to its rows from a fixed offsetMin. A monthly cycle with one rule has
    // five steps (frequency, payday, closing day, rule, button) plus half a margin; the last
    // step's gap is included.
    Layout().offsetMax.y = Layout().offsetMin.y + m_Height;
}

std::vector<std::pair<std::string, std::string>> PayCycleContent::Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto* row : m_Shown) {
        rows.emplace_back(row->TitleText(), row->ValueText());
    }
    return rows;
}

std::vector<std::string> PayCycleContent::SalarySettingTitles() const {
    std::vector<std::string> titles;
    for (const auto* row : m_SalarySettingItems) {
        titles.push_back(row->TitleText());
    }
    return titles;
}

// Rebuilds first, so the opener's callback already sees the new rows and Height().
void PayCycleContent::Changed() {
    Rebuild();
    if (m_OnValueChanged) {
        m_OnValueChanged();
    }
}

// Handlers can use m_EditTarget unchecked, because rows are only created once Rebuild has found an
// office.
void PayCycleContent::OnClickPayFreq() {
    OfficeWheelPanel::ShowPayCycles(
        m_EditTarget->paymentFrequency(),
        [ref = Engine::Ref<PayCycleContent>::From(*this)](Data::PaymentFrequency freq) {
            if (PayCycleContent* live = ref.Get()) {
                live->m_EditTarget->SetPaymentFrequency(freq);
                live->Changed();
            }
        });
}

void PayCycleContent::OnClickMonthlyPayday() {
    Data::MonthlySalarySetting* monthly = m_EditTarget->GetMonthlySalarySetting();
    if (monthly == nullptr) {
        return;
    }
    OfficeWheelPanel::ShowPayday(monthly->paydayTiming(), monthly->paydayDate(),
                                 [ref = Engine::Ref<PayCycleContent>::From(*this)](int timing, int day) {
                                     PayCycleContent* live = ref.Get();
                                     if (live == nullptr) {
                                         return;
                                     }
                                     // Looked up again rather than captured, so nothing is written
                                     // if the office has no monthly setting when the picker
                                     // closes.
                                     if (auto* setting = live->m_EditTarget->GetMonthlySalarySetting()) {
                                         // Month and day are both set before Changed, so no
                                         // rebuild shows a new month with the old day.
                                         setting->SetPaydayTiming(timing);
                                         setting->SetPaydayDate(day);
                                         live->Changed();
                                     }
                                 });
}

void PayCycleContent::OnClickMonthlyClosingDate() {
    Data::MonthlySalarySetting* monthly = m_EditTarget->GetMonthlySalarySetting();
    if (monthly == nullptr) {
        return;
    }
    OfficeWheelPanel::ShowClosingDate(Text("CLOSING_DATE"), monthly->closingDate(),
                                      [ref = Engine::Ref<PayCycleContent>::From(*this)](int day) {
                                          PayCycleContent* live = ref.Get();
                                          if (live == nullptr) {
                                              return;
                                          }
                                          if (auto* setting = live->m_EditTarget->GetMonthlySalarySetting()) {
                                              setting->SetClosingDate(day);
                                              live->Changed();
                                          }
                                      });
}

void PayCycleContent::OnClickSemimonthlyPayday(int index) {
    Data::SemiMonthlySalarySetting* semi = m_EditTarget->GetSemiMonthlySalarySetting();
    if (semi == nullptr) {
        return;
    }
    // The day picker serves paydays as well; only the guide text tells them apart, for example
    // "PAYDAY" text plus 1 for index 0.
    OfficeWheelPanel::ShowClosingDate(Numbered("PAYDAY", index + 1), semi->GetPayday(index),
                                      [ref = Engine::Ref<PayCycleContent>::From(*this), index](int day) {
                                          PayCycleContent* live = ref.Get();
                                          if (live == nullptr) {
                                              return;
                                          }
                                          if (auto* setting =
                                                  live->m_EditTarget->GetSemiMonthlySalarySetting()) {
                                              setting->SetPayday(index, day);
                                              live->Changed();
                                          }
                                      });
}

void PayCycleContent::OnClickSemimonthlyClosingDate(int index) {
    Data::SemiMonthlySalarySetting* semi = m_EditTarget->GetSemiMonthlySalarySetting();
    // Null if either the setting or its period at this index is absent, so one check covers both.
    const Data::CalcurateSalaryPeriod* period =
        semi != nullptr ? semi->GetCalcurateSalaryPeriod(index) : nullptr;
    if (period == nullptr) {
        return;
    }
    OfficeWheelPanel::ShowSemimonthlyClosingDate(
        Numbered("CLOSING_DATE", index + 1), *period,
        [ref = Engine::Ref<PayCycleContent>::From(*this), index](Data::MonthlyOffset offset,
                                                                 Data::SemimonthlyPayPeriod half) {
            PayCycleContent* live = ref.Get();
            if (live == nullptr) {
                return;
            }
            auto* setting = live->m_EditTarget->GetSemiMonthlySalarySetting();
            if (auto* changed = setting != nullptr ? setting->GetCalcurateSalaryPeriod(index) : nullptr) {
                changed->SetupForSemimonthly(offset, half);
                live->Changed();
            }
        });
}

void PayCycleContent::OnClickBiWeeklyPayday() {
    Data::BiWeeklySalarySetting* biWeekly = m_EditTarget->GetBiWeeklySalarySetting();
    if (biWeekly == nullptr) {
        return;
    }
    // A two-weekly payday is picked as a full calendar date, not as a day of the month.
    EventEditor::SelectDateByCalendarPanel::Show(
        Text("PAYDAY"), biWeekly->paydaySample(),
        [ref = Engine::Ref<PayCycleContent>::From(*this)](Data::Date date) {
            PayCycleContent* live = ref.Get();
            // An unset date leaves the office as it was and triggers no rebuild.
            if (live == nullptr || date.isNotSet()) {
                return;
            }
            if (auto* setting = live->m_EditTarget->GetBiWeeklySalarySetting()) {
                setting->SetPaydaySample(date);
                live->Changed();
            }
        });
}

void PayCycleContent::OnClickBiWeeklyClosingDate() {
    Data::BiWeeklySalarySetting* biWeekly = m_EditTarget->GetBiWeeklySalarySetting();
    if (biWeekly == nullptr) {
        return;
    }
    // Days up to the latest closing day the pay cycle allows (the payday itself) can be picked.
    EventEditor::SelectDateByCalendarPanel::Option option;
    // The limit is the first day that can't be picked, hence one day past the latest: with a
    // latest closing day of the 14th it is the 15th.
    option.disableAfter = biWeekly->GetLatestClosingDate().AddDays(1);
    option.AddLabel(biWeekly->paydaySample(), EventEditor::NamePlate::PAYDAY);
    EventEditor::SelectDateByCalendarPanel::Show(
        Text("CLOSING_DATE"), biWeekly->GetClosingDate(),
        [ref = Engine::Ref<PayCycleContent>::From(*this)](Data::Date date) {
            PayCycleContent* live = ref.Get();
            if (live == nullptr || date.isNotSet()) {
                return;
            }
            auto* setting = live->m_EditTarget->GetBiWeeklySalarySetting();
            // Checks the result against the setting's present limit. The comparison is strict, so
            // with the 14th as latest day the 14th is accepted and the 15th dropped.
            if (setting == nullptr ||
                EventEditor::SelectDateByCalendarPanel::DateLess()(setting->GetLatestClosingDate(), date)) {
                return;
            }
            setting->SetClosingDate(date);
            live->Changed();
        },
        option);
}

// Opens the editor for the rule at a position in the sorted list; addNew marks a rule that was
// just created.
void PayCycleContent::OpenSalarySetting(std::size_t index, bool addNew) {
    Ui::ViewBase* parent = m_ParentView.Get();
    Ui::NavigationHeader* header = parent != nullptr ? parent->navigationHeader() : nullptr;
    auto& rules = m_EditTarget->GetSortedSalarySettings();
    // Checked before the view is created, so a click during a running transition or with an
    // outdated index leaves no stray child behind.
    if (header == nullptr || index >= rules.size() || header->IsTransitioning()) {
        return;
    }
    auto& view = parent->Content().AddChild<PaySetting::EditSalarySettingView>("EditSalarySettingView");
    // The last argument tells the view that this is the earliest rule, the one in force from the
    // beginning.
    view.Setup(rules[index], *m_EditTarget, addNew, index == 0);
    header->Push(view);
}

void PayCycleContent::AddSalarySetting() {
    const Data::SalarySetting added = Data::SalarySetting::CreateNewSalarySetting();
    m_EditTarget->AddSalarySetting(added);
    // The office sorted its rules: find the new one again, the last equal one.
    auto& rules = m_EditTarget->GetSortedSalarySettings();
    // Fallback if no rule compares equal; the list can't be empty right after adding.
    std::size_t index = rules.size() - 1;
    // Counts down without wrapping the unsigned index: with three rules it visits 2, 1, 0 and
    // stops.
    for (std::size_t i = rules.size(); i-- > 0;) {
        if (rules[i].IsEqual(added)) {
            index = i;
            break;
        }
    }
    // The index was found before this call and is used after it, so the opener's callback must not
    // add, remove or reorder rules.
    Changed();
    OpenSalarySetting(index, true);
}

} // namespace Marrowgate::OfficeSetting
