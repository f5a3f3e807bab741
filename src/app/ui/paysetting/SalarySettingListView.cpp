/*
 * Keeps a column of rule rows in step with an office's sorted rules and opens one rule at a time
 * on the navigation header. Show hands the office to the panel, which calls Setup with its own
 * copy; Setup creates the buttons that Rebuild later moves, so it has to come first. Rebuild runs
 * after Setup, after an addition and whenever the view reappears. Rows and rules are matched by
 * index alone, so any change to the rules' order or number needs a Rebuild before the next tap.
 */
#include "app/ui/paysetting/SalarySettingListView.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/paysetting/PayTexts.h"
#include "app/ui/paysetting/SalarySettingListPanel.h"
#include "salary/Office.h"
#include "salary/SalarySetting.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::PaySetting {

namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kStep = Theme::EditorRowHeight + Theme::PayRowGap;
} // namespace

void SalarySettingListView::Show(Data::Office& office, std::function<void(bool saved)> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<SalarySettingListPanel>("SalarySettingListPanel");
    panel.Open(office, std::move(onEnd));
}

std::string SalarySettingListView::GetTitle() {
    return PayTexts::Text("SALARY_SETTING");
}

void SalarySettingListView::Setup(Data::Office& office) {
    m_Office = &office;
    auto build = Ui::Build(Content());
    // The zero top is provisional: Rebuild places both buttons under the last row.
    m_Add = &build.AddButton("AddSalarySetting", {kMargin, 0, kWidth, Theme::EditorRowHeight},
                             PayTexts::Text("ADD_NEW_SALARY_SETTING"));
    m_Add->SetCornerRadius(Theme::EditorRowRadius);
    m_Add->SetBackgroundColor(Theme::GroupedBackground);
    m_Add->SetContentColor(Theme::Accent);
    m_Add->onClick = [this] { AddNew(); };
    m_Save = &build.AddButton("SaveSalarySettings", {kMargin, 0, kWidth, Theme::EditorRowHeight},
                              PayTexts::Text("SAVE"));
    m_Save->SetCornerRadius(Theme::EditorRowRadius);
    m_Save->SetBackgroundColor(Theme::Accent);
    m_Save->SetContentColor(Theme::PayFieldFill);
    m_Save->onClick = [this] {
        if (onSave) {
            onSave();
        }
    };
    Rebuild();
}

void SalarySettingListView::ViewWillAppear() {
    // Back from a rule: its start date may have moved it, or it may be gone.
    Rebuild();
}

void SalarySettingListView::Rebuild() {
    // Before Setup there is no office, and the buttons placed at the end do not exist either.
    if (m_Office == nullptr) {
        return;
    }
    auto& rules = m_Office->GetSortedSalarySettings();
    // Rows are kept and reused, so that a row's name always means its place in the list.
    while (m_Rows.size() < rules.size()) {
        const std::size_t index = m_Rows.size();
        auto& row = Ui::Build(Content()).Add<EditSalarySettingViewItem>(
            "SalarySetting-" + std::to_string(index),
            {kMargin, kMargin / 2 + kStep * static_cast<float>(index), kWidth, Theme::EditorRowHeight});
        row.Build(kWidth, Theme::EditorRowHeight);
        // The row captures its index, not a rule, so it opens whichever rule holds that place when
        // it is tapped.
        row.onClick = [this, index] { Open(index, false); };
        m_Rows.push_back(&row);
    }
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        EditSalarySettingViewItem& row = *m_Rows[i];
        // Rows beyond the last rule are hidden, not removed: going from three rules to two leaves
        // SalarySetting-2 inactive, ready for the next addition.
        row.SetActive(i < rules.size());
        if (i < rules.size()) {
            // The first rule is in force from the beginning, whatever date it may carry.
            row.SetTitle(i == 0 ? PayTexts::Text("ALL_PERIOD") : rules[i].GetStartDateString());
            row.Setup(rules[i].GetSalaryString(), true);
        }
    }
    // With two rules, "Add" lands at kMargin + 2 * kStep and "Save" one step below it.
    const float top = kMargin / 2 + kStep * static_cast<float>(rules.size());
    m_Add->Layout().PlaceTopLeft(kMargin, top + kMargin / 2, kWidth, Theme::EditorRowHeight);
    m_Save->Layout().PlaceTopLeft(kMargin, top + kMargin / 2 + kStep, kWidth, Theme::EditorRowHeight);
}

std::vector<std::string> SalarySettingListView::RowTitles() const {
    std::vector<std::string> titles;
    for (const EditSalarySettingViewItem* row : m_Rows) {
        // Hidden spare rows still carry the title of a former rule, so they are left out.
        if (row->ActiveSelf()) {
            titles.push_back(row->TitleText());
        }
    }
    return titles;
}

void SalarySettingListView::Open(std::size_t index, bool addNew) {
    auto* header = navigationHeader();
    auto& rules = m_Office->GetSortedSalarySettings();
    // Checked before the view is created, so a refused tap leaves no stray child behind. The
    // transition test stops a quick second tap from pushing another view while the first is
    // sliding in.
    if (header == nullptr || index >= rules.size() || header->IsTransitioning()) {
        return;
    }
    auto& view = Content().AddChild<EditSalarySettingView>("EditSalarySettingView");
    // The last argument marks the first rule, the one the list shows as covering the entire
    // period.
    view.Setup(rules[index], *m_Office, addNew, index == 0);
    header->Push(view);
}

void SalarySettingListView::AddNew() {
    const Data::SalarySetting added = Data::SalarySetting::CreateNewSalarySetting();
    m_Office->AddSalarySetting(added);
    // The office sorted its rules: find the new one again, the last equal one (an older rule may be
    // equal to it in every field).
    auto& rules = m_Office->GetSortedSalarySettings();
    std::size_t index = rules.size() - 1;
    // Counts down safely with an unsigned index: the test comes before the decrement, so three
    // rules are visited as 2, 1, 0 and the loop ends without wrapping.
    for (std::size_t i = rules.size(); i-- > 0;) {
        if (rules[i].IsEqual(added)) {
            index = i;
            break;
        }
    }
    // The new rule needs its row, and the later rows their new titles, before the editor covers
    // the list.
    Rebuild();
    Open(index, true);
}

} // namespace Marrowgate::PaySetting
