/*
 * Builds a list row once, fills it from an event and moves it between its poses. Two pose values
 * drive what changes over time: the delete pose scales the button, fades the bell and narrows the
 * texts, while the fold pose fades the row and sets the height factor that the list reads. The
 * animator states only compute a pose and hand it to ShowDeletePose or ShowDeletedPose, so a jump
 * without animation takes the same path. Pointer events end in the callbacks, which a row that is
 * being deleted no longer raises for taps and long presses.
 */
#include "app/ui/calendar/EventItem.h"

#include "app/ui/calendar/EventItemText.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "device/DeviceCalendarManager.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/Easing.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/Icon.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <memory>

namespace Marrowgate::MonthCalendar {

using Talvorn::Engine::LayoutRect;
using Talvorn::Engine::TextLabel;
using Talvorn::Ui::TextStyle;
using Talvorn::Ui::Theme;

namespace {

// A fixed height at `y` from the top, stretched between the two side insets.
void PlaceRow(LayoutRect& layout, float left, float right, float y, float height) {
    // Both anchors lie on the parent's top edge, where y grows upwards, so distances down from the
    // top are negated. The row then follows the parent's width by itself.
    layout.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    layout.pivot = {0.0f, 1.0f};
    layout.offsetMin = {left, -(y + height)};
    layout.offsetMax = {-right, -y};
}

// A fixed rectangle `right` in from the right edge, `y` down from the top.
void PlaceRight(LayoutRect& layout, float right, float y, float width, float height) {
    layout.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot sits in the middle of the right edge, so a scaled delete button grows from that
    // edge and not from its centre.
    layout.pivot = {1.0f, 0.5f};
    layout.offsetMin = {-(right + width), -(y + height)};
    layout.offsetMax = {-right, -y};
}

constexpr float kLeft = Theme::PanelMargin;
// Each column starts where the one before it ends, plus a gap; changing one width moves everything
// to its right.
constexpr float kTimeX = kLeft + Theme::EventItemColorBarWidth + Theme::EventItemGap;
constexpr float kTitleX = kTimeX + Theme::EventItemTimeWidth + Theme::EventItemGap;
// Title and subtitle: two lines in the row, or the title alone in its middle.
// (CJK lines are the tallest: 1.45 of the type size.)
constexpr float kTitleHeight = 68.0f;
constexpr float kSubTitleHeight = 54.0f;
// Centres the pair of lines, 68 + 54 = 122 high. In a row 162 high, for example, the title would
// start at 20 and the subtitle at 88.
constexpr float kTwoLinesTop = (Theme::EventItemHeight - kTitleHeight - kSubTitleHeight) / 2.0f;
constexpr float kTimeHeight = 54.0f;
constexpr float kTimesTop = (Theme::EventItemHeight - 2.0f * kTimeHeight) / 2.0f;

// All rows share one controller, built on the first call. Its states hold no row of their own:
// they get the target with each call, and the casts are unchecked, so the controller may only
// drive an EventItem.
std::shared_ptr<const Talvorn::Engine::AnimatorController> Controller() {
    static const auto controller = [] {
        auto c = std::make_shared<Talvorn::Engine::AnimatorController>();
        const auto slide = [](bool in) {
            const auto motion = Theme::EventItemDeleteSlide;
            return Talvorn::Engine::AnimatorState{
                motion.seconds, false, "DeleteButton",
                [motion, in](Talvorn::Engine::ScreenObject& target, float t) {
                    const float eased = Talvorn::Engine::Easing::Evaluate(motion.ease, t);
                    // Hiding runs the same curve with the pose turned round: an eased value of
                    // 0.25 shows the button at 0.25 on the way in and at 0.75 on the way out.
                    static_cast<EventItem&>(target).ShowDeletePose(in ? eased : 1.0f - eased);
                }};
        };
        c->AddState(EventItem::kStateShowDelete, slide(true));
        c->AddState(EventItem::kStateHideDelete, slide(false));
        const auto motion = Theme::EventItemDeleted;
        c->AddState(EventItem::kStateDeleted,
                    {motion.seconds, false, "Base", [motion](Talvorn::Engine::ScreenObject& target, float t) {
                         static_cast<EventItem&>(target).ShowDeletedPose(
                             Talvorn::Engine::Easing::Evaluate(motion.ease, t));
                     }});
        return c;
    }();
    return controller;
}

} // namespace

void EventItem::Awake() {
    Build();
}

void EventItem::Build() {
    // The background doubles as the mark that the children exist. Awake, Setup and
    // SetDeleteButtonShown all call Build, so whichever comes first creates them and the others
    // change nothing.
    if (m_Background != nullptr) {
        return;
    }
    auto build = Talvorn::Ui::Build(*this);
    m_Background = &AddChild<Talvorn::Engine::Image>("Background");
    m_Background->Layout().Stretch();
    m_Background->SetColor(Theme::Background);

    m_ColorBar = &build.Add<Talvorn::Engine::Image>(
        "ColorBar", {kLeft, Theme::EventItemColorBarInset, Theme::EventItemColorBarWidth,
                     Theme::EventItemHeight - 2.0f * Theme::EventItemColorBarInset});
    m_ColorBar->SetCornerRadius(Theme::EventItemColorBarWidth / 2.0f);
    // The parts that only show something let touches through, so that a press on them counts as a
    // press on the row.
    m_ColorBar->SetRaycastTarget(false);

    const auto timeLabel = [&](const char* name, float y, const Talvorn::Engine::Color& color) {
        TextLabel& label = build.AddLabel(name, {kTimeX, y, Theme::EventItemTimeWidth, kTimeHeight}, "",
                                          TextStyle::RowSubtitle);
        label.SetColor(color);
        label.SetWrap(false);
        label.SetEllipsis(true);
        label.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
        label.SetRaycastTarget(false);
        return &label;
    };
    // Start and end share the time column, one above the other; the whole-day label fills the same
    // column, and Setup activates either the pair or that label.
    m_Start = timeLabel("Start", kTimesTop, Theme::TextPrimary);
    m_End = timeLabel("End", kTimesTop + kTimeHeight, Theme::TextSecondary);
    m_Wholeday = &build.AddLocalizedLabel("Wholeday",
                                          {kTimeX, 0.0f, Theme::EventItemTimeWidth, Theme::EventItemHeight},
                                          "WHOLEDAY", TextStyle::RowSubtitle);
    m_Wholeday->SetWrap(false);
    m_Wholeday->SetEllipsis(true);
    m_Wholeday->SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
    m_Wholeday->SetRaycastTarget(false);

    m_Title = &AddChild<TextLabel>("Title");
    Theme::Apply(*m_Title, TextStyle::RowTitle);
    m_SubTitle = &AddChild<TextLabel>("SubTitle");
    Theme::Apply(*m_SubTitle, TextStyle::RowSubtitle);
    m_SubTitle->SetColor(Theme::TextSecondary);
    for (TextLabel* label : {m_Title, m_SubTitle}) {
        label->SetWrap(false);
        label->SetEllipsis(true);
        label->SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
        label->SetRaycastTarget(false);
    }

    m_AlarmIcon = &AddChild<Talvorn::Ui::Icon>("AlarmIcon", Talvorn::Ui::Icon::Kind::Bell);
    PlaceRight(m_AlarmIcon->Layout(), Theme::PanelMargin,
               (Theme::EventItemHeight - Theme::EventItemAlarmSize) / 2.0f, Theme::EventItemAlarmSize,
               Theme::EventItemAlarmSize);
    m_AlarmIcon->SetColor(Theme::TextSecondary);
    m_AlarmIcon->SetRaycastTarget(false);

    m_DeleteButton = &AddChild<Talvorn::Ui::Button>(kDeleteButtonName);
    PlaceRight(m_DeleteButton->Layout(), Theme::PanelMargin,
               (Theme::EventItemHeight - Theme::EventItemDeleteHeight) / 2.0f, Theme::EventItemDeleteWidth,
               Theme::EventItemDeleteHeight);
    m_DeleteButton->Layout().pivot = {1.0f, 0.5f};
    m_DeleteButton->SetCornerRadius(Theme::EventItemDeleteRadius);
    m_DeleteButton->SetBackgroundColor(Theme::EventItemDelete);
    m_DeleteButton->SetContentColor(Theme::Background);
    m_DeleteButton->SetText(Talvorn::Platform::TextSource::GetLocalizedString("DELETE"));
    if (TextLabel* label = m_DeleteButton->Label()) {
        label->SetFontSize(Theme::Type(TextStyle::RowSubtitle).size);
        label->SetBold(true);
        label->Layout().Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    }
    // While the button shrinks away it is still active, but m_DeleteShown is already false, so a
    // late tap on it deletes nothing.
    m_DeleteButton->onClick = [this] {
        if (m_DeleteShown && !m_Deleting) {
            PlayDeleted();
        }
    };

    m_Animator = &AddChild<Talvorn::Engine::Animator>("Animator");
    m_Animator->SetController(Controller());
    // Comes last because it touches the button, the bell and both texts. It leaves a new row with
    // the button away.
    ShowDeletePose(0.0f);
}

void EventItem::Setup(const Data::EventData& event) {
    Build();
    // The row keeps its own event, which later goes to the callbacks. Setup replaces the content
    // only: delete mode, the delete pose and the fold stay as they were.
    m_EventData = event;
    // Without the calendar bridge (nothing to tell the calendar's colour) the accent stands in.
    Talvorn::Engine::Color color = Theme::Accent;
    if (const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        color = Talvorn::Ui::ToEngineColor(manager->GetEventColor(event));
    }
    m_ColorBar->SetColor(color);

    const bool wholeday = event.wholeday();
    m_Wholeday->SetActive(wholeday);
    m_Start->SetActive(!wholeday);
    m_End->SetActive(!wholeday);
    if (!wholeday) {
        m_Start->SetText(event.period().startTimeString());
        m_End->SetText(event.period().endTimeString());
    }
    m_HasAlarm = event.hasAlarms();
    // The delete pose counts here too, or a Setup in delete mode would bring the bell back under
    // the button.
    m_AlarmIcon->SetActive(m_HasAlarm && m_DeletePose < 1.0f);
    m_Title->SetText(event.title());
    const std::string subtitle = EventItemText::Subtitle(event.GetLocationRawData(), event.memo());
    m_SubTitle->SetText(subtitle);
    // This must be settled before PlaceTexts, which chooses between one and two lines by whether
    // the subtitle is active.
    m_SubTitle->SetActive(event.hasMemo() || event.hasLocation());
    if (m_DeleteButton != nullptr) {
        // Fetched again at each Setup, as the text set in Build is that of the time the row was
        // built.
        m_DeleteButton->SetText(Talvorn::Platform::TextSource::GetLocalizedString("DELETE"));
    }
    PlaceTexts();
}

// Compares the start as well as the id, so entries that share an id but start at different times
// count as different rows.
bool EventItem::Is(const Data::EventData& event) const {
    return m_EventData.idView() == event.idView() && m_EventData.startTextView() == event.startTextView();
}

void EventItem::PlaceTexts() {
    // The texts end before the bell, and make room for the delete button as it slides in.
    float right = Theme::PanelMargin;
    if (m_HasAlarm) {
        right += Theme::EventItemAlarmSize + Theme::EventItemGap;
    }
    const float deleteRoom = Theme::PanelMargin + Theme::EventItemDeleteWidth + Theme::EventItemGap;
    // Blends from the normal inset to the room the button needs. With 100 and 300 and a pose of
    // 0.5 the texts end 200 from the right; the maximum keeps the inset from getting smaller as
    // the button appears.
    right += (std::max(right, deleteRoom) - right) * m_DeletePose;
    if (m_SubTitle->ActiveSelf()) {
        PlaceRow(m_Title->Layout(), kTitleX, right, kTwoLinesTop, kTitleHeight);
        PlaceRow(m_SubTitle->Layout(), kTitleX, right, kTwoLinesTop + kTitleHeight, kSubTitleHeight);
    } else {
        PlaceRow(m_Title->Layout(), kTitleX, right, (Theme::EventItemHeight - kTitleHeight) / 2.0f,
                 kTitleHeight);
    }
}

void EventItem::ShowDeletePose(float pose) {
    m_DeletePose = pose;
    if (m_DeleteButton != nullptr) {
        m_DeleteButton->Layout().scale = {pose, pose};
        // It takes taps from the moment it starts growing (onClick checks delete mode), and is drawn
        // at full strength meanwhile, not faded like a disabled button.
        m_DeleteButton->SetActive(pose > 0.0f);
    }
    if (m_AlarmIcon != nullptr) {
        // The bell gives way to the delete button.
        Talvorn::Engine::Color color = Theme::TextSecondary;
        // At a pose of 0.25 the bell keeps three quarters of its opacity; at 1 it is switched off
        // altogether.
        color.a *= 1.0f - pose;
        m_AlarmIcon->SetColor(color);
        m_AlarmIcon->SetActive(m_HasAlarm && pose < 1.0f);
    }
    if (m_Title != nullptr) {
        PlaceTexts();
    }
}

void EventItem::ShowDeletedPose(float pose) {
    // Only the factor is stored here. The list reads it in its Update, while IsDeleting is true,
    // and moves the rows below up; a pose of 0.25 leaves 0.75 of the height.
    m_HeightFactor = 1.0f - pose;
    SetAlpha(1.0f - pose);
}

void EventItem::SetDeleteButtonShown(bool shown, bool animate) {
    Build();
    // Set before the animation starts, because the taps follow the mode and not the progress of
    // the slide.
    m_DeleteShown = shown;
    // A finger may be resting on the row when the mode changes, and its highlight would otherwise
    // stay.
    SetPressed(false);
    const char* state = shown ? kStateShowDelete : kStateHideDelete;
    if (!animate || !IsAttached()) {
        // A slide still running would overwrite the pose set on the next line.
        m_Animator->Stop("DeleteButton");
        ShowDeletePose(shown ? 1.0f : 0.0f);
        return;
    }
    // From the pose it is in, so that a quick toggle does not jump.
    const float from = shown ? m_DeletePose : 1.0f - m_DeletePose;
    // Hiding with the pose at 0.25 enters its state at 0.75, since that state runs the pose
    // downwards.
    m_Animator->PlayAt(state, from);
}

void EventItem::PlayDeleted() {
    if (m_Deleting) {
        return;
    }
    // Raised before the animation and not lowered again, so a second press cannot start another
    // fold or report the event twice.
    m_Deleting = true;
    SetInteractable(false);
    SetPressed(false);
    // The report waits for the end of the fold. The handler may destroy this row, so nothing here
    // uses the row after the call.
    m_Animator->PlayFromStart(kStateDeleted, [this](const std::string&) {
        if (onDelete) {
            onDelete(m_EventData);
        }
    });
}

void EventItem::SetPressed(bool pressed) {
    if (m_Background != nullptr) {
        m_Background->SetColor(pressed ? Theme::EventItemPressed : Theme::Background);
    }
}

// Returns false at once when the hint has been done, without adding a hint location to the row.
bool EventItem::ShowTutorialHint() {
    using Data::TutorialHintType;
    if (Tutorial::TutorialHintLocation::isDoneFor(TutorialHintType::COPY_EVENT)) {
        return false;
    }
    return Tutorial::TutorialHintLocation::AddTo(*this, TutorialHintType::COPY_EVENT,
                                                 "TutorialHintLocationCopyEvent")
        .ShowHint();
}

void EventItem::ClearPressed() {
    SetPressed(false);
}

void EventItem::OnPointerDown(const Talvorn::Engine::PointerEventData&) {
    // In delete mode a row is no tap target: it shows no press.
    SetPressed(!m_DeleteShown && !m_Deleting);
}

void EventItem::OnPointerUp(const Talvorn::Engine::PointerEventData&) {
    SetPressed(false);
}

// Delete mode is not checked here; the list's own onClick handler drops the tap in that mode.
void EventItem::OnPointerClick(const Talvorn::Engine::PointerEventData&) {
    if (!m_Deleting && onClick) {
        onClick(m_EventData);
    }
}

// The highlight goes even when nobody listens, as the press has now turned into something other
// than a tap.
void EventItem::OnLongPress(const Talvorn::Engine::PointerEventData&) {
    SetPressed(false);
    if (!m_Deleting && onLongPress) {
        onLongPress(m_EventData);
    }
}

} // namespace Marrowgate::MonthCalendar
