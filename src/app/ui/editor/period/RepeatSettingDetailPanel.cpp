/*
 * Shows the controls that fit the event's repeat rule and writes the monthly choice straight into
 * that event. Setup derives the content type from the rule, Refresh turns it into visible rows and
 * texts, and ContentHeight tells the owner how much room they take. Taps on a monthly row or its
 * radio button meet in SelectMonthly, which sets the rule and refreshes. The event is held by
 * pointer from Setup on, so it has to outlive its use here.
 */
#include "app/ui/editor/period/RepeatSettingDetailPanel.h"

#include "calendar/Util.h"
#include "color/SystemColors.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioButtonGroup.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Localization::LocalizeManager;
using Talvorn::Ui::Theme;

namespace {
constexpr float kChoiceHeight = 120.0f;
constexpr float kGap = 20.0f;
} // namespace

// The tallest case, the monthly one: two choices of 120 and a gap of 20 make 260, plus the end
// row. Refresh places the end row at that same 260, so the two sums must change together.
float RepeatSettingDetailPanel::MaxHeight() {
    return 2 * kChoiceHeight + kGap + Theme::RepeatCellHeight;
}

RepeatSettingDetailPanel::ContentType
RepeatSettingDetailPanel::ContentTypeFor(const Data::RecurrenceRule* rule) {
    // The null test has to come first because the other tests read the rule. Custom is tested
    // before monthly, so a custom rule shows nothing whatever isMonthly would say.
    if (rule == nullptr || rule->isCustom()) {
        return ContentType::None;
    }
    return rule->isMonthly() ? ContentType::Monthly : ContentType::EndOnly;
}

void RepeatSettingDetailPanel::Build(float width) {
    // The tree is built once; a later call returns here and its width is ignored.
    if (m_Content != nullptr) {
        return;
    }
    m_Width = width;
    m_Content = &AddChild<Engine::CanvasGroup>("Content");
    m_Content->Layout().Stretch();
    auto build = Talvorn::Ui::Build(*m_Content);
    m_Monthly = &build.Add<Engine::ScreenObject>("MonthlyChoices", {0.0f, 0.0f, width, 2 * kChoiceHeight});
    m_Group = &m_Monthly->AddChild<Talvorn::Ui::RadioButtonGroup>("Group");
    m_Group->Layout().Stretch();
    auto choices = Talvorn::Ui::Build(*m_Group);
    // The id ties a row together: it picks the row's place and name, is given to its radio button
    // and is what SelectMonthly receives. The label starts 24 after the radio button and ends 24
    // before the row's right edge.
    for (const int id : {kMonthlyByDate, kMonthlyByDOW}) {
        const float y = id == kMonthlyByDate ? 0.0f : kChoiceHeight;
        auto& row = choices.Add<Talvorn::Ui::Button>(id == kMonthlyByDate ? "MonthlyDate" : "MonthlyDOW",
                                                     {0.0f, y, width, kChoiceHeight});
        row.SetBackgroundColor(Engine::Color::Clear());
        row.onClick = [this, id] { SelectMonthly(id); };
        auto inRow = Talvorn::Ui::Build(row);
        auto& radio =
            inRow.Add<Talvorn::Ui::RadioButton>("Radio", {24.0f, (kChoiceHeight - Theme::RadioButtonSize) / 2,
                                                          Theme::RadioButtonSize, Theme::RadioButtonSize});
        radio.SetID(id);
        auto& label = inRow.AddLabel(
            "Label",
            {48.0f + Theme::RadioButtonSize, 0.0f, width - 72.0f - Theme::RadioButtonSize, kChoiceHeight}, "",
            Talvorn::Ui::TextStyle::RowTitle);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        label.SetEllipsis(true);
        // The label covers much of the row, so it must let taps through to the button beneath.
        label.SetRaycastTarget(false);
        (id == kMonthlyByDate ? m_DateLabel : m_DOWLabel) = &label;
    }
    // A change made through the radio group itself arrives here rather than through the row's
    // onClick.
    m_Group->onValueChanged.AddListener([this](int id) { SelectMonthly(id); });

    m_EndRow = &build.AddButton("EndRow", {0.0f, 0.0f, width, Theme::RepeatCellHeight}, "");
    m_EndRow->SetCornerRadius(Theme::EditorRowRadius);
    m_EndRow->SetBackgroundColor(Theme::GroupedBackground);
    // onTapEnd is looked up at the tap, not now, so the owner may assign it after Build, as
    // RepeatSettingPanel does.
    m_EndRow->onClick = [this] {
        if (onTapEnd) {
            onTapEnd();
        }
    };
    auto end = Talvorn::Ui::Build(*m_EndRow);
    auto& title = end.AddLocalizedLabel("Title", {40.0f, 0.0f, width / 2 - 40.0f, Theme::RepeatCellHeight},
                                        "END_OF_RECCURENT", Talvorn::Ui::TextStyle::RowTitle);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetRaycastTarget(false);
    m_EndValue = &end.AddLabel("Value", {width / 2, 0.0f, width / 2 - 40.0f, Theme::RepeatCellHeight}, "",
                               Talvorn::Ui::TextStyle::RowTitle);
    m_EndValue->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_EndValue->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_EndValue->SetEllipsis(true);
    m_EndValue->SetRaycastTarget(false);
}

void RepeatSettingDetailPanel::Setup(Data::EventData& event, bool animate) {
    if (m_Content == nullptr) {
        // Without an earlier Build the width falls back to 1080 less a panel margin on both sides,
        // the same width RepeatSettingPanel passes.
        Build(1080.0f - 2 * Theme::PanelMargin);
    }
    m_Event = &event;
    m_ContentType = ContentTypeFor(event.recurrenceRule());
    Refresh();
    // A fade still running from an earlier call would go on writing the alpha over the value set
    // below.
    m_Fade.Kill();
    if (!animate) {
        m_Content->SetAlpha(1.0f);
        return;
    }
    Engine::Tween tween(0.0f, 1.0f, Theme::RepeatDetailChange.seconds, Theme::RepeatDetailChange.ease);
    tween.OnUpdate([this](float value) { m_Content->SetAlpha(value); });
    // Starts from transparent at once, so the new content does not show at full strength before
    // the first tween update.
    m_Content->SetAlpha(0.0f);
    m_Fade = Engine::TweenRunner::Start(*this, std::move(tween));
}

float RepeatSettingDetailPanel::ContentHeight() const {
    switch (m_ContentType) {
    case ContentType::EndOnly:
        return Theme::RepeatCellHeight;
    case ContentType::Monthly:
        return MaxHeight();
    // None and Null take no room, which also makes RepeatSettingPanel leave out the gap under the
    // detail.
    default:
        return 0.0f;
    }
}

void RepeatSettingDetailPanel::Refresh() {
    m_Monthly->SetActive(m_ContentType == ContentType::Monthly);
    m_EndRow->SetActive(m_ContentType == ContentType::Monthly || m_ContentType == ContentType::EndOnly);
    // Under the monthly choices the end row starts at 2 * 120 + 20 = 260; alone it moves up to 0.
    const float endTop = m_ContentType == ContentType::Monthly ? 2 * kChoiceHeight + kGap : 0.0f;
    m_EndRow->Layout().PlaceTopLeft(0.0f, endTop, m_Width, Theme::RepeatCellHeight);
    // Visibility and placement need only the content type; the texts below need the event.
    if (m_Event == nullptr) {
        return;
    }
    const Data::RecurrenceRule* rule = m_Event->recurrenceRule();
    if (m_ContentType == ContentType::Monthly) {
        m_DateLabel->SetText(LocalizeManager::GetLocalizedMonthlyRepeatTitle(*m_Event, 0));
        m_DOWLabel->SetText(LocalizeManager::GetLocalizedMonthlyRepeatTitle(*m_Event, 1));
        // Read back from the rule, so the marked radio button shows what the event holds; a
        // monthly rule not set by weekday counts as by date.
        m_Group->Setup(rule != nullptr && rule->isMonthlyByDOW() ? kMonthlyByDOW : kMonthlyByDate);
    }
    // A set end in dark text, "None" in grey.
    const bool hasEnd = rule != nullptr && (rule->hasEndDate() || rule->hasOccurrenceCount());
    m_EndValue->SetText(LocalizeManager::GetLocalizedRepeatEnd(*m_Event));
    const Data::SystemColors colors;
    m_EndValue->SetColor(
        Talvorn::Ui::ToEngineColor(colors.GetColor(hasEnd ? Data::ColorName::BLACK : Data::ColorName::GREY)));
}

void RepeatSettingDetailPanel::SelectMonthly(int id) {
    if (m_Event == nullptr || m_Event->recurrenceRule() == nullptr) {
        return;
    }
    // Works on a copy, so the rest of the rule carries over and the event changes only through
    // SetRecurrenceRule.
    Data::RecurrenceRule rule = *m_Event->recurrenceRule();
    if (id == kMonthlyByDOW) {
        // Weekday and week number both come from the event's start day as it is at the tap. The
        // list is replaced, not added to, so it holds exactly one entry.
        const Talvorn::Platform::DateTime start = m_Event->period().startDateTimeByDay();
        rule._daysOfTheWeek = {Data::RecurrenceDayOfWeek(Data::Util::ConvertDOW(start.DayOfWeek()),
                                                         Data::Util::GetWeekNumberOfDOW(start))};
    } else {
        // An empty weekday list is the by-date form; an id other than kMonthlyByDOW ends up here.
        rule._daysOfTheWeek.clear();
    }
    m_Event->SetRecurrenceRule(rule);
    Refresh();
}

// Gives -1 until Build has made the group.
int RepeatSettingDetailPanel::SelectedMonthly() const {
    return m_Group != nullptr ? m_Group->SelectedID() : -1;
}

// Needs Build to have run, since the labels are dereferenced unchecked; an id other than
// kMonthlyByDOW gives the date label.
Engine::TextLabel& RepeatSettingDetailPanel::MonthlyLabel(int id) const {
    return id == kMonthlyByDOW ? *m_DOWLabel : *m_DateLabel;
}

} // namespace Marrowgate::EventEditor
