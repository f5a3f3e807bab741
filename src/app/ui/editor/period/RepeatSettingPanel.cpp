/*
 * Runs the sheet that picks an event's repeat rule and writes each pick to the event at once. Show
 * adds the panel and Open fills it: the cells, the check on the current rule, then the detail
 * below them. Taps and arrow keys both go through SelectCell, which changes the rule, moves the
 * check, sets up the detail and lays the sheet out again, in that order. The detail hands a tap on
 * its end row back to the panel, which opens the end day picker. The panel keeps a pointer to the
 * event, so the event must stay alive while the sheet is in use.
 */
#include "app/ui/editor/period/RepeatSettingPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/editor/period/RepeatSettingDetailPanel.h"
#include "app/ui/editor/period/SelectRepeatEndDay.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <cairo.h>
#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kTitleHeight = 100.0f;
constexpr float kGap = 30.0f;

// The position here is the cell index and also the index into Rules(), so both lists must keep the
// same order.
constexpr const char* kTitleKeys[] = {"REPEAT_NONE",     "REPEAT_DAILY",   "REPEAT_WEEKLY",
                                      "REPEAT_BIWEEKLY", "REPEAT_MONTHLY", "REPEAT_YEARLY"};

// Draws only the stroke of the tick; AddCell sets the line width and colour on the icon.
void DrawCheck(cairo_t* cairo) {
    cairo_move_to(cairo, 10.0, 25.0);
    cairo_line_to(cairo, 20.0, 35.0);
    cairo_line_to(cairo, 38.0, 14.0);
    cairo_stroke(cairo);
}

// The text key of a rule's title, as the localised rule titles name it.
std::string TitleKeyOf(const Data::RecurrenceRule* rule) {
    if (rule == nullptr) {
        return kTitleKeys[0];
    }
    if (rule->isDaily()) {
        return kTitleKeys[1];
    }
    if (rule->isWeekly()) {
        return kTitleKeys[2];
    }
    if (rule->isBiWeekly()) {
        return kTitleKeys[3];
    }
    if (rule->isMonthly()) {
        return kTitleKeys[4];
    }
    if (rule->isYearly()) {
        return kTitleKeys[5];
    }
    // This key is not in kTitleKeys, so a rule that fails the tests above matches none of the six
    // standard cells.
    return "REPEAT_CUSTOM";
}

// Cells follow the title without gaps. PlaceDetail passes the number of cells to get the bottom of
// the last one: with six cells, CellTop(6) is where cell 5 ends.
float CellTop(int index) {
    return kMargin / 2 + kTitleHeight + Theme::RepeatCellHeight * static_cast<float>(index);
}

} // namespace

// Plain rules by cell index, built at the first call. Every two weeks is the weekly frequency with
// interval 2. Slot 0 only keeps the indexes aligned: SelectCell clears the rule for it instead of
// setting this one.
const std::array<Data::RecurrenceRule, 6>& RepeatSettingPanel::Rules() {
    static const std::array<Data::RecurrenceRule, 6> rules = {
        Data::RecurrenceRule(),
        Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_DAILY, 1),
        Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_WEEKLY, 1),
        Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_WEEKLY, 2),
        Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_MONTHLY, 1),
        Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_YEARLY, 1),
    };
    return rules;
}

void RepeatSettingPanel::Awake() {
    m_Sheet = &AddSheet();
    auto build = Talvorn::Ui::Build(*m_Sheet);
    auto& title = build.AddLocalizedLabel("Title", {kMargin, kMargin / 2, kWidth, kTitleHeight}, "REPEAT",
                                          Talvorn::Ui::TextStyle::SectionHead);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetColor(Theme::TextSecondary);
    // The zero top here and on the bottom bar is provisional; PlaceDetail sets both once the cells
    // exist.
    m_Detail = &build.Add<RepeatSettingDetailPanel>(
        "RepeatSettingDetailPanel", {kMargin, 0.0f, kWidth, RepeatSettingDetailPanel::MaxHeight()});
    m_Detail->Build(kWidth);
    m_Detail->onTapEnd = [this] { OpenEndDay(); };
    m_BottomBar = &build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                                   {kMargin, 0.0f, kWidth, Theme::BottomBarButtonHeight});
}

RepeatSettingPanel* RepeatSettingPanel::Show(Data::EventData& event, std::function<void()> onEnd) {
    auto& panel = EditorPanelLayer::Add<RepeatSettingPanel>("RepeatSettingPanel");
    panel.Open(event, std::move(onEnd));
    return &panel;
}

void RepeatSettingPanel::Open(Data::EventData& event, std::function<void()> onEnd) {
    m_Event = &event;
    m_OnEnd = std::move(onEnd);
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    if (rule != nullptr) {
        // A copy, because later picks replace the event's own rule and the custom cell must be
        // able to bring this one back.
        m_RuleAtOpening = *rule;
    }
    // The cell whose title is the rule's title: both monthly variants check the monthly cell.
    const std::string current = TitleKeyOf(rule);
    // Stays -1 when no cell matches, and MoveCheck(-1) then leaves all cells unchecked.
    int checked = -1;
    for (int i = 0; i < 6; ++i) {
        AddCell(i, Talvorn::Platform::TextSource::GetLocalizedString(kTitleKeys[i]));
        if (checked < 0 && current == kTitleKeys[i]) {
            checked = i;
        }
    }
    // The custom cell exists only when the event came with a custom rule, and it goes last, after
    // the six standard ones.
    if (rule != nullptr && rule->isCustom()) {
        AddCell(kCustomCell, Talvorn::Platform::TextSource::GetLocalizedString("REPEAT_CUSTOM"));
        checked = kCustomCell;
    }
    MoveCheck(checked);
    // No fade for the first content. Setup has to precede PlaceDetail, which reads the height that
    // follows from the content type.
    m_Detail->Setup(event, false);
    PlaceDetail();
    ShowCommonUI();
}

void RepeatSettingPanel::AddCell(int index, const std::string& title) {
    auto build = Talvorn::Ui::Build(*m_Sheet);
    auto& group = build.Add<Engine::CanvasGroup>(fmt::format("RepeatCellGroup-{}", index),
                                                 {kMargin, CellTop(index), kWidth, Theme::RepeatCellHeight});
    auto& button = Talvorn::Ui::Build(group).AddButton(fmt::format("RepeatCell-{}", index),
                                                       {0.0f, 0.0f, kWidth, Theme::RepeatCellHeight}, title);
    button.SetBackgroundColor(Engine::Color::Clear());
    button.SetContentColor(Theme::TextPrimary);
    if (Engine::TextLabel* label = button.Label()) {
        label->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
        // The right inset keeps a long title clear of the check: the text ends CheckMarkSize + 48
        // before the edge and the icon begins at CheckMarkSize + 24, which leaves 24 between them.
        label->Layout().Stretch(24.0f, 0.0f, Theme::CheckMarkSize + 48.0f, 0.0f);
        label->SetEllipsis(true);
    }
    button.onClick = [this, index] { SelectCell(index); };
    auto& check = Talvorn::Ui::Build(button).Add<Engine::DrawnIcon>(
        "Check", {kWidth - Theme::CheckMarkSize - 24.0f, (Theme::RepeatCellHeight - Theme::CheckMarkSize) / 2,
                  Theme::CheckMarkSize, Theme::CheckMarkSize});
    check.SetPath(DrawCheck);
    check.SetStrokeWidth(4.0f);
    check.SetColor(Theme::Accent);
    check.SetRaycastTarget(false);
    check.SetActive(false);
    // The line sits on a cell's top edge, so the first cell has none.
    if (index > 0) {
        auto& line =
            Talvorn::Ui::Build(group).Add<Engine::Image>("Line", {24.0f, 0.0f, kWidth - 24.0f, 2.0f});
        line.SetColor(Theme::Hairline);
        line.SetRaycastTarget(false);
    }
    // One after another as the sheet comes up.
    group.SetAlpha(0.0f);
    Engine::Tween tween(0.0f, 1.0f, Theme::RepeatCellAppear.seconds, Theme::RepeatCellAppear.ease);
    // The delay grows with the index: cell 0 starts at once and cell 3 waits three times
    // RepeatCellDelay.
    tween.SetDelay(Theme::RepeatCellDelay * static_cast<double>(index));
    Engine::CanvasGroup* fading = &group;
    tween.OnUpdate([fading](float value) { fading->SetAlpha(value); });
    Engine::TweenRunner::Start(group, std::move(tween));
    // MoveCheck compares positions in this vector with cell indexes, so cells must be added in
    // index order.
    m_Cells.push_back({&group, &button, &check});
}

void RepeatSettingPanel::PlaceDetail() {
    const float top = CellTop(static_cast<int>(m_Cells.size())) + kGap;
    m_Detail->Layout().PlaceTopLeft(kMargin, top, kWidth, RepeatSettingDetailPanel::MaxHeight());
    // The sheet is as tall as the detail needs: it grows and shrinks with the rule.
    const float detail = m_Detail->ContentHeight();
    // With no detail its gap goes too, and the button sits one kGap below the cells. Changing from
    // daily to monthly moves it down by 260, the two choices and their gap.
    const float buttonTop = top + detail + (detail > 0.0f ? kGap : 0.0f);
    m_BottomBar->Layout().PlaceTopLeft(kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight);
    Engine::LayoutRect& layout = Layout();
    // Both anchors lie at y 0, so the vertical offsets alone set the height. The sheet reaches
    // CardRadius past the anchored edge, which puts the rounded corners on that side beyond it.
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layout.pivot = {0.5f, 0.0f};
    layout.offsetMin = {0.0f, -Theme::CardRadius};
    layout.offsetMax = {0.0f, buttonTop + Theme::BottomBarButtonHeight + kMargin};
}

// Goes over all cells, so the previous check and accent colour are cleared in the same pass.
void RepeatSettingPanel::MoveCheck(int index) {
    m_CheckedIndex = index;
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        m_Cells[i].check->SetActive(on);
        if (Engine::TextLabel* label = m_Cells[i].button->Label()) {
            label->SetColor(on ? Theme::Accent : Theme::TextPrimary);
        }
    }
}

void RepeatSettingPanel::SelectCell(int index) {
    if (index < 0 || index >= cellCount()) {
        return;
    }
    if (index == kCustomCell) {
        // The custom rule cannot be made here; it stays as it came.
        if (m_RuleAtOpening) {
            m_Event->SetRecurrenceRule(*m_RuleAtOpening);
        }
        MoveCheck(index);
        m_Detail->Setup(*m_Event, true);
        PlaceDetail();
        return;
    }
    // Not repeating means having no rule at all, which TitleKeyOf and the detail panel both read
    // as a null rule.
    if (index == 0) {
        m_Event->ClearRecurrenceRules();
    } else {
        m_Event->SetRecurrenceRule(Rules()[static_cast<std::size_t>(index)]);
    }
    MoveCheck(index);
    // Setup reads the rule just set and PlaceDetail the resulting height, so neither can move
    // ahead of the step before it.
    m_Detail->Setup(*m_Event, true);
    PlaceDetail();
}

void RepeatSettingPanel::OpenEndDay() {
    // Sets the detail up again once the picker reports back, so the end row shows the event's new
    // end; the callback's own arguments are not needed.
    SelectRepeatEndDay::Show(*m_Event,
                             [this](bool, Talvorn::Platform::DateTime) { m_Detail->Setup(*m_Event, true); });
}

void RepeatSettingPanel::Close() {
    if (IsHiding()) {
        return;
    }
    Hide();
    // The callback is moved to a local and the member emptied before the call, so it runs at most
    // once even if it leads back into Close.
    if (auto onEnd = std::move(m_OnEnd)) {
        m_OnEnd = nullptr;
        onEnd();
    }
}

bool RepeatSettingPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding()) {
        return false;
    }
    if (key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    if ((key.key == Engine::Key::Up || key.key == Engine::Key::Down) && !m_Cells.empty()) {
        const int step = key.key == Engine::Key::Up ? -1 : 1;
        // With nothing checked the arrows count from cell 0: Down picks cell 1 and Up picks cell
        // 0. At either end the clamp selects the same cell again instead of wrapping round.
        const int from = m_CheckedIndex < 0 ? 0 : m_CheckedIndex;
        SelectCell(std::clamp(from + step, 0, cellCount() - 1));
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::EventEditor
