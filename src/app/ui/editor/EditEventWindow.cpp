/*
 * Edits a working copy of an event and compares it with the untouched original to decide whether
 * to offer saving and whether closing needs a question. The frame with header and palette is built
 * at once, while the rows follow one per frame from Start and stay hidden until they are filled.
 * Row taps open panels whose callbacks write into the working copy, then refresh the rows and the
 * save button. Colour and pay amount are kept beside the event and stored separately under the
 * series id. Saving or deleting ends in Close, followed by the redraw callback.
 */
#include "app/ui/editor/EditEventWindow.h"

#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/NotAvailableMessage.h"
#include "app/ui/editor/EditEventItem.h"
#include "app/ui/editor/EditEventItemCalendar.h"
#include "app/ui/editor/EditEventItemLocation.h"
#include "app/ui/editor/EditEventItemPeriod.h"
#include "app/ui/editor/EditEventItemTitle.h"
#include "app/ui/editor/EditEventText.h"
#include "app/ui/editor/MemoPanel.h"
#include "base/Log.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/EventColor.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "data/GlobalConstant.h"
#include "data/dialog/DialogWrapper.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Awaitables.h"
#include "engine/Runtime.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "platform/Clock.h"
#include "platform/TextSource.h"
#include "savedata/SaveDataManager.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <algorithm>
#include <exception>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
namespace Log = Talvorn::Base::Log;
using Data::GlobalConstant;
using Ui::Theme;

namespace {

constexpr float kMargin = Theme::PanelMargin;
// Space kept free below the rows: the button height with a margin under and over it. It has to
// match the offsets given to the foot at the end of BuildFrame, or the rows would run under the
// buttons.
constexpr float kFootHeight = kMargin + Theme::BottomBarButtonHeight + kMargin;

// An empty string counts as blank too, because all_of is true for an empty range. Only the four
// ASCII characters listed are blank; a title made of some other kind of space passes as text.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// May return null, so the callers test it: display code falls back to the raw calendar id or the
// accent colour, and saving or deleting reports a failure.
Data::DeviceCalendarManager* Manager() {
    return Data::DeviceCalendarManager::Instance();
}

std::shared_ptr<Dialog::DialogWrapper> Dialogs() {
    return Dialog::DialogWrapper::Current();
}

// A panel that is not there yet says so instead of doing nothing.
template <class F> bool Available(const F& panel, const char* titleKey) {
    if (panel) {
        return true;
    }
    MonthCalendar::NotAvailableMessage::Show(titleKey);
    return false;
}

} // namespace

// The name follows the position in the palette, not the colour: index 3 gives "EditColor-3"
// whatever colour sits there.
std::string EditEventWindow::ColorCircleName(int index) {
    return "EditColor-" + std::to_string(index);
}

// For callbacks that can arrive after the window is gone. They hold this reference instead of
// `this` and test Get() before touching the window.
Engine::Ref<EditEventWindow> EditEventWindow::Self() {
    return Engine::Ref<EditEventWindow>::From(*this);
}

// ----- Opening

EditEventWindow& EditEventWindow::ShowNewEvent(Engine::ScreenObject& parent, Talvorn::Platform::DateTime dt,
                                               std::function<void()> on_end, Redraw redraw) {
    // The callbacks are stored before the setup. The rows do not exist yet when this returns; they
    // are built after Start and filled from the working copy prepared by SetupNew.
    auto& window = parent.AddChild<EditEventWindow>(kObjectName);
    window.m_OnEnd = std::move(on_end);
    window.m_Redraw = std::move(redraw);
    window.SetupNew(dt);
    return window;
}

EditEventWindow& EditEventWindow::Show(Engine::ScreenObject& parent, const Data::EventData& ev,
                                       std::function<void()> on_end, Redraw redraw) {
    auto& window = parent.AddChild<EditEventWindow>(kObjectName);
    window.m_OnEnd = std::move(on_end);
    window.m_Redraw = std::move(redraw);
    window.SetupExisting(ev);
    return window;
}

// Runs a complete build of the editor where nobody sees or touches it. The group is transparent
// and ignores input, and the flag set below makes Start skip the common UI and the close guard.
// BuildRows then closes the window itself, which ends in the callback that removes the group.
void EditEventWindow::WarmUp(Engine::ScreenObject& hiddenLayer) {
    auto& group = hiddenLayer.AddChild<Engine::CanvasGroup>("EditorWarmUp");
    group.Layout().Stretch();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& window = group.AddChild<EditEventWindow>(kObjectName);
    window.m_WarmUp = true;
    window.SetupNew(Talvorn::Platform::Clock::Current()->Today());
    // Destroys the whole group, and the window with it. Close empties m_OnEnd before calling this,
    // so OnDestroy does not run it a second time. The reference covers the case where the group
    // has already gone.
    window.m_OnEnd = [ref = Engine::Ref<Engine::CanvasGroup>::From(group)] {
        if (Engine::CanvasGroup* live = ref.Get()) {
            Engine::ScreenObject::Destroy(live);
        }
    };
}

// Leaves m_EventDataOriginal empty, so IsEventDataModified stays false for a new event. The save
// button relies on m_NewEvent instead. BuildFrame comes first because RefreshColor and
// UpdateSaveButton use the header widgets.
void EditEventWindow::SetupNew(Talvorn::Platform::DateTime dt) {
    BuildFrame();
    m_NewEvent = true;
    Data::EventData work;
    work.SetupDate(Data::Period(dt));
    if (Data::DeviceCalendarManager* manager = Manager()) {
        work.SetCalendarID(manager->GetDefaultCalendarID());
    } else {
        work.SetCalendarID(std::string(GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID));
    }
    m_EventDataWork = std::move(work);
    // The default colour is both the starting point and the current choice, so an untouched new
    // event has no colour change.
    m_EventColorIDOriginal = GlobalConstant::DefaultEventColorID;
    m_CheckedColorId = m_EventColorIDOriginal;
    m_SalaryAmountOriginal = Data::SalaryAmount::CreateUnSpecified();
    m_SalaryAmountWork = m_SalaryAmountOriginal;
    RefreshColor();
    UpdateSaveButton();
}

void EditEventWindow::SetupExisting(const Data::EventData& ev) {
    BuildFrame();
    m_NewEvent = false;
    // The first copy is never edited: it is the reference for the modified test, and saving and
    // deleting pass it to the manager. Edits go to the second copy only.
    m_EventDataOriginal = ev;
    m_EventDataWork = ev;
    m_IsShiftEvent = Data::Util::IsShiftEvent(ev);
    // Values for when the database is not loaded: no colour of its own and no pay amount. The
    // block below replaces them with what is stored.
    m_EventColorIDOriginal = GlobalConstant::COLOR_ID_NULL;
    m_SalaryAmountOriginal = Data::SalaryAmount::CreateUnSpecified();
    if (Data::Database::IsLoaded()) {
        Data::LocalData& local = Data::Database::localData();
        const auto& linker = local.eventAdditionalDataLinker();
        m_IsHolidayShiftEvent = m_IsShiftEvent && Data::EventColor::isHolidayShift(ev, linker);
        m_EventColorIDOriginal = Data::EventColor::GetEventColorId(ev, linker, local.eventColorInfos,
                                                                   Data::Database::colorTable());
        // The pay amount is filed under the id of the series, so the repeat part of the id is
        // removed first. SaveEventAdditionalData does the same when writing; the two have to
        // agree, or a stored amount would not be found again.
        const std::string seriesId = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(ev.id());
        if (auto amount = linker.GetSalaryAmount(seriesId)) {
            m_SalaryAmountOriginal = *amount;
        }
    }
    // Work and original start out equal for pay and colour alike, so the save button stays hidden
    // until something really changes.
    m_SalaryAmountWork = m_SalaryAmountOriginal;
    m_CheckedColorId = m_EventColorIDOriginal;
    RefreshColor();
    UpdateSaveButton();
}

// ----- Building

void EditEventWindow::Awake() {
    BuildFrame();
}

// Called from Awake and from both setups, whichever comes first. m_Header doubles as the "already
// built" mark, so later calls return without adding a second set of widgets.
void EditEventWindow::BuildFrame() {
    if (m_Header != nullptr) {
        return;
    }
    // Full width and height under the status band; the sheet's top corners show below it.
    Layout().Stretch(0.0f, 0.0f, 0.0f, Theme::StatusBarHeight + Theme::EditorTopGap);
    Engine::Image& sheet = AddSheet();

    // The foot squares the bar's lower corners; it lies under the bar and its buttons.
    m_HeaderFoot = &Ui::Build(sheet).Add<Engine::Image>(
        "HeaderFoot", {0.0f, Theme::EditorHeaderHeight - Theme::CardRadius, 1080.0f, Theme::CardRadius});
    m_Header =
        &Ui::Build(sheet).Add<Engine::Image>("Header", {0.0f, 0.0f, 1080.0f, Theme::EditorHeaderHeight});
    m_Header->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_Header->SetCornerRadius(Theme::CardRadius);
    // What the sheet is for, in the middle of the bar (clear of the save button on either side).
    const float titleInset = kMargin + Theme::EditorSaveWidth + Theme::SeparatorGap;
    m_HeaderTitle = &Ui::Build(*m_Header).AddLabel(
        "HeaderTitle", {titleInset, 0.0f, 1080.0f - 2 * titleInset, Theme::EditorHeaderHeight}, "",
        Ui::TextStyle::RowTitle);
    m_HeaderTitle->SetFontSize(Theme::EditorHeaderTitle.size);
    m_HeaderTitle->SetBold(Theme::EditorHeaderTitle.bold);
    m_HeaderTitle->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_HeaderTitle->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_HeaderTitle->SetEllipsis(true);
    m_HeaderTitle->SetRaycastTarget(false);
    m_SaveButton =
        &Ui::Build(*m_Header).AddButton(kSaveName,
                                        {1080.0f - kMargin - Theme::EditorSaveWidth,
                                         (Theme::EditorHeaderHeight - Theme::EditorSaveHeight) / 2.0f,
                                         Theme::EditorSaveWidth, Theme::EditorSaveHeight},
                                        Talvorn::Platform::TextSource::GetLocalizedString("SAVE"));
    m_SaveButton->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_SaveButton->SetCornerRadius(Theme::EditorSaveRadius);
    m_SaveButton->SetBackgroundColor(Theme::EditorSaveFill);
    m_SaveButton->Label()->SetBold(true);
    m_SaveButton->onClick = [this] { OnClickSave(); };

    m_Palette = &Ui::Build(sheet).Add<Engine::ScreenObject>(
        "Palette", {0.0f, Theme::EditorHeaderHeight, 1080.0f, Theme::EditorPaletteHeight});
    BuildPalette();

    auto& paletteLine = m_Palette->AddChild<Engine::Image>("Line");
    // Both anchors sit on the bottom edge and span the full width, and the offsets count upwards
    // from there. The line therefore covers the lowest SeparatorLine units of the palette.
    paletteLine.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    paletteLine.Layout().offsetMin = {0.0f, 0.0f};
    paletteLine.Layout().offsetMax = {0.0f, Theme::SeparatorLine};
    paletteLine.SetColor(Theme::Hairline);
    paletteLine.SetRaycastTarget(false);

    // The rows scroll between the palette and the foot; unseen and deaf until they are all there.
    m_ColumnGroup = &sheet.AddChild<Engine::CanvasGroup>("RowsGroup");
    // The second argument is the bottom inset and the fourth the top one, so the rows keep clear
    // of the foot below and of the header and palette above.
    m_ColumnGroup->Layout().Stretch(0.0f, kFootHeight, 0.0f,
                                    Theme::EditorHeaderHeight + Theme::EditorPaletteHeight);
    m_ColumnGroup->SetAlpha(0.0f);
    m_ColumnGroup->SetInteractable(false);
    m_Scroll = &m_ColumnGroup->AddChild<Engine::ScrollView>("Rows");
    m_Scroll->Layout().Stretch();
    m_Scroll->SetColor(Theme::Background);
    m_Column = &m_Scroll->AddChild<Engine::VerticalLayoutGroup>("Column");
    m_Column->Layout().HangFromTop();
    m_Column->forceExpandHeight = false;
    m_Column->padding = {0.0f, 0.0f, 0.0f, Theme::PanelMargin};
    m_Scroll->SetContent(m_Column);

    auto& foot = sheet.AddChild<Engine::ScreenObject>(kBottomBarParentName);
    foot.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    foot.Layout().offsetMin = {kMargin, kMargin};
    foot.Layout().offsetMax = {-kMargin, kMargin + Theme::BottomBarButtonHeight};
}

// Creates a fixed number of circles with their rings, then the button for the full list, and
// colours the circles last. Circles without a colour are hidden but keep their slots, so the
// button stays at the right end however short the palette is.
void EditEventWindow::BuildPalette() {
    const float circle = Theme::EditorPaletteCircle;
    const int slots = PALETTE_COLOR_NUM + 1; // the circles and the button for the full list
    // Spreads the slots so that the first starts on the left margin and the last ends on the right
    // one. With a margin of 40, circles of 80 and 9 slots, for instance, the gap is (1000 - 720) /
    // 8 = 35; the last slot starts at 40 + 8 * 115 = 960 and ends at 1040.
    const float gap = (1080.0f - 2 * kMargin - slots * circle) / static_cast<float>(slots - 1);
    const float top = (Theme::EditorPaletteHeight - circle) / 2.0f;
    for (int i = 0; i < PALETTE_COLOR_NUM; ++i) {
        const float x = kMargin + static_cast<float>(i) * (circle + gap);
        auto& button = Ui::Build(*m_Palette).AddButton(ColorCircleName(i), {x, top, circle, circle}, "");
        button.SetShape(Engine::Image::Shape::Circle);
        const float ring = Theme::EditorPaletteRing;
        // The ring's box is two stroke widths larger than the circle on each side and shares its
        // centre. A stroke of 4 around a circle of 80 gives a box of 96 that starts 8 further left
        // and higher, so the stroke does not cover the colour.
        auto& mark =
            Ui::Build(*m_Palette)
                .Add<Engine::Image>("Ring-" + std::to_string(i),
                                    {x - 2 * ring, top - 2 * ring, circle + 4 * ring, circle + 4 * ring});
        mark.SetShape(Engine::Image::Shape::Circle);
        mark.SetColor(Engine::Color::Clear());
        mark.SetStroke(Theme::EditorPaletteRingColor, ring);
        // The ring's box overlaps the circle and is added after it, so it must not take the taps
        // meant for the button.
        mark.SetRaycastTarget(false);
        mark.SetActive(false);
        // Captures the position rather than a colour id; OnClickPaletteColor looks the id up at
        // the moment of the tap.
        button.onClick = [this, i] { OnClickPaletteColor(i); };
        m_Circles[static_cast<std::size_t>(i)] = &button;
        m_Rings[static_cast<std::size_t>(i)] = &mark;
    }
    const float x = kMargin + static_cast<float>(PALETTE_COLOR_NUM) * (circle + gap);
    auto& more = Ui::Build(*m_Palette).AddButton(kMoreColorsName, {x, top, circle, circle}, "");
    more.SetShape(Engine::Image::Shape::Circle);
    more.SetBackgroundColor(Theme::GroupedBackground);
    more.SetContentColor(Theme::TextPrimary);
    more.SetIcon(Ui::Icon::Kind::MenuDots);
    // A fifth of the circle stays free on each side, leaving the icon 60 percent: a circle of 80
    // gives an inset of 16 and an icon of 48.
    const float inset = circle * 0.2f;
    more.GetIcon()->Layout().PlaceTopLeft(inset, inset, circle - 2 * inset, circle - 2 * inset);
    more.onClick = [this] { OnClickMoreColors(); };
    const std::vector<int> ids = PaletteColorIds();
    for (std::size_t i = 0; i < m_Circles.size(); ++i) {
        if (i < ids.size() && Data::Database::IsLoaded()) {
            m_Circles[i]->SetBackgroundColor(
                Ui::ToEngineColor(Data::Database::colorTable().GetColor(ids[i])));
        } else {
            m_Circles[i]->SetActive(false);
        }
    }
}

// Returns the colours in the order of the setting, cut off after PALETTE_COLOR_NUM. Entry i
// belongs to circle i and ring i. The list can be shorter than the row of circles, and is empty
// without a loaded database, so callers check the index against its size.
std::vector<int> EditEventWindow::PaletteColorIds() const {
    std::vector<int> ids;
    if (!Data::Database::IsLoaded()) {
        return ids;
    }
    for (const auto& item : Data::Database::applicationSetting().colorPaletteForEvent().items()) {
        if (static_cast<int>(ids.size()) == PALETTE_COLOR_NUM) {
            break;
        }
        ids.push_back(item.colorID);
    }
    return ids;
}

void EditEventWindow::Start() {
    if (!m_WarmUp) {
        ShowCommonUI();
        // The guard returns true to hold the app back and false to let it close. Only an existing
        // event with changes holds it; a new event does not, whatever has been entered.
        m_CloseGuard = GetRuntime().AddCloseGuard([ref = Self()] {
            EditEventWindow* window = ref.Get();
            if (window == nullptr || window->m_Closing || window->m_NewEvent ||
                !window->CheckEventModified()) {
                return false;
            }
            // Asked first; thrown away, the app closes after all.
            Dialogs()->ShowDiscardChanges([ref] {
                if (EditEventWindow* live = ref.Get()) {
                    // The runtime is fetched before Close. Close also removes this guard, so the
                    // Quit that follows is not held back by the same question.
                    Engine::Runtime& runtime = live->GetRuntime();
                    live->Close();
                    runtime.Quit();
                }
            });
            return true;
        });
    }
    m_Building = StartStep([this]() -> Engine::Step { return BuildRows(); });
}

// A coroutine that adds one row and then waits a frame, which spreads the cost of building. Until
// its turn comes a row pointer is null, and the header already responds meanwhile, so RefreshColor
// and OnClickSave test the row they use. RefreshRows is first called from FillFromWork, when all
// the rows exist.
Engine::Step EditEventWindow::BuildRows() {
    auto row = [this](const char* name, const char* captionKey) {
        auto& item = m_Column->AddChild<EditEventItem>(name);
        item.Build(captionKey, Theme::EditorRowHeight);
        return &item;
    };
    m_TitleRow = &m_Column->AddChild<EditEventItemTitle>("TitleRow");
    m_TitleRow->Build(Theme::EditorTitleRowHeight);
    m_TitleRow->onEndEdit = [this](const std::string& text) {
        m_EventDataWork.SetTitle(text);
        UpdateSaveButton();
    };
    // Takes over the title on every change and not just at the end of the edit, so the save button
    // follows the typing.
    m_TitleRow->Field().onValueChanged = [this](const std::string& text) {
        m_EventDataWork.SetTitle(text);
        UpdateSaveButton();
    };
    co_await Engine::NextFrame();
    m_PeriodRow = &m_Column->AddChild<EditEventItemPeriod>(kPeriodName);
    m_PeriodRow->BuildPeriod(Theme::EditorPeriodRowHeight);
    m_PeriodRow->onClick = [this] { OnClickPeriod(); };
    co_await Engine::NextFrame();
    m_BreakTimeRow = row(kBreakTimeName, "BREAK_TIME");
    m_BreakTimeRow->onClick = [this] { OnClickBreakTime(); };
    co_await Engine::NextFrame();
    m_PayAmountRow = row(kPayAmountName, "SALARY_AMOUNT");
    m_PayAmountRow->onClick = [this] { OnClickPayAmount(); };
    co_await Engine::NextFrame();
    m_RemindersRow = row(kRemindersName, "ALARM");
    m_RemindersRow->onClick = [this] { OnClickReminders(); };
    co_await Engine::NextFrame();
    m_CalendarRow = &m_Column->AddChild<EditEventItemCalendar>(kCalendarName);
    m_CalendarRow->BuildCalendar(Theme::EditorRowHeight);
    m_CalendarRow->onClick = [this] { OnClickCalendar(); };
    co_await Engine::NextFrame();
    m_RepeatRow = row(kRepeatName, "REPEAT");
    m_RepeatRow->onClick = [this] { OnClickRepeat(); };
    co_await Engine::NextFrame();
    m_LocationRow = &m_Column->AddChild<EditEventItemLocation>("LocationRow");
    m_LocationRow->Build(Theme::EditorRowHeight);
    m_LocationRow->onEndEdit = [this](const std::string& text) {
        m_EventDataWork.SetLocationRawData(text);
        UpdateSaveButton();
    };
    // Copies the handler assigned just above, so that assignment has to come first; a handler
    // given to onEndEdit later would not reach onValueChanged.
    m_LocationRow->Field().onValueChanged = m_LocationRow->onEndEdit;
    m_LocationRow->onClickWorkplace = [this] { OnClickWorkplace(); };
    co_await Engine::NextFrame();
    // No caption: its placeholder says what it holds.
    m_MemoRow = row(kMemoName, "");
    m_MemoRow->onClick = [this] { OnClickMemo(); };
    co_await Engine::NextFrame();
    auto& deleteRow = m_Column->AddChild<Engine::ScreenObject>("DeleteRow");
    // The extra PanelMargin is the space above the button, which is placed that far down inside
    // the row. Hiding the row removes button and space together.
    deleteRow.Layout().element.preferredHeight = Theme::EditorRowHeight + Theme::PanelMargin;
    m_DeleteButton = &Ui::Build(deleteRow).AddButton(
        kDeleteName, {kMargin, Theme::PanelMargin, 1080.0f - 2 * kMargin, Theme::EditorRowHeight},
        Talvorn::Platform::TextSource::GetLocalizedString("DELETE"));
    m_DeleteButton->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_DeleteButton->SetCornerRadius(Theme::CardRadius);
    m_DeleteButton->SetBackgroundColor(Theme::GroupedBackground);
    m_DeleteButton->SetContentColor(Theme::EditorDeleteText);
    m_DeleteButton->onClick = [this] { OnClickDelete(); };

    // Comes after the last row, because it touches all of them without testing the pointers.
    FillFromWork();
    if (m_WarmUp) {
        m_LoadDone = true;
        co_await Engine::NextFrame();
        // In a warm-up Close ends in destroying the group this window belongs to, so the coroutine
        // returns at once and touches no member afterwards.
        Close();
        co_return;
    }
    co_await Engine::NextFrame();
    // Shown only now, one frame after filling, so the empty rows and the slides started by
    // FillFromWork's first pass are not on display while the column is being put together.
    m_ColumnGroup->SetAlpha(1.0f);
    m_ColumnGroup->SetInteractable(true);
    m_Scroll->SetOffset({0.0f, 0.0f});
    m_LoadDone = true;
}

// Brings the finished rows in line with the kind of event. A working shift shows break time and
// pay amount, a holiday shift hides both, and neither kind of shift shows the repeat row. Other
// events show the repeat row without break time and pay.
void EditEventWindow::FillFromWork() {
    m_TitleRow->SetText(m_EventDataWork.title());
    const bool shift = m_IsShiftEvent;
    const bool holiday = m_IsHolidayShiftEvent;
    if (shift && !holiday) {
        m_BreakTimeRow->SlideIn();
        m_PayAmountRow->SlideIn();
    } else {
        m_BreakTimeRow->SlideOut();
        m_PayAmountRow->SlideOut();
    }
    if (shift) {
        m_RepeatRow->SlideOut();
    } else {
        m_RepeatRow->SlideIn();
    }
    m_LocationRow->SetWorkplaceMode(shift);
    // A shift shows GetLocation, the value the workplace panel changes. Other events show the raw
    // location, the same value the text field writes back with SetLocationRawData.
    m_LocationRow->SetText(shift ? m_EventDataWork.GetLocation() : m_EventDataWork.GetLocationRawData());
    // Switches the surrounding DeleteRow, not the button, so that the row's height goes too. A new
    // event has nothing to delete.
    m_DeleteButton->Parent()->SetActive(!m_NewEvent);
    RefreshRows();
    RefreshColor();
    UpdateSaveButton();
}

// Rewrites the rows from the working copy after a panel has changed it. Title and location are not
// included: they are text inputs, filled by FillFromWork, and the workplace callback sets the
// location itself.
void EditEventWindow::RefreshRows() {
    if (m_PeriodRow == nullptr) {
        return;
    }
    const Data::EventData& work = m_EventDataWork;
    m_PeriodRow->Setup(work);
    m_BreakTimeRow->Setup(work.GetBreakTimeTitle(), work.isBreakTimeActive());
    m_PayAmountRow->Setup(EditEventText::PayAmountTitle(m_SalaryAmountWork),
                          m_SalaryAmountWork.isSpecified());
    m_RemindersRow->Setup(EditEventText::AlarmsTitle(work.alarms(), work.wholeday()), work.hasAlarms());
    m_RepeatRow->Setup(EditEventText::RepeatTitle(work), work.hasRecurrenceRules());
    if (work.hasMemo()) {
        std::string memo = work.memo();
        // The row shows the memo on one line, so line breaks become spaces: "a\nb" is shown as "a
        // b". Only this local copy changes; the event keeps its breaks.
        std::replace(memo.begin(), memo.end(), '\n', ' ');
        m_MemoRow->Setup(memo, true);
    } else {
        m_MemoRow->Setup(Talvorn::Platform::TextSource::GetLocalizedString("MENU_MEMO"), false);
    }
    if (Data::DeviceCalendarManager* manager = Manager()) {
        const Data::CalendarData& calendar = manager->GetCalendar(work.calendarID());
        m_CalendarRow->Setup(calendar.title(),
                             Ui::ToEngineColor(manager->GetCalendarColor(work.calendarID())));
    } else {
        m_CalendarRow->Setup(work.calendarID(), Theme::Accent);
    }
}

// The first match wins: the colour chosen for the event, then the colour of its calendar, then the
// accent colour when there is no calendar manager.
Engine::Color EditEventWindow::headerColor() const {
    if (m_CheckedColorId != GlobalConstant::COLOR_ID_NULL && Data::Database::IsLoaded()) {
        return Ui::ToEngineColor(Data::Database::colorTable().GetColor(m_CheckedColorId));
    }
    if (Data::DeviceCalendarManager* manager = Manager()) {
        return Ui::ToEngineColor(manager->GetCalendarColor(m_EventDataWork.calendarID()));
    }
    return Theme::Accent;
}

void EditEventWindow::RefreshColor() {
    const Engine::Color color = headerColor();
    m_Header->SetColor(color);
    m_HeaderFoot->SetColor(color);
    // The text colour is derived from the header colour, so it has to be worked out again whenever
    // that changes. It is shared by the title and the save button.
    const Engine::Color text = MonthCalendar::EventBar::TitleColorOn(color);
    m_SaveButton->SetContentColor(text);
    m_HeaderTitle->SetColor(text);
    // Set here rather than in BuildFrame, which can run from Awake before m_NewEvent has its final
    // value.
    m_HeaderTitle->SetText(
        Talvorn::Platform::TextSource::GetLocalizedString(m_NewEvent ? "NEW_EVENT" : "EDIT_EVENT"));
    const std::vector<int> ids = PaletteColorIds();
    for (std::size_t i = 0; i < m_Rings.size(); ++i) {
        // A ring marks the chosen colour if the palette holds it. A colour picked from the full
        // list may light no ring, and then the calendar's check mark stays off as well, since that
        // stands for having no colour of its own.
        m_Rings[i]->SetActive(i < ids.size() && ids[i] == m_CheckedColorId);
    }
    if (m_CalendarRow != nullptr) {
        m_CalendarRow->SetCheckMark(m_CheckedColorId == GlobalConstant::COLOR_ID_NULL);
    }
}

bool EditEventWindow::IsCalendarCheckShown() const {
    return m_CalendarRow != nullptr && m_CalendarRow->IsCheckMarkShown();
}

// ----- The modified test

bool EditEventWindow::IsPayAmountModified() const {
    // Pay counts only where its row is shown, on a shift that is not a holiday; otherwise a
    // difference must not bring up the save button.
    if (!m_IsShiftEvent || m_IsHolidayShiftEvent) {
        return false;
    }
    // Compared in both directions; a difference found either way round counts as a change.
    return !Data::SalaryAmount::CheckEqual(&m_SalaryAmountWork, &m_SalaryAmountOriginal) ||
           !Data::SalaryAmount::CheckEqual(&m_SalaryAmountOriginal, &m_SalaryAmountWork);
}

// COLOR_ID_NULL is a state like the others. Going from no colour to colour 5 is a change, and so
// is going from 5 to none, while returning to the starting value leaves nothing to save.
bool EditEventWindow::IsColorModified() const {
    if (m_EventColorIDOriginal == GlobalConstant::COLOR_ID_NULL) {
        return m_CheckedColorId != GlobalConstant::COLOR_ID_NULL;
    }
    return m_CheckedColorId != m_EventColorIDOriginal;
}

bool EditEventWindow::IsEventDataModified() const {
    // Without an original, as in a new event, there is nothing to compare and the answer is false.
    return m_EventDataOriginal.has_value() && !m_EventDataWork.IsEqual(*m_EventDataOriginal);
}

bool EditEventWindow::CheckEventModified() const {
    return IsPayAmountModified() || IsColorModified() || IsEventDataModified();
}

void EditEventWindow::UpdateSaveButton() {
    m_SaveButton->SetActive(IsSaveButtonShown());
}

bool EditEventWindow::IsSaveButtonShown() const {
    // A new event offers saving from the start, even without a title; OnClickSave is where a blank
    // title is turned away.
    return m_NewEvent || CheckEventModified();
}

// Walks from the named object up to the column, and one inactive step on the way makes it hidden.
// That matters for the delete button, which stays active itself while its parent row is switched
// off. An unknown name gives false.
bool EditEventWindow::IsRowShown(const char* name) const {
    const Engine::ScreenObject* found = m_Column != nullptr ? m_Column->FindDescendant(name) : nullptr;
    for (const Engine::ScreenObject* node = found; node != nullptr && node != m_Column;
         node = node->Parent()) {
        if (!node->ActiveSelf()) {
            return false;
        }
    }
    return found != nullptr;
}

std::string EditEventWindow::RowText(const char* name) const {
    // The period row supplies its text through ShownText. Other names have to lead to a
    // Ui::Button; an unknown name or another kind of object gives an empty string. The string_view
    // makes this a comparison of characters rather than of pointers.
    if (m_PeriodRow != nullptr && std::string_view(name) == kPeriodName) {
        return m_PeriodRow->ShownText();
    }
    const auto* item =
        m_Column != nullptr ? dynamic_cast<const Ui::Button*>(m_Column->FindDescendant(name)) : nullptr;
    return item != nullptr ? item->Text() : std::string();
}

// ----- Colours

void EditEventWindow::OnClickPaletteColor(int index) {
    const std::vector<int> ids = PaletteColorIds();
    // The setting may hold fewer colours than there are circles, so an index past the end is
    // ignored.
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        return;
    }
    SelectColor(ids[static_cast<std::size_t>(index)]);
}

// Shared by the palette and the full list. The choice stays in m_CheckedColorId and does not enter
// the working event, which is why the modified test looks at colour separately.
void EditEventWindow::SelectColor(int colorId) {
    m_CheckedColorId = colorId;
    RefreshColor();
    UpdateSaveButton();
}

void EditEventWindow::OnClickMoreColors() {
    if (!Available(m_Panels.moreColors, "COLOR") || !Data::Database::IsLoaded()) {
        return;
    }
    MoreColorsRequest request;
    // A pointer to the palette in the application setting, not a copy, so the setting has to
    // outlive the request.
    request.palette = &Data::Database::applicationSetting().colorPaletteForEvent();
    request.selectedColorId = m_CheckedColorId;
    request.paletteColorsShown = PALETTE_COLOR_NUM;
    request.onSelect = [ref = Self()](int colorId) {
        if (EditEventWindow* window = ref.Get()) {
            window->SelectColor(colorId);
        }
    };
    request.onCancel = [] {};
    m_Panels.moreColors(std::move(request));
}

// ----- Row taps

void EditEventWindow::OnClickPeriod() {
    if (!Available(m_Panels.period, "")) {
        return;
    }
    m_PeriodRow->SetHighlight(true);
    // The callback carries no value: the row is shown again from m_EventDataWork, which was handed
    // to the panel.
    m_Panels.period(m_EventDataWork, [ref = Self()] {
        if (EditEventWindow* window = ref.Get()) {
            window->m_PeriodRow->SetHighlight(false);
            // The reminder titles depend on whole day.
            window->RefreshRows();
            window->UpdateSaveButton();
        }
    });
}

void EditEventWindow::OnClickReminders() {
    if (!Available(m_Panels.reminders, "ALARM")) {
        return;
    }
    m_RemindersRow->SetHighlight(true);
    m_Panels.reminders(m_EventDataWork, [ref = Self()](std::vector<Data::Alarm> alarms) {
        if (EditEventWindow* window = ref.Get()) {
            window->m_RemindersRow->SetHighlight(false);
            // The delivered list replaces the old alarms as a whole, so an empty list removes them
            // all.
            window->m_EventDataWork.SetAlarms(std::move(alarms));
            window->RefreshRows();
            window->UpdateSaveButton();
        }
    });
}

void EditEventWindow::OnClickCalendar() {
    if (!Available(m_Panels.calendar, "CALENDAR")) {
        return;
    }
    m_CalendarRow->SetHighlight(true);
    m_Panels.calendar(m_EventDataWork.calendarID(), [ref = Self()](std::optional<Data::CalendarData> chosen) {
        EditEventWindow* window = ref.Get();
        if (window == nullptr) {
            return;
        }
        window->m_CalendarRow->SetHighlight(false);
        // Without a choice only the highlight goes and the event stays as it was. Choosing the
        // calendar that is already set still clears the event's own colour, which then counts as a
        // change if it had one.
        if (chosen) {
            window->m_EventDataWork.SetCalendarID(chosen->id());
            // A chosen calendar brings its own colour back.
            window->m_CheckedColorId = GlobalConstant::COLOR_ID_NULL;
            window->RefreshRows();
            window->RefreshColor();
        }
        window->UpdateSaveButton();
    });
}

void EditEventWindow::OnClickRepeat() {
    if (!Available(m_Panels.repeat, "REPEAT")) {
        return;
    }
    m_RepeatRow->SetHighlight(true);
    m_Panels.repeat(m_EventDataWork, [ref = Self()] {
        if (EditEventWindow* window = ref.Get()) {
            window->m_RepeatRow->SetHighlight(false);
            window->RefreshRows();
            window->UpdateSaveButton();
        }
    });
}

void EditEventWindow::OnClickWorkplace() {
    if (!Available(m_Panels.workplace, "OFFICE_NAME")) {
        return;
    }
    m_LocationRow->WorkplaceRow().SetHighlight(true);
    m_Panels.workplace(m_EventDataWork.GetLocation(), [ref = Self()](std::optional<std::string> name) {
        EditEventWindow* window = ref.Get();
        if (window == nullptr) {
            return;
        }
        window->m_LocationRow->WorkplaceRow().SetHighlight(false);
        if (name) {
            window->m_EventDataWork.ChangeLocation(*name);
            // The text is read back from the event after ChangeLocation, and set directly because
            // RefreshRows leaves the location row alone.
            window->m_LocationRow->SetText(window->m_EventDataWork.GetLocation());
        }
        window->UpdateSaveButton();
    });
}

void EditEventWindow::OnClickBreakTime() {
    if (!Available(m_Panels.breakTime, "BREAK_TIME")) {
        return;
    }
    m_BreakTimeRow->SetHighlight(true);
    m_Panels.breakTime(m_EventDataWork.GetBreakTimeString(), [ref = Self()](std::string text) {
        if (EditEventWindow* window = ref.Get()) {
            window->m_BreakTimeRow->SetHighlight(false);
            window->m_EventDataWork.SetBreakTime(text);
            window->RefreshRows();
            window->UpdateSaveButton();
        }
    });
}

void EditEventWindow::OnClickPayAmount() {
    if (!Available(m_Panels.payAmount, "SALARY_AMOUNT")) {
        return;
    }
    m_PayAmountRow->SetHighlight(true);
    const auto ref = Self();
    m_Panels.payAmount(
        m_SalaryAmountWork,
        [ref](bool inputIsEmpty, double value) {
            if (EditEventWindow* window = ref.Get()) {
                window->m_PayAmountRow->SetHighlight(false);
                window->m_SalaryAmountWork =
                    inputIsEmpty ? Data::SalaryAmount::CreateUnSpecified() : Data::SalaryAmount(true, value);
                window->RefreshRows();
                window->UpdateSaveButton();
            }
        },
        [ref] {
            // The second callback ends the panel without a value: it takes the highlight away and
            // leaves the amount alone.
            if (EditEventWindow* window = ref.Get()) {
                window->m_PayAmountRow->SetHighlight(false);
            }
        });
}

void EditEventWindow::OnClickMemo() {
    m_MemoRow->SetHighlight(true);
    Engine::ScreenObject* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    // The panel is shown on the window's parent, beside the editor and not inside it. Its callback
    // replaces the whole memo, and RefreshRows then makes the one-line version for the row.
    MemoPanel::Show(*parent, m_EventDataWork.memo(), [ref = Self()](const std::string& text) {
        if (EditEventWindow* window = ref.Get()) {
            window->m_MemoRow->SetHighlight(false);
            window->m_EventDataWork.SetMemo(text);
            window->RefreshRows();
            window->UpdateSaveButton();
        }
    });
}

// ----- Save, delete, close

void EditEventWindow::OnClickSave() {
    if (m_Closing) {
        return;
    }
    // Reads the field once more, so that text still being edited is saved too. The header can be
    // tapped before the title row exists; the title from the setup is then used as it is.
    if (m_TitleRow != nullptr) {
        m_EventDataWork.SetTitle(m_TitleRow->Text());
    }
    if (IsBlank(m_EventDataWork.title())) {
        Dialogs()->ShowNoTitle();
        return;
    }
    if (m_NewEvent) {
        SaveNewEvent();
        return;
    }
    Data::DeviceCalendarManager* manager = Manager();
    const Data::EventData& original = *m_EventDataOriginal;
    // The question about later occurrences is skipped in three cases: a local calendar event, an
    // event that did not repeat, and a change of colour or pay alone. A weekly event of a device
    // calendar that only gets a new colour is therefore saved at once. The test uses the
    // original's rules, not the edited ones.
    if ((manager != nullptr && manager->IsLocalCalendarEvent(original)) || !original.hasRecurrenceRules() ||
        !IsEventDataModified()) {
        SaveModifiedEvent(false);
        return;
    }
    const auto ref = Self();
    // The first callback saves this and the future occurrences, the second only this one. The
    // window stays open until one of them runs.
    Dialogs()->ShowReccurentEventChange(
        [ref] {
            if (EditEventWindow* window = ref.Get()) {
                window->SaveModifiedEvent(true);
            }
        },
        [ref] {
            if (EditEventWindow* window = ref.Get()) {
                window->SaveModifiedEvent(false);
            }
        });
}

void EditEventWindow::SaveNewEvent() {
    Data::DeviceCalendarManager* manager = Manager();
    std::string id;
    if (manager != nullptr) {
        // An exception is logged and leaves the id empty, so a missing manager, a failed write and
        // an empty answer take the same way out below.
        try {
            id = manager->SaveNewEvent(m_EventDataWork);
        } catch (const std::exception& error) {
            Log::Error(std::string("[EditEventWindow.SaveNewEvent] not saved: ") + error.what());
        }
    }
    if (id.empty()) {
        // Nothing was written: the editor stays with everything the user entered.
        ShowMessage(kNotSavedKey);
        return;
    }
    // Needs the id just received, and runs before the redraw so that colour and pay are in place
    // when the month is drawn. The saved copy gets the same id.
    SaveEventAdditionalData(id);
    Data::EventData saved = m_EventDataWork;
    saved.SetId(id);
    Close();
    RunRedraw({saved}, true);
    FlushSoon();
}

void EditEventWindow::SaveModifiedEvent(bool also_future) {
    if (m_Closing || !m_EventDataOriginal) {
        return;
    }
    const Data::EventData original = *m_EventDataOriginal;
    // A change of the event itself goes through the manager. With colour or pay alone that write
    // is skipped and the event keeps its id; only the additional data is stored.
    const bool dataChanged = IsEventDataModified();
    const bool colorChanged = IsColorModified();
    Data::EventData stored = m_EventDataWork;
    if (dataChanged) {
        std::string id;
        if (Data::DeviceCalendarManager* manager = Manager()) {
            try {
                id = manager->SaveModifiedEvent(original, m_EventDataWork, also_future);
            } catch (const std::exception& error) {
                Log::Error(std::string("[EditEventWindow.SaveModifiedEvent] not saved: ") + error.what());
            }
        }
        if (id.empty()) {
            ShowMessage(kNotSavedKey);
            return;
        }
        // The manager's answer decides the id, as the saved event need not have the old one. The
        // additional data below is filed under it.
        stored.SetId(id);
    }
    SaveEventAdditionalData(stored.id());
    Close();
    // A changed event passes both versions, so that the days it left are drawn again as well as
    // the ones it moved to. For colour or pay the original is enough and nothing is reloaded. If
    // nothing changed there is no redraw.
    if (dataChanged) {
        RunRedraw({original, stored}, true);
    } else if (colorChanged || IsPayAmountModified()) {
        RunRedraw({original}, false);
    }
    FlushSoon();
}

// The step runs on the runtime and its lambda captures nothing, so it does not depend on the
// window, which has been closed by the time it is called.
void EditEventWindow::FlushSoon() {
    // The month shows the change first; the files are written in the next frame, so that the tap is
    // answered at once. Pending writes are safe meanwhile: they are written on pause and quit as well.
    GetRuntime().StartStep([]() -> Engine::Step {
        co_await Engine::NextFrame();
        auto* saves = SaveData::SaveDataManager::Instance();
        // A failed write shows the disk message and ends the step, so the tutorial does not appear
        // on top of it.
        if (saves != nullptr && saves->FlushPendingSavesAndHasFailure()) {
            Dialogs()->ShowDiskFull();
            co_return;
        }
        // Saved: a good moment to tell about day colours (once, and not on the first day).
        if (auto* runtime = Engine::Runtime::Current()) {
            if (auto* calendar = runtime->FindObjectOfType<MonthCalendar::Calendar>()) {
                calendar->GetCalendarDisp().ShowBackgroundColorTutorial();
            }
        }
    });
}

void EditEventWindow::SaveEventAdditionalData(const std::string& id) {
    // The choice belongs to the whole series.
    const std::string seriesId = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(id);
    // Without a series id there is no key to file the data under, and without a database no place
    // to put it.
    if (seriesId.empty() || !Data::Database::IsLoaded()) {
        return;
    }
    Data::EventAdditionalData::DataMap map;
    // Written even when it is COLOR_ID_NULL, so that going back to the calendar's colour is stored
    // too. The pay amount is added for shifts only.
    map[Data::EventAdditionalData::KEY_COLOR_ID] = m_CheckedColorId;
    if (m_IsShiftEvent) {
        map[Data::EventAdditionalData::KEY_SALARY_AMOUNT] = m_SalaryAmountWork;
    }
    Data::Database::localData().eventAdditionalDataLinker().SetData(seriesId, map);
    Data::Database::Save(SaveData::eSaveFile::LocalData);
}

void EditEventWindow::OnClickDelete() {
    if (m_Closing || !m_EventDataOriginal) {
        return;
    }
    const auto ref = Self();
    // Asks up to two questions. The first confirms the deletion; the second, for a repeating event
    // outside the local calendar, asks whether future occurrences go as well. The window may
    // vanish while either is open, so the reference is tested after each answer.
    Dialogs()->ShowDeleteEvent([ref] {
        EditEventWindow* window = ref.Get();
        if (window == nullptr) {
            return;
        }
        const Data::EventData& original = *window->m_EventDataOriginal;
        Data::DeviceCalendarManager* manager = Manager();
        if ((manager != nullptr && manager->IsLocalCalendarEvent(original)) ||
            !original.hasRecurrenceRules()) {
            window->DeleteEvent(false);
            return;
        }
        Dialogs()->ShowReccurentEventDelete(
            [ref] {
                if (EditEventWindow* live = ref.Get()) {
                    live->DeleteEvent(true);
                }
            },
            [ref] {
                if (EditEventWindow* live = ref.Get()) {
                    live->DeleteEvent(false);
                }
            });
    });
}

// The calendar entry goes first. If there is no manager or the deletion throws, a message is shown
// and the editor stays open with its additional data untouched; only after success are that data
// removed, the window closed and the month redrawn.
void EditEventWindow::DeleteEvent(bool also_future) {
    if (m_Closing || !m_EventDataOriginal) {
        return;
    }
    const Data::EventData original = *m_EventDataOriginal;
    Data::DeviceCalendarManager* manager = Manager();
    if (manager == nullptr) {
        ShowMessage(kNotDeletedKey);
        return;
    }
    try {
        manager->DeleteEvent(original, also_future);
    } catch (const std::exception& error) {
        Log::Error(std::string("[EditEventWindow.DeleteEvent] not deleted: ") + error.what());
        ShowMessage(kNotDeletedKey);
        return;
    }
    // One occurrence leaves the series' side data to the rest of the series.
    if (!original.IsRepeatInstance() && Data::Database::IsLoaded() &&
        Data::Database::localData().eventAdditionalDataLinker().DeleteData(original.id())) {
        // Saves only when DeleteData reports true; otherwise the file is left as it is.
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
    Close();
    RunRedraw({original}, true);
}

void EditEventWindow::OnClickClose() {
    if (m_Closing) {
        return;
    }
    // A new event closes without a question, even with text entered. Only changes to an existing
    // event are asked about, the same rule as in the close guard.
    if (m_NewEvent || !CheckEventModified()) {
        Close();
        return;
    }
    Dialogs()->ShowDiscardChanges([ref = Self()] {
        if (EditEventWindow* window = ref.Get()) {
            window->Close();
        }
    });
}

bool EditEventWindow::OnKeyDown(const Engine::KeyEvent& key) {
    // The hidden warm-up window must not swallow keys meant for the visible screen.
    if (m_WarmUp) {
        return false;
    }
    if (IsHiding()) {
        return ModalViewBase::OnKeyDown(key);
    }
    if (key.IsBack()) {
        OnClickClose();
        return true;
    }
    // The desktop's keys: Ctrl+Enter saves (as the save button would, so only when it shows), the
    // arrows and Page Up/Down scroll the rows.
    if (key.key == Engine::Key::Return && key.ctrl) {
        // The shortcut counts as handled even when there is nothing to save, so it does not travel
        // on as an ordinary Enter.
        if (IsSaveButtonShown()) {
            OnClickSave();
        }
        return true;
    }
    // Scrolling waits for the finished rows, while Back and Ctrl+Enter above already work during
    // the build.
    if (m_Scroll != nullptr && m_LoadDone) {
        // A page is one row shorter than the visible area, so one row stays in view for
        // orientation: an area of 1200 with rows of 150 moves by 1050.
        const float page = m_Scroll->Layout().screenRect.height - Theme::EditorRowHeight;
        float step = 0.0f;
        switch (key.key) {
        case Engine::Key::Up:
            step = -Theme::EditorRowHeight;
            break;
        case Engine::Key::Down:
            step = Theme::EditorRowHeight;
            break;
        case Engine::Key::PageUp:
            step = -page;
            break;
        case Engine::Key::PageDown:
            step = page;
            break;
        default:
            break;
        }
        if (step != 0.0f) {
            // Keys pressed while it glides add up.
            const float from = m_Scroll->IsMoving() ? m_ScrollTarget : m_Scroll->Offset().y;
            // Two quick presses of Down with rows of 150 give targets of 150 and then 300, even if
            // the first glide has only reached 60. The target stays between the top and the
            // largest offset; at either end the key still counts as handled.
            m_ScrollTarget = std::clamp(from + step, 0.0f, m_Scroll->MaxOffset().y);
            m_Scroll->ScrollTo({0.0f, m_ScrollTarget}, Theme::EditorRowSlide.seconds);
            return true;
        }
    }
    return ModalViewBase::OnKeyDown(key);
}

void EditEventWindow::Close() {
    if (m_Closing) {
        return;
    }
    // Set before anything else, so that a second call, including one made from a callback below,
    // returns at once.
    m_Closing = true;
    if (m_CloseGuard) {
        GetRuntime().RemoveCloseGuard(*m_CloseGuard);
        m_CloseGuard.reset();
    }
    // Taken out and cleared before it is called, so it runs at most once: OnDestroy finds m_OnEnd
    // empty. The explicit nullptr is needed because a moved-from std::function is not guaranteed
    // to be empty.
    auto onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    // A warm-up never called ShowCommonUI, so there is nothing to hide, and its callback destroys
    // the group with this window in it. Nothing may follow that call except the return.
    if (m_WarmUp) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    Hide();
    if (onEnd) {
        onEnd();
    }
}

void EditEventWindow::OnDestroy() {
    // Close has already removed the guard in the usual case. This covers a window destroyed
    // without it, whose guard would otherwise stay registered with the runtime.
    if (m_CloseGuard) {
        GetRuntime().RemoveCloseGuard(*m_CloseGuard);
        m_CloseGuard.reset();
    }
    // Gone without closing (its screen went away): the opener still hears of it.
    if (m_OnEnd) {
        auto onEnd = std::move(m_OnEnd);
        m_OnEnd = nullptr;
        onEnd();
    }
    ModalViewBase::OnDestroy();
}

void EditEventWindow::ShowMessage(const char* titleKey) const {
    Dialog::DataPattern pattern;
    pattern.buttonNum = 1;
    pattern.titleKey = titleKey;
    pattern.title = Talvorn::Platform::TextSource::GetLocalizedString(titleKey);
    Dialogs()->ShowDialogCore(std::move(pattern));
}

void EditEventWindow::RunRedraw(const std::vector<Data::EventData>& events, bool reload) const {
    if (!m_Redraw) {
        return;
    }
    // A repeating event redraws whole pages: one of them per calendar is enough.
    std::vector<Data::EventData> distinct;
    for (const Data::EventData& event : events) {
        const bool repeats = event.hasRecurrenceRules();
        // Only repeating events are dropped, and only if an earlier repeating one shares the
        // calendar. A weekly event edited in place passes its original alone; moved to another
        // calendar, both versions stay. Events that do not repeat are always kept, since their old
        // and new days may differ.
        const bool covered =
            repeats && std::any_of(distinct.begin(), distinct.end(), [&](const Data::EventData& e) {
                return e.hasRecurrenceRules() && e.calendarID() == event.calendarID();
            });
        if (!covered) {
            distinct.push_back(event);
        }
    }
    m_Redraw(distinct, reload);
}

} // namespace Marrowgate::EventEditor
