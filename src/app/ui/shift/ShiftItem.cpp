/*
 * A row of the shift list that is itself a button. EnsureBuilt creates the children once, Setup
 * fills them from a shift, and SetDeleteMode swaps the alarm bell for the delete button at the
 * right end. The bell depends on three stored flags that are combined in SetAlarmIconVisible, so
 * code that changes one of them calls it again. PlayDeleted animates the row away and reports the
 * end through its callback.
 */
#include "app/ui/shift/ShiftItem.h"

#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "salary/Shift.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Icon.h"
#include "ui/Theme.h"
#include "ui/controls/RightEndButton.h"

#include <algorithm>

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kHeight = Theme::ShiftItemHeight;
// Left edge of the title, subtitle and separator line: the space after the margin, the colour bar,
// a gap and the times column.
constexpr float kTextLeft =
    kMargin + Theme::ShiftColorBarWidth + Theme::SeparatorGap + Theme::ShiftTimesWidth;
} // namespace

void ShiftItem::Awake() {
    Button::Awake();
    EnsureBuilt();
}

// Called from both Awake and Setup, so the row is complete whichever runs first; m_Title serves as
// the mark that the children exist.
void ShiftItem::EnsureBuilt() {
    if (m_Title != nullptr) {
        return;
    }
    SetBackgroundColor(Theme::Background);
    SetText("");
    Layout().element.preferredHeight = kHeight;
    auto build = Ui::Build(*this);
    m_ColorBar =
        &build.Add<Engine::Image>("ColorBar", {kMargin, (kHeight - Theme::ShiftColorBarHeight) / 2.0f,
                                               Theme::ShiftColorBarWidth, Theme::ShiftColorBarHeight});
    m_ColorBar->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_ColorBar->SetCornerRadius(Theme::ShiftColorBarWidth / 2.0f);
    m_ColorBar->SetRaycastTarget(false);
    const float timesLeft = kMargin + Theme::ShiftColorBarWidth + Theme::SeparatorGap;
    auto label = [&](const char* name, const Engine::TopLeftRect& rect, Ui::TextStyle style) {
        auto& made = build.AddLabel(name, rect, "", style);
        made.SetRaycastTarget(false);
        made.SetEllipsis(true);
        made.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        return &made;
    };
    m_Start = label("Start", {timesLeft, 20.0f, Theme::ShiftTimesWidth, 65.0f}, Ui::TextStyle::RowSubtitle);
    m_End = label("End", {timesLeft, 85.0f, Theme::ShiftTimesWidth, 65.0f}, Ui::TextStyle::RowSubtitle);
    m_End->SetColor(Theme::TextSecondary);
    // Covers the same column as the start and end times at full row height, so Setup has to show
    // either this label or those two.
    m_Wholeday =
        label("Wholeday", {timesLeft, 0.0f, Theme::ShiftTimesWidth, kHeight}, Ui::TextStyle::RowSubtitle);
    // Ends the text one gap before the bell. The space stays reserved when the bell is hidden.
    const float textWidth = 1080.0f - kMargin - kTextLeft - Theme::ShiftAlarmIconSize - Theme::SeparatorGap;
    m_Title = label("Title", {kTextLeft, 18.0f, textWidth, 80.0f}, Ui::TextStyle::RowTitle);
    m_SubTitle = label("SubTitle", {kTextLeft, 95.0f, textWidth, 60.0f}, Ui::TextStyle::RowSubtitle);
    m_SubTitle->SetColor(Theme::TextSecondary);
    m_AlarmIcon = &build.AddIcon("AlarmIcon",
                                 {1080.0f - kMargin - Theme::ShiftAlarmIconSize,
                                  (kHeight - Theme::ShiftAlarmIconSize) / 2.0f, Theme::ShiftAlarmIconSize,
                                  Theme::ShiftAlarmIconSize},
                                 Ui::Icon::Kind::Bell);
    m_AlarmIcon->SetColor(Theme::TextSecondary);
    m_AlarmIcon->SetRaycastTarget(false);
    // Shares its right edge with the bell, which is why the two are not shown together. It starts
    // hidden until SetDeleteMode turns it on.
    m_Delete =
        &build.Add<Ui::RightEndButton>(kDeleteName, {1080.0f - kMargin - Theme::ShiftDeleteWidth,
                                                     (kHeight - Theme::ShiftDeleteHeight) / 2.0f,
                                                     Theme::ShiftDeleteWidth, Theme::ShiftDeleteHeight});
    m_Delete->Setup(m_Index, Talvorn::Platform::TextSource::GetLocalizedString("DELETE"));
    m_Delete->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_Delete->SetCornerRadius(Theme::ShiftDeleteHeight / 2.0f);
    m_Delete->SetBackgroundColor(Theme::EditorDeleteText);
    m_Delete->SetContentColor(Theme::Background);
    m_Delete->onClickWithID.AddListener([this](int id) {
        if (onClickDelete) {
            onClickDelete(id);
        }
    });
    m_Delete->SetActive(false);
    auto& line = build.Add<Engine::Image>(
        "Line", {kTextLeft, kHeight - Theme::SeparatorLine, 1080.0f - kTextLeft, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
}

void ShiftItem::Setup(const Data::Shift& shift, int index) {
    // The lines below dereference the children without a check, so they have to exist by now.
    EnsureBuilt();
    m_Index = index;
    m_Delete->Setup(index, Talvorn::Platform::TextSource::GetLocalizedString("DELETE"));
    const Data::EventData& event = shift.eventData;
    const bool wholeday = event.wholeday();
    m_Start->SetActive(!wholeday);
    m_End->SetActive(!wholeday);
    m_Wholeday->SetActive(wholeday);
    // The times are filled in for a whole-day shift too, though their labels are inactive;
    // TimesText looks at which label is active, not at the texts.
    m_Start->SetText(event.period().startTimeString());
    m_End->SetText(event.period().endTimeString());
    m_Wholeday->SetText(Talvorn::Platform::TextSource::GetLocalizedString("WHOLEDAY"));
    m_HasAlarms = event.hasAlarms();
    // Applies the remembered wish again, because m_HasAlarms may have changed with the new shift.
    SetAlarmIconVisible(m_AlarmVisible);
    // The first match wins: the shift's own colour id, then the id found by its colour name, then
    // the colour of its calendar. The first two need a loaded database; without it the calendar is
    // tried at once, and the accent colour stays only when there is no calendar manager either.
    Engine::Color bar = Theme::Accent;
    if (Data::Database::IsLoaded() && Data::Database::colorTable().IsValidColorID(shift.eventColorID)) {
        bar = Ui::ToEngineColor(Data::Database::colorTable().GetColor(shift.eventColorID));
    } else if (Data::Database::IsLoaded() &&
               Data::Database::colorTable().IsValidColorID(
                   Data::Database::colorTable().GetColorIDFromName(shift.eventColorName))) {
        bar = Ui::ToEngineColor(Data::Database::colorTable().GetColor(
            Data::Database::colorTable().GetColorIDFromName(shift.eventColorName)));
    } else if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        bar = Ui::ToEngineColor(manager->GetCalendarColor(event.calendarID()));
    }
    m_ColorBar->SetColor(bar);
    m_Title->SetText(event.title());
    m_SubTitle->SetText(event.GetSubTitleText());
}

// Needs a built row, since m_Delete is used unchecked. The bell is worked out again from the
// remembered wish, so it comes back when delete mode ends.
void ShiftItem::SetDeleteMode(bool on) {
    m_DeleteMode = on;
    m_Delete->SetActive(on);
    SetAlarmIconVisible(m_AlarmVisible);
}

void ShiftItem::SetAlarmIconVisible(bool visible) {
    // Stores what the caller asked for, not the result: a bell requested during delete mode, or
    // for a shift without alarms, stays hidden until the other conditions allow it.
    m_AlarmVisible = visible;
    m_AlarmIcon->SetActive(visible && m_HasAlarms && !m_DeleteMode);
}

bool ShiftItem::IsAlarmIconShown() const {
    return m_AlarmIcon->ActiveSelf();
}

void ShiftItem::PlayDeleted(std::function<void()> onEnd) {
    // Stops a fold that is still running, so that two tweens do not write the position and height
    // of the same row.
    m_Fold.Kill();
    // The row slides out to the left, then the gap closes.
    Engine::Tween tween(0.0f, 1.0f, Theme::ShiftDeleted.seconds * 2.0, Theme::ShiftDeleted.ease);
    // One tween drives both movements. At t = 0.3 the row is at x = -540 with its full height, at
    // 0.6 it is at -1080, at 0.8 its height is half, and at 1 it is zero. The min and max hold
    // each movement still during the other's part.
    tween.OnUpdate([this](float t) {
        constexpr float kSlidePart = 0.6f;
        Layout().localPosition.x = -1080.0f * std::min(1.0f, t / kSlidePart);
        Layout().element.preferredHeight =
            kHeight * (1.0f - std::max(0.0f, (t - kSlidePart) / (1.0f - kSlidePart)));
    });
    tween.OnComplete(std::move(onEnd));
    m_Fold = Engine::TweenRunner::Start(*this, std::move(tween));
}

std::string ShiftItem::TitleText() const {
    return m_Title->Text();
}
std::string ShiftItem::SubTitleText() const {
    return m_SubTitle->Text();
}
std::string ShiftItem::TimesText() const {
    // Relies on Setup having activated either the whole-day label or the two time labels.
    return m_Wholeday->ActiveSelf() ? m_Wholeday->Text() : m_Start->Text() + " - " + m_End->Text();
}
Engine::Color ShiftItem::BarColor() const {
    return m_ColorBar->GetColor();
}

} // namespace Marrowgate::ShiftSetting
