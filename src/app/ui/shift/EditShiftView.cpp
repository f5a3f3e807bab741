/*
 * Shows one shift as a column of rows and edits it in place: a tap writes into the shift that
 * m_EditTarget points to, and a copy taken at the start, m_EditTargetOriginal, serves to detect
 * changes and to undo them. Create fills the fields and then calls Build, which makes the rows
 * once and ends in Refresh. Row taps open panels whose callbacks come back through a Ref to the
 * view, store the result and refresh. Saving pops the view before it runs the save action; going
 * back with changes asks first and then copies the original back.
 */
#include "app/ui/shift/EditShiftView.h"

#include "app/ui/calendar/NotAvailableMessage.h"
#include "app/ui/editor/EditEventItem.h"
#include "app/ui/editor/EditEventItemCalendar.h"
#include "app/ui/editor/EditEventItemPeriod.h"
#include "app/ui/editor/EditEventItemTitle.h"
#include "app/ui/editor/EditEventText.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "data/Database.h"
#include "data/GlobalConstant.h"
#include "data/dialog/DialogWrapper.h"
#include "device/DeviceCalendarManager.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/frame/NavigationHeader.h"

#include <algorithm>

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Data::GlobalConstant;
using Ui::Theme;

namespace {

constexpr float kMargin = Theme::PanelMargin;
// Strip at the bottom for the save button with a margin below and above it. Build keeps the scroll
// view out of this strip, so the two must change together.
constexpr float kFootHeight = kMargin + Theme::BottomBarButtonHeight + kMargin;

std::string Text(const char* key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

bool IsEmptyTitle(const std::string& title) {
    // Only a name with nothing in it is missing: blanks are a name the user chose.
    return title.empty();
}

// A template because the panel openers have different function types; it needs only a test for
// being set. An unset opener gives the user a message instead of a call to an empty function.
template <class F> bool Available(const F& panel, const char* titleKey) {
    if (panel) {
        return true;
    }
    MonthCalendar::NotAvailableMessage::Show(titleKey);
    return false;
}

void ShowMessage(const char* titleKey) {
    Dialog::DataPattern pattern;
    pattern.buttonNum = 1;
    pattern.titleKey = titleKey;
    pattern.title = Text(titleKey);
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}

} // namespace

std::string EditShiftView::ColorCircleName(int index) {
    return "EditShiftColor-" + std::to_string(index);
}

// The panel and dialog callbacks capture this instead of `this`: they test Get() for null, so an
// answer that arrives after the view is gone does nothing.
Engine::Ref<EditShiftView> EditShiftView::Self() {
    return Engine::Ref<EditShiftView>::From(*this);
}

// Works before the data is there: without a device calendar manager the default local calendar is
// used, and without a loaded database or a default office the workplace name stays empty.
Data::Shift EditShiftView::NewShift() {
    std::string calendarId(GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID);
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        calendarId = manager->GetDefaultCalendarID();
    }
    std::string office;
    if (Data::Database::IsLoaded()) {
        if (const Data::Office* first = Data::Database::localData().GetDefaultOffice()) {
            office = first->name;
        }
    }
    return Data::Shift::CreateNewShift(calendarId, office);
}

// "North;2" is refused and "North 2" passes. An empty name passes too, as it holds no semicolon.
bool EditShiftView::IsUsableOfficeName(std::string_view name) {
    return name.find(';') == std::string_view::npos;
}

// The view keeps only the address of `shift`, so the caller must keep the shift alive and in place
// while the view edits it. The fields are set before Build because Build and the Refresh at its
// end read them.
EditShiftView& EditShiftView::Create(Engine::ScreenObject& parent, Data::Shift& shift, bool alwaysVisibleSave,
                                     SaveAction onClickSave) {
    auto& view = parent.AddChild<EditShiftView>(kObjectName);
    view.m_EditTarget = &shift;
    view.m_EditTargetOriginal = shift;
    view.m_AlwaysVisbleSave = alwaysVisibleSave;
    view.m_OnClickSave = std::move(onClickSave);
    view.m_CheckedColorId = GlobalConstant::COLOR_ID_NULL;
    if (Data::Database::IsLoaded()) {
        const Data::ColorTable& table = Data::Database::colorTable();
        const int id = shift.GetColorID(table);
        // An id the colour table does not know is treated as no colour of its own, which puts the
        // check mark on the calendar row instead of a ring on a circle.
        view.m_CheckedColorId = table.IsValidColorID(id) ? id : GlobalConstant::COLOR_ID_NULL;
        // Looking the colour up may have stored its id: that is no change of the user's.
        view.m_EditTargetOriginal = shift;
    }
    view.Build();
    return view;
}

// For a shift that nobody else holds yet: the view owns it. It is opened with the save button
// always visible, so the title reads as adding and going back asks nothing.
EditShiftView& EditShiftView::CreateNew(Engine::ScreenObject& parent, Data::Shift shift,
                                        SaveAction onClickSave) {
    auto owned = std::make_unique<Data::Shift>(std::move(shift));
    Data::Shift& target = *owned;
    EditShiftView& view = Create(parent, target, true, std::move(onClickSave));
    // Moving the unique_ptr hands over ownership but leaves the shift at the same heap address, so
    // the m_EditTarget set by Create stays valid.
    view.m_Owned = std::move(owned);
    return view;
}

void EditShiftView::Awake() {
    ViewBase::Awake();
}

std::string EditShiftView::GetTitle() {
    return Text(m_AlwaysVisbleSave ? "ADD_NEW_SHIFT" : "EDITING_SHIFT");
}

// ----- Building

void EditShiftView::Build() {
    // m_Scroll doubles as the mark that the view is built; a second call would otherwise add all
    // rows again.
    if (m_Scroll != nullptr) {
        return;
    }
    Engine::ScreenObject& content = Content();
    m_Scroll = &content.AddChild<Engine::ScrollView>("Rows");
    m_Scroll->Layout().Stretch(0.0f, kFootHeight, 0.0f, 0.0f);
    m_Scroll->SetColor(Theme::Background);
    m_Column = &m_Scroll->AddChild<Engine::VerticalLayoutGroup>("Column");
    m_Column->Layout().HangFromTop();
    m_Column->forceExpandHeight = false;
    m_Column->padding = {0.0f, 0.0f, 0.0f, Theme::PanelMargin};
    m_Scroll->SetContent(m_Column);

    // Day off.
    auto& holiday = m_Column->AddChild<Engine::ScreenObject>("HolidayRow");
    holiday.Layout().element.preferredHeight = Theme::EditorRowHeight;
    // The layout is 1080 units wide. The caption takes this width less the switch, and the switch
    // starts exactly where the caption ends.
    const float width = 1080.0f - 2 * kMargin;
    auto row = Ui::Build(holiday);
    auto& caption = row.AddLocalizedLabel(
        "Caption", {kMargin, 0.0f, width - Theme::ToggleSwitchWidth, Theme::EditorRowHeight}, "DAY_OFF",
        Ui::TextStyle::RowTitle);
    caption.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    caption.SetEllipsis(true);
    m_HolidaySwitch =
        &row.Add<Ui::ToggleSwitch>(kHolidayName, {kMargin + width - Theme::ToggleSwitchWidth,
                                                  (Theme::EditorRowHeight - Theme::ToggleSwitchHeight) / 2.0f,
                                                  Theme::ToggleSwitchWidth, Theme::ToggleSwitchHeight});
    // The start value is set before the listener is attached, so showing it cannot run SetHoliday
    // and write to the shift.
    m_HolidaySwitch->Setup(m_EditTarget->isHoliday());
    m_HolidaySwitch->onValueChanged.AddListener([this](bool on) { SetHoliday(on); });

    auto& palette = m_Column->AddChild<Engine::ScreenObject>("Palette");
    palette.Layout().element.preferredHeight = Theme::EditorPaletteHeight;
    BuildPalette(palette);
    // One hairline on the top edge and one on the bottom edge of the palette; the second starts
    // one line thickness above the end so that it stays inside.
    for (const float y : {0.0f, Theme::EditorPaletteHeight - Theme::SeparatorLine}) {
        auto& line = Ui::Build(palette).Add<Engine::Image>("Line", {0.0f, y, 1080.0f, Theme::SeparatorLine});
        line.SetColor(Theme::Hairline);
        line.SetRaycastTarget(false);
    }

    // Makes the rows that need nothing but a caption and a value. Title, period and calendar have
    // row types of their own and are made separately.
    auto item = [this](const char* name, const char* captionKey) {
        auto& made = m_Column->AddChild<EventEditor::EditEventItem>(name);
        made.Build(captionKey, Theme::EditorRowHeight);
        return &made;
    };
    m_TitleRow = &m_Column->AddChild<EventEditor::EditEventItemTitle>("TitleRow");
    m_TitleRow->Build(Theme::EditorTitleRowHeight);
    // The text goes in before the handlers are attached, so filling the field does not count as
    // typing.
    m_TitleRow->SetText(m_EditTarget->eventData.title());
    m_TitleRow->Field().SetPlaceholder(Text("SHIFT_NAME"));
    m_TitleRow->onEndEdit = [this](const std::string& text) { SetTitle(text); };
    // Listening to each change as well as to the end of editing lets the save button appear or
    // vanish while the user types.
    m_TitleRow->Field().onValueChanged = [this](const std::string& text) { SetTitle(text); };
    m_PeriodRow = &m_Column->AddChild<EventEditor::EditEventItemPeriod>(kPeriodName);
    m_PeriodRow->BuildPeriod(Theme::EditorPeriodRowHeight);
    m_PeriodRow->SetTimesOnly(true);
    m_PeriodRow->onClick = [this] { OnClickPeriod(); };
    m_BreakTimeRow = item(kBreakTimeName, "BREAK_TIME");
    m_BreakTimeRow->onClick = [this] { OnClickBreakTime(); };
    m_SalaryRow = item(kSalaryName, "SALARY_AMOUNT");
    m_SalaryRow->onClick = [this] { OnClickSalary(); };
    m_NotificationRow = item(kNotificationName, "ALARM");
    m_NotificationRow->onClick = [this] { OnClickNotification(); };
    m_CalendarRow = &m_Column->AddChild<EventEditor::EditEventItemCalendar>(kCalendarName);
    m_CalendarRow->BuildCalendar(Theme::EditorRowHeight);
    m_CalendarRow->onClick = [this] { OnClickCalendar(); };
    m_LocationRow = item(kLocationName, "OFFICE");
    m_LocationRow->onClick = [this] { OnClickLocation(); };

    // The rectangle given here is only a start value: the anchors and offsets below tie the button
    // to the bottom edge, from margin to margin, at whatever width the content has.
    m_SaveButton = &Ui::Build(content).AddButton(kSaveName, {0, 0, 100, 100}, Text("SAVE"));
    m_SaveButton->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    m_SaveButton->Layout().pivot = {0.5f, 0.0f};
    m_SaveButton->Layout().offsetMin = {kMargin, kMargin};
    m_SaveButton->Layout().offsetMax = {-kMargin, kMargin + Theme::BottomBarButtonHeight};
    m_SaveButton->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_SaveButton->SetCornerRadius(Theme::CardRadius);
    m_SaveButton->SetBackgroundColor(Theme::Accent);
    m_SaveButton->SetContentColor(Theme::Background);
    m_SaveButton->Label()->SetBold(true);
    m_SaveButton->onClick = [this] { OnClickSave(); };

    // Has to come last, since it writes to the rows made above.
    Refresh();
}

// Lays out the colour circles and the more-colours circle in one line. A ring is made for each
// colour circle here, but RefreshColor decides which one shows.
void EditShiftView::BuildPalette(Engine::ScreenObject& palette) {
    const float circle = Theme::EditorPaletteCircle;
    const int slots = PALETTE_COLOR_NUM + 1; // the circles and the more-colours circle
    // Shares the width left over among the gaps, one fewer than the circles. With 7 colours, a
    // margin of 40 and circles of 90, there are 8 slots and the gap is (1080 - 80 - 720) / 7 = 40;
    // the last circle then ends at 40 + 7 * 130 + 90 = 1040, one margin from the edge.
    const float gap = (1080.0f - 2 * kMargin - slots * circle) / static_cast<float>(slots - 1);
    const float top = (Theme::EditorPaletteHeight - circle) / 2.0f;
    const std::vector<int> ids = PaletteColorIds();
    for (int i = 0; i < PALETTE_COLOR_NUM; ++i) {
        const float x = kMargin + static_cast<float>(i) * (circle + gap);
        auto& button = Ui::Build(palette).AddButton(ColorCircleName(i), {x, top, circle, circle}, "");
        button.SetShape(Engine::Image::Shape::Circle);
        const float ring = Theme::EditorPaletteRing;
        // The ring's box reaches two ring widths past the circle on each side: a circle of 90 with
        // a ring of 4 gets a box of 106.
        auto& mark = Ui::Build(palette).Add<Engine::Image>(
            "Ring-" + std::to_string(i),
            {x - 2 * ring, top - 2 * ring, circle + 4 * ring, circle + 4 * ring});
        mark.SetShape(Engine::Image::Shape::Circle);
        mark.SetColor(Engine::Color::Clear());
        mark.SetStroke(Theme::EditorPaletteRingColor, ring);
        // The ring lies over the button, so it must let taps through to it.
        mark.SetRaycastTarget(false);
        mark.SetActive(false);
        button.onClick = [this, i] { OnClickPaletteColor(i); };
        const auto slot = static_cast<std::size_t>(i);
        // Stored for unused slots too, so RefreshColor can go through the rings without a null
        // test.
        m_Circles[slot] = &button;
        m_Rings[slot] = &mark;
        // A palette with fewer entries than circles leaves the last circles hidden. The ids are
        // empty while the database is not loaded, so the colour table is not touched then.
        if (slot < ids.size()) {
            button.SetBackgroundColor(Ui::ToEngineColor(Data::Database::colorTable().GetColor(ids[slot])));
        } else {
            button.SetActive(false);
        }
    }
    const float x = kMargin + static_cast<float>(PALETTE_COLOR_NUM) * (circle + gap);
    auto& more = Ui::Build(palette).AddButton(kMoreColorsName, {x, top, circle, circle}, "");
    more.SetShape(Engine::Image::Shape::Circle);
    more.SetBackgroundColor(Theme::GroupedBackground);
    more.SetContentColor(Theme::TextPrimary);
    more.SetIcon(Ui::Icon::Kind::MenuDots);
    const float inset = circle * 0.2f;
    more.GetIcon()->Layout().PlaceTopLeft(inset, inset, circle - 2 * inset, circle - 2 * inset);
    more.onClick = [this] { OnClickMoreColors(); };
}

// Position i in the result belongs to circle i. The list is read from the setting on each call,
// stops at PALETTE_COLOR_NUM entries and may be shorter, so callers check its size before
// indexing.
std::vector<int> EditShiftView::PaletteColorIds() const {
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

// Brings the rows, the colour marks and the save button in line with the shift. The panel
// callbacks that change the shift rely on it instead of updating single rows.
void EditShiftView::Refresh() {
    // The period row stands for the rows as a whole: before Build has made them there is nothing
    // to fill.
    if (m_PeriodRow == nullptr) {
        return;
    }
    Data::Shift& shift = *m_EditTarget;
    const Data::EventData& event = shift.eventData;
    m_PeriodRow->Setup(event);
    m_BreakTimeRow->Setup(shift.GetBreakTimeString(), shift.isBreakTimeActive());
    m_SalaryRow->Setup(EventEditor::EditEventText::PayAmountTitle(shift.salaryAmount()),
                       shift.salaryAmount().isSpecified());
    m_NotificationRow->Setup(EventEditor::EditEventText::AlarmsTitle(event.alarms(), event.wholeday()),
                             event.hasAlarms());
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        m_CalendarRow->Setup(manager->GetCalendar(event.calendarID()).title(),
                             Ui::ToEngineColor(manager->GetCalendarColor(event.calendarID())));
    } else {
        // With no manager to ask for a title and colour, the row falls back to the bare calendar
        // id and the accent colour.
        m_CalendarRow->Setup(event.calendarID(), Theme::Accent);
    }
    const std::string office = event.GetLocation();
    // With no workplace the row shows a prompt in its place, and the second argument tells the row
    // that this is not a set value.
    m_LocationRow->Setup(office.empty() ? Text("OFFICE_NAME") : office, !office.empty());
    // A day off has no working time, break or pay.
    const bool holiday = shift.isHoliday();
    // The cast gives the list one element type: m_PeriodRow has a derived type, and a braced list
    // of mixed pointer types does not compile in a range-for.
    for (EventEditor::EditEventItem* row :
         {static_cast<EventEditor::EditEventItem*>(m_PeriodRow), m_BreakTimeRow, m_SalaryRow}) {
        if (holiday) {
            row->SlideOut();
        } else {
            row->SlideIn();
        }
    }
    RefreshColor();
    UpdateSaveButton();
}

// A colour in the palette gets its ring, and no own colour puts the check mark on the calendar
// row. A colour picked from the larger choice that is not in the palette shows neither. If the
// palette held an id twice, both circles would be ringed.
void EditShiftView::RefreshColor() {
    const std::vector<int> ids = PaletteColorIds();
    for (std::size_t i = 0; i < m_Rings.size(); ++i) {
        // The size test comes first because there can be more rings than ids.
        m_Rings[i]->SetActive(i < ids.size() && ids[i] == m_CheckedColorId);
    }
    if (m_CalendarRow != nullptr) {
        m_CalendarRow->SetCheckMark(m_CheckedColorId == GlobalConstant::COLOR_ID_NULL);
    }
}

// Compares values instead of remembering that something was touched, so a name changed and then
// typed back as it was leaves nothing to save.
bool EditShiftView::IsModified() const {
    return !m_EditTarget->IsEqual(m_EditTargetOriginal);
}

bool EditShiftView::IsSaveButtonShown() const {
    return m_AlwaysVisbleSave || IsModified();
}

void EditShiftView::UpdateSaveButton() {
    if (m_SaveButton != nullptr) {
        m_SaveButton->SetActive(IsSaveButtonShown());
    }
}

bool EditShiftView::IsCalendarCheckShown() const {
    return m_CalendarRow != nullptr && m_CalendarRow->IsCheckMarkShown();
}

// A row can be out of sight in two ways: slid out by Refresh on a day off, or inactive itself or
// through a parent below the column. An unknown name counts as not shown.
bool EditShiftView::IsRowShown(const char* name) const {
    const Engine::ScreenObject* found = m_Column != nullptr ? m_Column->FindDescendant(name) : nullptr;
    if (const auto* row = dynamic_cast<const EventEditor::EditEventItem*>(found);
        row != nullptr && !row->IsIn()) {
        return false;
    }
    for (const Engine::ScreenObject* node = found; node != nullptr && node != m_Column;
         node = node->Parent()) {
        if (!node->ActiveSelf()) {
            return false;
        }
    }
    return found != nullptr;
}

std::string EditShiftView::RowText(const char* name) const {
    // The string_view makes this a comparison of the characters; comparing the two pointers would
    // depend on where the name is stored.
    if (m_PeriodRow != nullptr && std::string_view(name) == kPeriodName) {
        return m_PeriodRow->ShownText();
    }
    const auto* item =
        m_Column != nullptr ? dynamic_cast<const Ui::Button*>(m_Column->FindDescendant(name)) : nullptr;
    return item != nullptr ? item->Text() : std::string();
}

// ----- What the controls do

void EditShiftView::SetHoliday(bool holiday) {
    m_EditTarget->SetIsHoliday(holiday);
    // A call that comes from the switch finds it already in position; a call from elsewhere moves
    // it to match.
    if (m_HolidaySwitch != nullptr && m_HolidaySwitch->IsOn() != holiday) {
        m_HolidaySwitch->Setup(holiday);
    }
    Refresh();
}

void EditShiftView::OnClickPaletteColor(int index) {
    const std::vector<int> ids = PaletteColorIds();
    // The palette is read again at the tap, so the index is checked against its present length.
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        return;
    }
    SelectColor(ids[static_cast<std::size_t>(index)]);
}

// Shared by the circles and the more-colours panel. Only the marks and the save button depend on
// the colour, so the full Refresh is not needed.
void EditShiftView::SelectColor(int colorId) {
    m_CheckedColorId = colorId;
    m_EditTarget->SetColorID(colorId);
    RefreshColor();
    UpdateSaveButton();
}

// Leaves the title field alone, as the text comes from there; only the save button can change.
void EditShiftView::SetTitle(const std::string& title) {
    m_EditTarget->eventData.SetTitle(title);
    UpdateSaveButton();
}

void EditShiftView::OnClickMoreColors() {
    if (!Available(m_Panels.moreColors, "COLOR") || !Data::Database::IsLoaded()) {
        return;
    }
    EventEditor::MoreColorsRequest request;
    // The palette is passed by address, not copied, so the panel looks at the application setting
    // itself.
    request.palette = &Data::Database::applicationSetting().colorPaletteForEvent();
    request.selectedColorId = m_CheckedColorId;
    request.paletteColorsShown = PALETTE_COLOR_NUM;
    request.onSelect = [ref = Self()](int colorId) {
        if (EditShiftView* view = ref.Get()) {
            view->SelectColor(colorId);
        }
    };
    request.onCancel = [] {};
    m_Panels.moreColors(std::move(request));
}

void EditShiftView::OnClickPeriod() {
    PeriodPanel panel = m_PeriodPanel;
    // Unlike the other rows, this one has a built-in panel to fall back on, so no message about a
    // missing panel is needed.
    if (!panel) {
        panel = [](Data::EventData& work, std::function<void()> onEnd) {
            EventEditor::PeriodSettingPanel::Show(work, std::move(onEnd), true);
        };
    }
    m_PeriodRow->SetHighlight(true);
    // The panel gets the event by reference and its callback carries no value: the new times are
    // read from the event itself by Refresh.
    panel(m_EditTarget->eventData, [ref = Self()] {
        if (EditShiftView* view = ref.Get()) {
            view->m_PeriodRow->SetHighlight(false);
            view->Refresh();
        }
    });
}

void EditShiftView::OnClickBreakTime() {
    if (!Available(m_Panels.breakTime, "BREAK_TIME")) {
        return;
    }
    m_BreakTimeRow->SetHighlight(true);
    // The text that comes back replaces the break time as it is; there is no separate answer for
    // cancelling.
    m_Panels.breakTime(m_EditTarget->breakTime, [ref = Self()](std::string text) {
        if (EditShiftView* view = ref.Get()) {
            view->m_BreakTimeRow->SetHighlight(false);
            view->m_EditTarget->breakTime = std::move(text);
            view->Refresh();
        }
    });
}

void EditShiftView::OnClickSalary() {
    if (!Available(m_Panels.payAmount, "SALARY_AMOUNT")) {
        return;
    }
    m_SalaryRow->SetHighlight(true);
    // Two callbacks need the reference, one for a value and one for cancelling; whichever runs
    // must take the highlight off the row.
    const auto ref = Self();
    m_Panels.payAmount(
        m_EditTarget->salaryAmount(),
        [ref](bool inputIsEmpty, double value) {
            if (EditShiftView* view = ref.Get()) {
                view->m_SalaryRow->SetHighlight(false);
                // An empty input means no amount is specified, which differs from a typed 0: empty
                // stores (false, 0.0), 0 stores (true, 0.0).
                view->m_EditTarget->salaryAmount().SetSpecifiedAmount(!inputIsEmpty,
                                                                      inputIsEmpty ? 0.0 : value);
                view->Refresh();
            }
        },
        [ref] {
            if (EditShiftView* view = ref.Get()) {
                view->m_SalaryRow->SetHighlight(false);
            }
        });
}

void EditShiftView::OnClickNotification() {
    if (!Available(m_Panels.reminders, "ALARM")) {
        return;
    }
    m_NotificationRow->SetHighlight(true);
    // The answer is the complete list of alarms and replaces the old one; an empty list therefore
    // removes them all.
    m_Panels.reminders(m_EditTarget->eventData, [ref = Self()](std::vector<Data::Alarm> alarms) {
        if (EditShiftView* view = ref.Get()) {
            view->m_NotificationRow->SetHighlight(false);
            view->m_EditTarget->eventData.SetAlarms(std::move(alarms));
            view->Refresh();
        }
    });
}

void EditShiftView::OnClickCalendar() {
    if (!Available(m_Panels.calendar, "CALENDAR")) {
        return;
    }
    m_CalendarRow->SetHighlight(true);
    m_Panels.calendar(m_EditTarget->eventData.calendarID(),
                      [ref = Self()](std::optional<Data::CalendarData> chosen) {
                          EditShiftView* view = ref.Get();
                          if (view == nullptr) {
                              return;
                          }
                          view->m_CalendarRow->SetHighlight(false);
                          // No value means nothing was chosen: the shift keeps its calendar and
                          // colour, and only the highlight goes.
                          if (chosen) {
                              Data::Shift& shift = *view->m_EditTarget;
                              shift.eventData.SetCalendarID(chosen->id());
                              // The calendar's own colour from now on.
                              shift.eventColorName.clear();
                              shift.SetColorID(GlobalConstant::COLOR_ID_NULL);
                              // Must follow the colour removed from the shift, or the old circle
                              // would keep its ring and the calendar row would get no check mark.
                              view->m_CheckedColorId = GlobalConstant::COLOR_ID_NULL;
                          }
                          view->Refresh();
                      });
}

void EditShiftView::OnClickLocation() {
    if (!Available(m_Panels.workplace, "OFFICE_NAME")) {
        return;
    }
    m_LocationRow->SetHighlight(true);
    m_Panels.workplace(m_EditTarget->eventData.GetLocation(),
                       [ref = Self()](std::optional<std::string> name) {
                           EditShiftView* view = ref.Get();
                           if (view == nullptr) {
                               return;
                           }
                           view->m_LocationRow->SetHighlight(false);
                           // An empty optional leaves the workplace as it is, whereas an empty
                           // string is an answer and is passed on.
                           if (name) {
                               view->ChooseOffice(*name);
                           }
                       });
}

// Returns false, with the shift unchanged, when the name is refused.
bool EditShiftView::ChooseOffice(const std::string& name) {
    if (!IsUsableOfficeName(name)) {
        // Written into the location, the name would be cut at the ";" and link the shift to no workplace.
        ShowMessage(kOfficeNameUnusableKey);
        return false;
    }
    m_EditTarget->eventData.ChangeLocation(name);
    Refresh();
    return true;
}

void EditShiftView::OnClickSave() {
    // A second tap or Enter after a successful save must not run the action again.
    if (m_Saved) {
        return;
    }
    if (m_TitleRow != nullptr) {
        // Takes the name from the field once more, so the check below judges what the user sees
        // there.
        m_EditTarget->eventData.SetTitle(m_TitleRow->Text());
    }
    // Stops before m_Saved is set, so the user can enter a name and save again.
    if (IsEmptyTitle(m_EditTarget->eventData.title())) {
        Dialog::DialogWrapper::Current()->ShowNoTitle();
        return;
    }
    // Also tells OnClickPop to let the view go without asking about changes.
    m_Saved = true;
    // The action may rebuild what lies below, or close the whole stack; the view is gone from it first.
    SaveAction action = m_OnClickSave;
    Data::Shift& shift = *m_EditTarget;
    PopSelf();
    if (action) {
        action(shift);
    }
}

// Pops only when this view is on top, so that another view is not removed by mistake, and never
// the last one on the stack.
void EditShiftView::PopSelf() {
    if (Ui::NavigationHeader* header = navigationHeader();
        header != nullptr && header->TopView() == this && header->Depth() > 1) {
        header->Pop();
    }
}

// True means the view may close now. A shift being added closes without a question even if it was
// filled in.
bool EditShiftView::OnClickPop() {
    if (m_Saved || m_AlwaysVisbleSave || !IsModified()) {
        return true;
    }
    Dialog::DialogWrapper::Current()->ShowDiscardChanges([ref = Self()] {
        EditShiftView* view = ref.Get();
        if (view == nullptr) {
            return;
        }
        // Everything back as it was: the list shows the shift itself.
        Data::Shift::Copy(view->m_EditTargetOriginal, *view->m_EditTarget);
        // Set before the pop, so that OnClickPop does not ask again and a late save does nothing.
        view->m_Saved = true;
        view->PopSelf();
    });
    // The dialog answers later: the view stays for now, and the callback above closes it if the
    // user agrees to discard.
    return false;
}

// Enter acts as the save button, and is used up even when that button is hidden. Alt with Enter is
// left to others.
bool EditShiftView::OnKeyDown(const Engine::KeyEvent& key) {
    if (key.key == Engine::Key::Return && !key.alt) {
        if (IsSaveButtonShown()) {
            OnClickSave();
        }
        return true;
    }
    return false;
}

} // namespace Marrowgate::ShiftSetting
