/*
 * Runs the sheet that slides up from the bottom of the month screen with the events of one day.
 * Build makes the parts once and ties the list's callbacks to the panel. Show and Hide move it
 * through one tween, m_Slide, and m_IsShown flips when the move starts, so a panel still sliding
 * out already counts as hidden. Delete mode is a second state: it changes what the close and
 * delete buttons do, blocks adding and holds back refreshes of the list.
 */
#include "app/ui/calendar/DayDetailDisp.h"

#include "app/ui/calendar/DayDetailHeader.h"
#include "app/ui/calendar/EventItem.h"
#include "app/ui/calendar/EventListDisp.h"
#include "app/ui/calendar/NotAvailableMessage.h"
#include "app/ui/calendar/SeparateLine.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/dialog/DataPattern.h"
#include "data/dialog/DialogWrapper.h"
#include "device/DeviceCalendarManager.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Button.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Marrowgate::MonthCalendar {

using Talvorn::Engine::Color;
using Talvorn::Ui::Theme;
namespace Log = Talvorn::Base::Log;

namespace {

// Made on first use and shared by the panels, which works because the states hold no panel and get
// it as the target on each call. The cast below needs that target to be a DayDetailDisp, so the
// controller cannot serve another kind of object.
std::shared_ptr<const Talvorn::Engine::AnimatorController> MenuController() {
    static const auto controller = [] {
        auto c = std::make_shared<Talvorn::Engine::AnimatorController>();
        const auto pose = [](bool on, double seconds) {
            const Talvorn::Ui::Motion motion = Theme::EventItemDeleteSlide;
            return Talvorn::Engine::AnimatorState{
                seconds, false, "Base", [motion, on](Talvorn::Engine::ScreenObject& target, float t) {
                    // One curve serves both directions: an eased value of 0.25 gives a pose of
                    // 0.25 on the way into delete mode and 0.75 on the way out.
                    const float eased = Talvorn::Engine::Easing::Evaluate(motion.ease, t);
                    static_cast<DayDetailDisp&>(target).ShowMenuPose(on ? eased : 1.0f - eased);
                }};
        };
        c->AddState(DayDetailDisp::kStateDefault, pose(false, 0.0));
        c->AddState(DayDetailDisp::kStateStartDeleteMode, pose(true, Theme::EventItemDeleteSlide.seconds));
        c->AddState(DayDetailDisp::kStateEndDeleteMode, pose(false, Theme::EventItemDeleteSlide.seconds));
        return c;
    }();
    return controller;
}

// A title, and why when the calendar is read-only (a failing write has no reason the user can act on).
void ShowDeleteFailed(bool readOnly) {
    Dialog::DataPattern pattern;
    pattern.titleKey = "DELETE_EVENT_FAILED";
    pattern.title = Talvorn::Platform::TextSource::GetLocalizedString(pattern.titleKey);
    if (readOnly) {
        pattern.message = Talvorn::Platform::TextSource::GetLocalizedString("CALENDAR_READ_ONLY");
    }
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}

} // namespace

DayDetailDisp::DayDetailDisp() = default;

void DayDetailDisp::Awake() {
    Build();
}

// How far down the panel must wait so that its shadow does not show either. A blur of 20 with a y
// offset of -4 adds 24 to the height; a positive offset adds nothing to the blur.
float DayDetailDisp::HiddenY() {
    const float shadow = Theme::CardShadow.blur + std::max(0.0f, -Theme::CardShadow.offset.y);
    return -(Theme::DayDetailHeight + shadow);
}

void DayDetailDisp::Build() {
    // Both Awake and Show call this, so the panel works whichever comes first. The header stands
    // as the sign that the parts exist, and a second call changes nothing.
    if (m_Header != nullptr) {
        return;
    }
    // Hangs from the bottom of the month screen, waiting below it until shown.
    Talvorn::Engine::LayoutRect& layout = Layout();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layout.pivot = {0.5f, 0.0f};
    layout.offsetMin = {0.0f, 0.0f};
    layout.offsetMax = {0.0f, Theme::DayDetailHeight};
    layout.localPosition.y = HiddenY();

    // The white sheet with its shadow along the top; it reaches below the panel so that only its top
    // corners are round.
    auto& sheet = AddChild<Talvorn::Engine::Image>("Sheet");
    sheet.Layout().Stretch(0.0f, -Theme::CardRadius, 0.0f, 0.0f);
    sheet.SetCornerRadius(Theme::CardRadius);
    sheet.SetColor(Theme::Background);
    sheet.SetShadow(Theme::CardShadow);

    m_EventListDisp = &AddChild<EventListDisp>("EventListDisp");
    m_EventListDisp->Layout().Stretch(0.0f, 0.0f, 0.0f, Theme::DayDetailHeaderHeight);

    m_Header = &AddChild<DayDetailHeader>("Header");
    Talvorn::Engine::LayoutRect& header = m_Header->Layout();
    header.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.pivot = {0.5f, 1.0f};
    header.offsetMin = {0.0f, -Theme::DayDetailHeaderHeight};
    header.offsetMax = {0.0f, 0.0f};
    m_Header->SetEventListDisp(*m_EventListDisp);

    // Close on the left, the date in the middle of the screen, delete and add on the right.
    const float width = Talvorn::Engine::LayoutSystem::kDefaultCanvasSize.x;
    const float button = Theme::DayDetailButtonSize;
    m_CloseButton = &AddHeaderButton(kCloseButtonName, Theme::PanelMargin);
    m_CloseButton->SetIcon(Talvorn::Ui::Icon::Kind::Close);
    m_AddButton = &AddHeaderButton(kAddButtonName, width - Theme::PanelMargin - button);
    m_AddButton->SetIcon(Talvorn::Ui::Icon::Kind::Plus);
    // The x positions count from the left edge. With a width of 1080, a margin of 40, buttons of
    // 80 and a gap of 16, the add button would start at 960 and this one at 864.
    m_DeleteButton = &AddHeaderButton(kDeleteButtonName,
                                      width - Theme::PanelMargin - 2.0f * button - Theme::DayDetailButtonGap);
    m_DeleteButton->SetIcon(Talvorn::Ui::Icon::Kind::Trash);
    for (Talvorn::Ui::Button* each : {m_CloseButton, m_AddButton, m_DeleteButton}) {
        each->GetIcon()->Layout().Stretch(Theme::DayDetailButtonIconInset, Theme::DayDetailButtonIconInset,
                                          Theme::DayDetailButtonIconInset, Theme::DayDetailButtonIconInset);
    }
    m_CloseButton->onClick = [this] { OnClickClose(); };
    m_AddButton->onClick = [this] { OnClickAddNewEvent(); };
    m_DeleteButton->onClick = [this] { OnClickDeleteEvent(); };

    // The side with two buttons sets the inset for both sides, which keeps the date centred on the
    // screen. With the same sample sizes it is 232, so the title ends at 848, one gap before the
    // delete button.
    const float titleInset = Theme::PanelMargin + 2.0f * button + 2.0f * Theme::DayDetailButtonGap;
    m_DateTitle = &Talvorn::Ui::Build(*m_Header).AddLabel(
        "DateTitle", {titleInset, Theme::DayDetailButtonTop, width - 2.0f * titleInset, button}, "",
        Talvorn::Ui::TextStyle::RowTitle);
    m_DateTitle->SetBold(true);
    m_DateTitle->SetWrap(false);
    m_DateTitle->SetEllipsis(true);
    m_DateTitle->SetAlignment(Talvorn::Engine::TextLabel::HorizontalAlignment::Center);
    m_DateTitle->SetVerticalAlignment(Talvorn::Engine::TextLabel::VerticalAlignment::Middle);
    m_DateTitle->SetRaycastTarget(false);

    auto& line = m_Header->AddChild<SeparateLine>("HeaderLine");
    line.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    line.Layout().pivot = {0.5f, 0.0f};
    line.Layout().offsetMin = {0.0f, 0.0f};
    line.Layout().offsetMax = {0.0f, SeparateLine::PixelHeight(1.0f)};
    // The thickness for a rate of 1 stands unless the input subsystem exists and supplies the
    // screen's own rate.
    if (const auto* input = GetRuntime().FindSubsystem<Talvorn::Engine::InputSystem>()) {
        line.Layout().offsetMax.y = SeparateLine::PixelHeight(input->ScreenWidthRate());
    }

    m_MenuAnimator = &AddChild<Talvorn::Engine::Animator>("MenuAnimator");
    m_MenuAnimator->SetController(MenuController());
    ShowMenuPose(0.0f);

    // With no callback set by the owner, the tap is answered with a message instead of being
    // swallowed.
    m_EventListDisp->onClick = [this](const Data::EventData& event) {
        if (onClickEvent) {
            onClickEvent(event);
        } else {
            NotAvailableMessage::Show();
        }
    };
    m_EventListDisp->onLongPress = [this](const Data::EventData& event) {
        if (onLongPressEvent) {
            onLongPressEvent(event);
        } else {
            NotAvailableMessage::Show();
        }
    };
    m_EventListDisp->onDelete = [this](const Data::EventData& event, bool empty) {
        OnDeleteEvent(event, empty);
    };
    m_EventListDisp->onMovePanel = [this](float y) {
        if (m_IsShown) {
            // The finger takes over from a running slide, which would otherwise overwrite the
            // position at its next update. Zero is the resting place and the upper limit: a y of
            // 30 becomes 0, while -30 is used as it is.
            m_Slide.Kill();
            Layout().localPosition.y = std::min(y, 0.0f);
        }
    };
    m_EventListDisp->onPullClose = [this] { CloseByUser(); };
    m_EventListDisp->onBeginDrag = [this] {
        // A finger on a panel still sliding in takes it where it was going.
        if (m_IsShown && m_Slide.IsRunning()) {
            m_Slide.Complete();
        }
    };
    m_EventListDisp->onHandleVisible = [this](bool visible) { m_Header->SetHandleVisible(visible); };
    // The list's control is off while the panel waits below the screen; Hide switches it off
    // again.
    m_EventListDisp->SetControlActive(false);
}

Talvorn::Ui::Button& DayDetailDisp::AddHeaderButton(const char* name, float x) {
    auto& button = Talvorn::Ui::Build(*m_Header).Add<Talvorn::Ui::Button>(
        name, {x, Theme::DayDetailButtonTop, Theme::DayDetailButtonSize, Theme::DayDetailButtonSize});
    button.SetShape(Talvorn::Engine::Image::Shape::Circle);
    button.SetBackgroundColor(Theme::DayDetailButtonFill);
    button.SetContentColor(Theme::TextPrimary);
    return button;
}

void DayDetailDisp::ShowMenuPose(float pose) {
    m_MenuPose = pose;
    // One check covers both buttons, because Build makes them together before it first sets a
    // pose.
    if (m_AddButton == nullptr) {
        return;
    }
    // Delete mode: the delete button turns red, adding is out of reach.
    m_DeleteButton->SetBackgroundColor(Theme::Mix(Theme::DayDetailButtonFill, Theme::EventItemDelete, pose));
    m_DeleteButton->SetContentColor(Theme::Mix(Theme::TextPrimary, Theme::Background, pose));
    Color add = Theme::DayDetailButtonFill;
    add.a *= 1.0f - pose;
    m_AddButton->SetBackgroundColor(add);
    Color addIcon = Theme::TextPrimary;
    addIcon.a *= 1.0f - pose;
    m_AddButton->SetContentColor(addIcon);
    // At pose 0 the add button is visible and works; in between, at 0.5 say, it is still drawn but
    // no longer enabled; at 1 it is switched off entirely.
    m_AddButton->SetActive(pose < 1.0f);
    m_AddButton->SetEnabled(pose <= 0.0f);
}

void DayDetailDisp::Show(Talvorn::Platform::DateTime date, std::span<const Data::EventData> events) {
    Build();
    m_DateTime = date.Date();
    std::string title;
    // A failure here costs only the title, which stays empty; the events are shown all the same.
    try {
        title =
            Talvorn::Platform::Plugins::Create<Talvorn::Platform::IGoogleCalendar>()->GetDateStringMMMdEEE(
                date.Year(), date.Month(), date.Day());
    } catch (const std::exception& error) {
        Log::Error(std::string("[DayDetailDisp.Show] no date text: ") + error.what());
    }
    m_DateTitle->SetText(title);
    m_EventListDisp->Setup(m_DateTime, events);
    m_Header->SetHandleVisible(true);
    SetDeleteMode(false, false);
    // A panel that is already up just gets the new day's contents, without a second slide or
    // tutorial hint.
    if (m_IsShown) {
        return;
    }
    m_IsShown = true;
    // From below the screen, or from where a slide out that this show interrupts had taken it.
    Layout().localPosition.y = std::max(Layout().localPosition.y, HiddenY());
    // The hint waits for the end of the slide and asks for the items only then, so it goes to the
    // first item of the list as it stands at that moment. It needs a loaded database and more than
    // SHOW_TUTORIAL_CONDITION_DAYS days of use.
    SlideTo(0.0f, m_Show, [this] {
        if (Data::Database::IsLoaded() &&
            Data::Database::GetTotalDaysFromUsingApp() > SHOW_TUTORIAL_CONDITION_DAYS) {
            const std::vector<EventItem*> items = m_EventListDisp->Items();
            if (!items.empty()) {
                items.front()->ShowTutorialHint();
                if (onShowTutorialHint) {
                    onShowTutorialHint(*items.front());
                }
            }
        }
    });
}

void DayDetailDisp::Hide(std::function<void()> on_end) {
    // When the panel is already hidden, on_end is dropped without being called, so a caller cannot
    // count on it.
    if (!m_IsShown) {
        return;
    }
    m_EventListDisp->SetControlActive(false);
    // Cleared before the slide starts, so that the add and delete buttons, the back key and
    // refreshes are ignored on the way out.
    m_IsShown = false;
    m_OnEndHide = std::move(on_end);
    SlideTo(HiddenY(), m_Close, [this] {
        // Moved out and cleared before the call, so a callback that hides the panel again can
        // store a new one without it being wiped afterwards.
        std::function<void()> onEnd = std::move(m_OnEndHide);
        m_OnEndHide = nullptr;
        if (onEnd) {
            onEnd();
        }
        // Delete mode ends here, when the panel has gone from sight, so the buttons do not snap
        // back during the slide.
        SetDeleteMode(false, false);
    });
}

// Starts from wherever the panel is now, so a move that is interrupted turns round without a jump.
// The motion takes its full time however short the remaining way is. The old tween is killed
// first, because two of them would fight over the position.
void DayDetailDisp::SlideTo(float y, const Talvorn::Ui::Motion& motion, std::function<void()> onComplete) {
    m_Slide.Kill();
    Talvorn::Engine::Tween tween(Layout().localPosition.y, y, motion.seconds, motion.ease);
    tween.OnUpdate([this](float value) { Layout().localPosition.y = value; });
    tween.OnComplete(std::move(onComplete));
    m_Slide = Talvorn::Engine::TweenRunner::Start(*this, std::move(tween));
}

// Reads the day's events from the calendar again. In delete mode the list is left as it is, so
// that rows are not replaced while the user is removing them.
void DayDetailDisp::UpdateEventDisp() {
    if (!m_IsShown || m_DeleteMode) {
        return;
    }
    Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const Data::EventList events = manager->GetDisplayEvents(m_DateTime);
    m_EventListDisp->Setup(m_DateTime, events.events);
    m_Header->SetHandleVisible(true);
    UpdateDeleteButton();
}

// The flag is set first, since UpdateDeleteButton reads it at the end. Without animation the list
// and the buttons jump straight to their rest state, which is how Show, the end of Hide and a
// failed delete use it, always with `on` false.
void DayDetailDisp::SetDeleteMode(bool on, bool animate) {
    m_DeleteMode = on;
    if (animate) {
        m_EventListDisp->SetDeleteMode(on);
        m_MenuAnimator->Play(on ? kStateStartDeleteMode : kStateEndDeleteMode);
    } else {
        m_EventListDisp->ResetDeleteMode();
        m_MenuAnimator->JumpToEnd(kStateDefault);
    }
    UpdateDeleteButton();
}

void DayDetailDisp::UpdateDeleteButton() {
    // Nothing to delete: the button rests, unless it has to lead out of delete mode.
    m_DeleteButton->SetEnabled(m_DeleteMode || m_EventListDisp->GetEventItemNum() > 0);
}

// In delete mode the first press only leaves that mode; the next one closes the panel.
void DayDetailDisp::OnClickClose() {
    if (m_DeleteMode) {
        SetDeleteMode(false, true);
        return;
    }
    CloseByUser();
}

// Closing by button, back key or pull. onClosed is called as soon as the slide starts, not when it
// ends; a Hide called directly by the owner does not trigger it.
void DayDetailDisp::CloseByUser() {
    if (!m_IsShown) {
        return;
    }
    Hide();
    if (onClosed) {
        onClosed();
    }
}

void DayDetailDisp::OnClickAddNewEvent() {
    if (!m_IsShown || m_DeleteMode) {
        return;
    }
    if (onAddNewEvent) {
        onAddNewEvent(m_DateTime);
    } else {
        NotAvailableMessage::Show();
    }
}

void DayDetailDisp::OnClickDeleteEvent() {
    if (!m_IsShown) {
        return;
    }
    SetDeleteMode(!m_DeleteMode, true);
}

// Works from the outside in: the calendar first, then the side data, then the owner's callback. A
// failed calendar write returns before the other two, so they still match the event that remains.
// Without a manager the calendar step is skipped and the rest still runs.
void DayDetailDisp::OnDeleteEvent(const Data::EventData& event, bool event_empty) {
    Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    if (manager != nullptr) {
        // A repeating event of a device calendar goes with its later occurrences, without asking.
        const bool alsoFuture = !manager->IsLocalCalendarEvent(event) && event.hasRecurrenceRules();
        try {
            manager->DeleteEvent(event, alsoFuture);
        } catch (const std::exception& error) {
            // The row is gone already; the list shows what the calendar really holds, and the user is
            // told that the delete did not happen.
            Log::Error(std::string("[DayDetailDisp.OnDeleteEvent] not deleted: ") + error.what() + " " +
                       event.description());
            // Delete mode has to end before the refresh, because UpdateEventDisp returns at once
            // while it is on and the removed row would not come back.
            SetDeleteMode(false, false);
            UpdateEventDisp();
            ShowDeleteFailed(!manager->GetCalendar(event.calendarID()).allowModification());
            return;
        }
    }
    // The side data belongs to the whole series: an occurrence leaves it.
    if (!event.IsRepeatInstance() && Data::Database::IsLoaded() &&
        Data::Database::localData().eventAdditionalDataLinker().DeleteData(event.id())) {
        // Written only when DeleteData returned true, so an event without side data costs no save.
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
    if (onDeletedEvent) {
        onDeletedEvent(event);
    }
    // The last row has gone, so delete mode has nothing left to work on and ends by itself.
    if (event_empty) {
        SetDeleteMode(false, true);
    }
    UpdateDeleteButton();
}

// Back does the same as the close button, so in delete mode it takes two presses to close. While
// the panel is hidden the key is reported as not handled.
bool DayDetailDisp::OnKeyDown(const Talvorn::Engine::KeyEvent& key) {
    if (!m_IsShown || !key.IsBack()) {
        return false;
    }
    OnClickClose();
    return true;
}

} // namespace Marrowgate::MonthCalendar
