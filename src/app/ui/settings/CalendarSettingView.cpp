/*
 * Builds a scrolling column of settings once, then fills it from the stored application settings
 * each time the view appears. The choice rows open a list whose callback writes the setting, saves
 * it and brings the rows up to date; the two switches go through RequestAndApply and ApplySwitch,
 * because turning one on may need calendar access first. Callbacks that can run later hold an
 * Engine::Ref and fetch the settings anew, since the view or the loaded database may be gone by
 * then. What must be redone outside this view is flagged in the shared SettingChanges.
 */
#include "app/ui/settings/CalendarSettingView.h"

#include "app/ui/editor/lists/CalendarSettingList.h"
#include "app/ui/settings/CalendarDisplaySettingTable.h"
#include "app/ui/settings/EtcMenuSubItem.h"
#include "app/ui/settings/EtcMenuSubItemWithToggle.h"
#include "app/ui/settings/SettingListPanel.h"
#include "app/ui/settings/SettingsColumn.h"
#include "calendar/Util.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Ref.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/ScrollView.h"
#include "platform/TextSource.h"
#include "savedata/eSaveFile.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// One source serves all views and is created on first use. Installing another takes effect at the
// next FillCards; cards already on screen stay as they are.
CalendarSettingView::CardSource& InstalledCardSource() {
    static CalendarSettingView::CardSource source;
    return source;
}

std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

// "STYLE 0" and "STYLE 1" are the table's keys of the two looks.
std::string StyleText(int style) {
    return Text("STYLE " + std::to_string(style));
}

std::string WeekdayName(int weekday) {
    return Talvorn::Platform::TextSource::Current()->GetLocalizedDayOfWeekString(weekday, false);
}

std::string OrderName(int order) {
    return Data::ApplicationSetting::CreateStringDisplayOrderOfEvents(
        static_cast<Data::DisplayOrderOfEvents>(order));
}

// Every "{0}" of a table text.
std::string WithName(std::string text, std::string_view name) {
    // The search resumes behind the inserted name, so a name that itself contains "{0}" cannot
    // loop forever. With the name "AB", "{0} on {0}" first becomes "AB on {0}", the search goes on
    // at 2, finds the second mark at 6 and ends with "AB on AB".
    constexpr std::string_view placeholder = "{0}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        text.replace(at, placeholder.size(), name);
    }
    return text;
}

// Null while the database is not loaded, so callers test the result before use. Callbacks call
// this again instead of keeping the pointer from when their list was opened.
Data::ApplicationSetting* Settings() {
    return Data::Database::IsLoaded() ? &Data::Database::applicationSetting() : nullptr;
}

void SaveSettings() {
    Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
}

} // namespace

void CalendarSettingView::SetCardSource(CardSource source) {
    InstalledCardSource() = std::move(source);
}

CalendarSettingView& CalendarSettingView::Create(Engine::ScreenObject& parent,
                                                 std::shared_ptr<SettingChanges> changes) {
    auto& view = parent.AddChild<CalendarSettingView>("CalendarSettingView");
    // A caller that passes no changes gets a private object, so the handlers can write to
    // m_Changes without a null test.
    view.m_Changes = changes ? std::move(changes) : std::make_shared<SettingChanges>();
    // Filled when it comes up (ViewWillAppear), as the root of a stack or pushed.
    view.Build();
    return view;
}

std::string CalendarSettingView::GetTitle() {
    return Text("SETTING_OF_CALENDAR");
}

void CalendarSettingView::ViewWillAppear() {
    Setup();
}

// Usable once Build has set m_Cards, which Create sees to before it returns the view.
Engine::ScreenObject& CalendarSettingView::CardContainer() const {
    return *m_Cards;
}

// Runs once, from Create. It adds the rows from top to bottom with their titles and handlers; the
// current values come later from ShowValues.
void CalendarSettingView::Build() {
    Engine::VerticalLayoutGroup& column = SettingsColumn::Build(Content(), &m_Scroll);
    m_Cards = &column.AddChild<Engine::VerticalLayoutGroup>("Cards");
    m_Cards->forceExpandHeight = false;
    // The question cards float with the gap they keep between each other at their sides and above.
    const float gap = Theme::TutorialCardMarginHeight;
    m_Cards->padding = {gap, gap, gap, 0.0f};
    // Hidden until Relayout finds an active card, so that the padding of an empty container takes
    // no room.
    m_Cards->SetActive(false);

    SettingsColumn::AddGap(column, "SwitchGap");
    m_UseDevice = &column.AddChild<EtcMenuSubItemWithToggle>("UseDeviceCalendar");
    m_UseDevice->Setup(WithName(Text("USE_DEVICE_CALENDAR"), Data::Util::GetDeviceCalendarPrefix()), false);
    m_UseDevice->onValueChanged = [this](bool on) { OnChangeUseDeviceCalendar(on); };
    m_Holidays = &column.AddChild<EtcMenuSubItemWithToggle>("DisplayHolidays");
    m_Holidays->Setup(Text("DISPLAY_HOLIDAYS"), false);
    m_Holidays->onValueChanged = [this](bool on) { OnChangeDisplayHolidays(on); };
    m_HolidayStyle = &column.AddChild<EtcMenuSubItem>("HolidayStyle");
    m_HolidayStyle->Setup(Text("DISPLAY_HOLIDAYS_STYLE"));
    m_HolidayStyle->SetSeparatorShown(false);
    m_HolidayStyle->onClick = [this] { OnClickHolidayStyle(); };

    SettingsColumn::AddGap(column, "ChoiceGap");
    // Adds a row that opens a choice list and returns its address for the member; the column keeps
    // ownership.
    const auto addChoice = [&column](const char* name, const char* key, auto onClick) {
        auto& row = column.AddChild<EtcMenuSubItem>(name);
        row.Setup(Text(key));
        row.onClick = onClick;
        return &row;
    };
    m_StartWeekday =
        addChoice("StartWeekday", "GUIDE_MSG_SELECT_START_DOW", [this] { OnClickStartWeekday(); });
    m_DefaultCalendar =
        addChoice("DefaultCalendar", "DEFAULT_CALENDAR", [this] { OnClickDefaultCalendar(); });
    m_DisplayOrder = addChoice("DisplayOrder", "DISPLAY_ORDER_EVENTS", [this] { OnClickDisplayOrder(); });
    m_ShiftStyle = addChoice("ShiftStyle", "DISPLAY_SHIFT_STYLE", [this] { OnClickShiftStyle(); });
    m_ShiftStyle->SetSeparatorShown(false);

    m_Table = &column.AddChild<CalendarDisplaySettingTable>("CalendarTable");
    // The table is part of this view's own tree, so a plain this is captured here, unlike in the
    // callbacks given to panels and access requests.
    m_Table->m_OnChangedSetting = [this] { m_Changes->refreshMonth = true; };
    SettingsColumn::AddGap(column, "FootGap");
}

// The full refresh: cards, values and calendar rows. Handlers whose change touches only the values
// call ShowValues instead, which leaves the cards alone.
void CalendarSettingView::Setup() {
    FillCards();
    ShowValues();
    if (m_Table != nullptr) {
        m_Table->Setup();
    }
}

void CalendarSettingView::FillCards() {
    SettingsColumn::Clear(*m_Cards);
    if (const CardSource& source = InstalledCardSource()) {
        // The cards may outlive an appearance in a callback; the relayout then finds the view gone.
        source(*m_Cards, [ref = Engine::Ref<CalendarSettingView>::From(*this)] {
            if (CalendarSettingView* view = ref.Get()) {
                view->Relayout();
            }
        });
    }
    // Needed even if the source never calls back: it shows the container when cards were added and
    // hides it when there are none.
    Relayout();
}

void CalendarSettingView::Relayout() {
    if (m_Cards == nullptr) {
        return;
    }
    // A destroyed or inactive child can still be in the list and must not keep the container open.
    // With one card destroyed and one active the container stays; once the second is gone too, it
    // hides.
    const auto& children = m_Cards->Children();
    const bool any = std::any_of(children.begin(), children.end(), [](const auto& child) {
        return child->ActiveSelf() && !child->IsDestroyed();
    });
    m_Cards->SetActive(any);
}

// Copies the settings into the rows and saves nothing. Without a loaded database the rows keep
// what they last showed.
void CalendarSettingView::ShowValues() {
    const Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    m_UseDevice->SetOn(settings->useDeviceCalendar());
    m_Holidays->SetOn(settings->displayHolidays());
    // The style row and the hairline above it only while holidays show.
    m_HolidayStyle->SetActive(settings->displayHolidays());
    m_Holidays->SetSeparatorShown(settings->displayHolidays());
    m_HolidayStyle->SetValue(StyleText(settings->holidayDisplayStyle()));
    m_StartWeekday->SetValue(WeekdayName(settings->startWeekday()));
    // Both the default calendar's id and its title come from the manager, so without one this row
    // is left unchanged.
    if (const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        m_DefaultCalendar->SetValue(manager->GetCalendar(manager->GetDefaultCalendarID()).title());
    }
    m_DisplayOrder->SetValue(OrderName(static_cast<int>(settings->displayOrderOfEvents())));
    m_ShiftStyle->SetValue(StyleText(settings->shiftDisplayStyle()));
}

void CalendarSettingView::OnChangeUseDeviceCalendar(bool on) {
    // Raised before any access request is answered, so it stays set even if the user refuses.
    m_Changes->reloadCalendars = true;
    RequestAndApply(true, on);
}

void CalendarSettingView::OnChangeDisplayHolidays(bool on) {
    m_Changes->reloadCalendars = true;
    RequestAndApply(false, on);
}

void CalendarSettingView::RequestAndApply(bool deviceCalendar, bool on) {
    Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    // Access matters only for switching on. Switching off, having no manager to ask, or having
    // access already all apply the wanted value at once.
    if (!on || manager == nullptr || manager->IsAuthorized()) {
        ApplySwitch(deviceCalendar, on);
        return;
    }
    // Without access: only what the user grants now switches the setting on.
    manager->StartRequestEntity(
        [ref = Engine::Ref<CalendarSettingView>::From(*this), deviceCalendar](bool granted) {
            CalendarSettingView* view = ref.Get();
            if (view == nullptr) {
                // The screen is gone; the setting still follows the answer.
                if (Data::ApplicationSetting* settings = Settings()) {
                    // Only the stored value is brought in line here; the calendars are not read
                    // again, as there are no rows left to refresh.
                    deviceCalendar ? settings->SetUseDeviceCalendar(granted)
                                   : settings->SetDisplayHolidays(granted);
                    SaveSettings();
                }
                return;
            }
            // The answer replaces the wanted value: asked for on and refused, ApplySwitch receives
            // false and turns the row back off.
            view->ApplySwitch(deviceCalendar, granted);
        });
}

// Common end of both switches, with or without a request. Setting the row explicitly matters after
// a refusal, when it still shows the on position the user gave it.
void CalendarSettingView::ApplySwitch(bool deviceCalendar, bool value) {
    Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    if (deviceCalendar) {
        settings->SetUseDeviceCalendar(value);
        m_UseDevice->SetOn(value);
    } else {
        settings->SetDisplayHolidays(value);
        m_Holidays->SetOn(value);
    }
    SaveSettings();
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        // Must come before ShowValues and UpdateDisp, which take the default calendar's title and
        // the table's rows from the manager's list.
        manager->LoadCalendars();
    }
    ShowValues();
    m_Table->UpdateDisp();
}

void CalendarSettingView::OnClickHolidayStyle() {
    const Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    SettingListPanel::Param param;
    // The guide message is passed as a text key, while the items are finished texts. The checked
    // string is made by the same StyleText call as the items, so it equals one of them.
    param.m_GuideMessage = "DISPLAY_HOLIDAYS_STYLE";
    param.m_ItemStrings = {StyleText(0), StyleText(1)};
    param.m_CheckedString = StyleText(settings->holidayDisplayStyle());
    param.m_HolidayStylePictures = true;
    param.m_OnSelectCell = [ref = Engine::Ref<CalendarSettingView>::From(*this)](const std::string& text,
                                                                                 int) {
        Data::ApplicationSetting* live = Settings();
        if (live == nullptr) {
            return;
        }
        // The style is the place of the chosen text among the styles' names.
        int style = 0;
        // The index parameter is ignored here. If the chosen text is StyleText(1), candidate 0
        // fails, candidate 1 matches and style becomes 1; a text that matches neither leaves 0.
        for (int candidate = 0; candidate <= 1; ++candidate) {
            if (StyleText(candidate) == text) {
                style = candidate;
                break;
            }
        }
        // Choosing the style already set ends here, without a save or a month refresh.
        if (style == live->holidayDisplayStyle()) {
            return;
        }
        live->SetHolidayDisplayStyle(style);
        SaveSettings();
        if (CalendarSettingView* view = ref.Get()) {
            view->ShowValues();
            view->m_Changes->refreshMonth = true;
        }
    };
    SettingListPanel::Show(std::move(param));
}

void CalendarSettingView::OnClickStartWeekday() {
    const Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    SettingListPanel::Param param;
    param.m_GuideMessage = "GUIDE_MSG_SELECT_START_DOW";
    // The items are added in weekday order from 0 to 6, so the index of the chosen item is the
    // value to store. Reordering or filtering them would break the callback below.
    for (int weekday = 0; weekday < 7; ++weekday) {
        param.m_ItemStrings.push_back(WeekdayName(weekday));
    }
    param.m_CheckedString = WeekdayName(settings->startWeekday());
    param.m_OnSelectCell = [ref = Engine::Ref<CalendarSettingView>::From(*this)](const std::string&,
                                                                                 int index) {
        Data::ApplicationSetting* live = Settings();
        if (live == nullptr) {
            return;
        }
        live->SetStartWeekday(index);
        SaveSettings();
        if (CalendarSettingView* view = ref.Get()) {
            // Runs the whole Setup, so the question cards are filled anew along with the values
            // and the calendar table.
            view->Setup();
            view->m_Changes->refreshMonth = true;
        }
    };
    SettingListPanel::Show(std::move(param));
}

void CalendarSettingView::OnClickDefaultCalendar() {
    const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr || Settings() == nullptr) {
        return;
    }
    EventEditor::CalendarSettingList::Show(
        manager->GetDefaultCalendarID(),
        [ref = Engine::Ref<CalendarSettingView>::From(*this)](std::optional<Data::CalendarData> calendar) {
            Data::ApplicationSetting* live = Settings();
            // An empty optional means there is no calendar to store, so the setting stays as it
            // is.
            if (!calendar || live == nullptr) {
                return;
            }
            live->SetDefaultCalendarId(calendar->id());
            SaveSettings();
            if (CalendarSettingView* view = ref.Get()) {
                // Setup reads the default calendar back from the manager, so it has to follow the
                // write to the settings.
                view->Setup();
            }
        });
}

void CalendarSettingView::OnClickDisplayOrder() {
    const Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    SettingListPanel::Param param;
    param.m_GuideMessage = "DISPLAY_ORDER_EVENTS";
    // Relies on the enum running from 0 without gaps and on CALENDAR being its last value; an
    // order added behind CALENDAR would not be listed. The item's index is cast straight back to
    // the enum in the callback.
    for (int order = 0; order <= static_cast<int>(Data::DisplayOrderOfEvents::CALENDAR); ++order) {
        param.m_ItemStrings.push_back(OrderName(order));
    }
    param.m_CheckedString = OrderName(static_cast<int>(settings->displayOrderOfEvents()));
    param.m_OnSelectCell = [ref = Engine::Ref<CalendarSettingView>::From(*this)](const std::string&,
                                                                                 int index) {
        Data::ApplicationSetting* live = Settings();
        // The order already in use needs no save and no refresh of the month.
        if (live == nullptr || index == static_cast<int>(live->displayOrderOfEvents())) {
            return;
        }
        live->SetDisplayOrderOfEvents(static_cast<Data::DisplayOrderOfEvents>(index));
        SaveSettings();
        if (CalendarSettingView* view = ref.Get()) {
            view->ShowValues();
            view->m_Changes->refreshMonth = true;
        }
    };
    SettingListPanel::Show(std::move(param));
}

void CalendarSettingView::OnClickShiftStyle() {
    const Data::ApplicationSetting* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    SettingListPanel::Param param;
    param.m_GuideMessage = "DISPLAY_SHIFT_STYLE";
    // Style 0 stands first and style 1 second, so the callback can store the index itself without
    // comparing texts as the holiday style does.
    param.m_ItemStrings = {StyleText(0), StyleText(1)};
    param.m_CheckedString = StyleText(settings->shiftDisplayStyle());
    param.m_OnSelectCell = [ref = Engine::Ref<CalendarSettingView>::From(*this)](const std::string&,
                                                                                 int index) {
        Data::ApplicationSetting* live = Settings();
        if (live == nullptr || index == live->shiftDisplayStyle()) {
            return;
        }
        live->SetShiftDisplayStyle(index);
        SaveSettings();
        // The setting is saved by now whether or not the view still exists; only the row and the
        // month flag depend on it.
        if (CalendarSettingView* view = ref.Get()) {
            view->ShowValues();
            view->m_Changes->refreshMonth = true;
        }
    };
    SettingListPanel::Show(std::move(param));
}

} // namespace Marrowgate::Settings
