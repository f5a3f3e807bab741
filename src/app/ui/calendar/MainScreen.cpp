#include "app/ui/calendar/MainScreen.h"

#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/DayDetailDisp.h"
#include "app/ui/calendar/DeviceCalendarOffer.h"
#include "app/ui/calendar/DeviceMonthDataSource.h"
#include "app/ui/calendar/ShiftStamper.h"
#include "app/ui/editor/EditEventWindow.h"
#include "app/ui/firstsetup/ShiftInitialSettingPanel.h"
#include "app/ui/salary/CalcurateSalary.h"
#include "app/ui/settings/EtcMenu.h"
#include "app/ui/shift/AddNewShiftPanel.h"
#include "app/ui/shift/EnterManuallyShiftPanel.h"
#include "app/ui/shift/SettingOfShift.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "device/NativeCallbackReceiver.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "frame/MainCanvas.h"
#include "platform/Clock.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <array>
#include <string>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

struct MenuItem {
    std::string_view name;
    Ui::Icon::Kind icon;
    const char* titleKey; // null: the icon says it all
};

constexpr std::array<MenuItem, 5> kMenu{{
    {MainScreen::kMenuToday, Ui::Icon::Kind::Today, "TODAY"},
    {MainScreen::kMenuShift, Ui::Icon::Kind::Shift, "SHIFT"},
    {MainScreen::kMenuAddNewEvent, Ui::Icon::Kind::Plus, nullptr},
    {MainScreen::kMenuSalary, Ui::Icon::Kind::SalaryCoin, "SALARY"},
    {MainScreen::kMenuEtc, Ui::Icon::Kind::MenuDots, "MENU_ETC"},
}};

// A menu button: its icon above its title, or the icon alone, larger, in the middle.
Ui::Button& AddMenuButton(Engine::ScreenObject& menu, const MenuItem& item, float x, float width) {
    auto& button =
        Ui::Build(menu).AddButton(std::string(item.name), {x, 0.0f, width, Theme::BottomMenuHeight}, "");
    button.SetBackgroundColor(Theme::Background);
    button.SetContentColor(Theme::BottomMenuTint);
    button.SetIcon(item.icon);
    const float icon =
        item.titleKey != nullptr ? Theme::BottomMenuIconSize : Theme::BottomMenuIconSize * 1.25f;
    const float iconTop =
        item.titleKey != nullptr ? Theme::BottomMenuIconTop : (Theme::BottomMenuHeight - icon) / 2.0f;
    button.GetIcon()->Layout().PlaceTopLeft((width - icon) / 2.0f, iconTop, icon, icon);
    if (item.titleKey != nullptr) {
        button.SetText(Talvorn::Platform::TextSource::GetLocalizedString(item.titleKey));
        Engine::TextLabel* label = button.Label();
        label->SetFontSize(Theme::BottomMenuTextSize);
        label->Layout().PlaceTopLeft(0.0f, iconTop + icon, width, Theme::BottomMenuHeight - iconTop - icon);
    }
    return button;
}

// The editor opens over the whole screen; when it closes, the month and the day detail show what it saved.
EventEditor::EditEventWindow::Redraw RedrawOf(Calendar& calendar) {
    return [ref = Engine::Ref<Calendar>::From(calendar)](const std::vector<Data::EventData>& events,
                                                         bool reloadEvents) {
        if (Calendar* live = ref.Get()) {
            live->UpdateDisp(events, reloadEvents);
        }
    };
}

} // namespace

namespace {

// The shift screens the stamping panel opens: a new template, a one-off shift, the shift settings.
ShiftScreens AppShiftScreens() {
    ShiftScreens screens;
    screens.addNewShift = [](std::function<void()> onEnd) {
        ShiftSetting::AddNewShiftPanel::Show(std::move(onEnd));
    };
    screens.enterManually = [](Talvorn::Platform::DateTime date,
                               std::function<void(const Data::Shift&)> stamp) {
        ShiftSetting::EnterManuallyShiftPanel::Show(date, {}, std::move(stamp));
    };
    screens.shiftSettings = [](std::function<void()> onEnd) {
        ShiftSetting::SettingOfShift::Show(std::move(onEnd));
    };
    return screens;
}

} // namespace

Calendar& MainScreen::Build(Engine::Scene& scene, std::shared_ptr<IMonthDataSource> source) {
    if (!source) {
        auto device = std::make_shared<DeviceMonthDataSource>();
        device->PreloadStartPages();
        source = std::move(device);
    }
    Talvorn::Frame::MainCanvas::Create(scene);
    Ui::SafeAreaSupporter* safe = Talvorn::Frame::MainCanvas::safeArea();
    Engine::ScreenObject& area = *safe;
    const auto* layout = scene.GetRuntime().FindSubsystem<Engine::LayoutSystem>();
    const float height =
        (layout != nullptr ? layout->CanvasSize() : Engine::LayoutSystem::kDefaultCanvasSize).y;
    const float calendarTop = Theme::StatusBarHeight;
    const float menuTop = height - Theme::BottomMenuHeight;

    auto& calendar =
        Ui::Build(area).Add<Calendar>("Calendar", {0.0f, calendarTop, 1080.0f, menuTop - calendarTop});
    calendar.Build(std::move(source), menuTop - calendarTop);
    calendar.onLongPressDate = [](DateNumber&) { NotAvailableMessage::Show("COLOR"); };
    calendar.onClickShareShift = [] { NotAvailableMessage::Show("SHARE_SHIFT"); };
    calendar.onInitializeDone = [&calendar] {
        // Plugin callbacks reach the app through this object from now on.
        calendar.AddChild<Platform::NativeCallbackReceiver>(
            std::string(Platform::NativeCallbackReceiver::ObjectName));
        if (auto* manager = Data::DeviceCalendarManager::Instance()) {
            // The bridge has read the calendar list again and dropped its cache when it tells.
            manager->SetOnChangedEventStore([ref = Engine::Ref<Calendar>::From(calendar)] {
                if (Calendar* live = ref.Get()) {
                    live->UpdateDispAll(false);
                }
            });
        }
        // The new event's first-use hint comes after the offer of the device calendars, when there is one.
        const auto showHint = [ref = Engine::Ref<Calendar>::From(calendar)] {
            if (Calendar* live = ref.Get()) {
                live->ShowTutorialHint(0);
            }
        };
        if (!DeviceCalendarOffer::ShowIfNeeded(calendar, showHint)) {
            showHint();
        }
    };

    // The day detail slides up from the calendar's foot, above the menu (which is drawn over its hidden
    // place): the page moves up so that the tapped row stays visible above it.
    auto& dayArea = Ui::Build(area).Add<Engine::ScreenObject>(
        "DayDetailArea", {0.0f, calendarTop, 1080.0f, menuTop - calendarTop});
    auto& dayDetail = dayArea.AddChild<DayDetailDisp>("DayDetail");
    DayWindowHooks dayWindow;
    dayWindow.show = [&dayDetail](Talvorn::Platform::DateTime date) {
        if (auto* manager = Data::DeviceCalendarManager::Instance()) {
            const Data::EventList events = manager->GetDisplayEvents(date);
            dayDetail.Show(date, events.events);
        }
    };
    dayWindow.hide = [&dayDetail] { dayDetail.Hide(); };
    dayWindow.refresh = [&dayDetail] { dayDetail.UpdateEventDisp(); };
    calendar.SetDayWindowHooks(std::move(dayWindow));
    // Closed by the user (a pull, its close button, a back key): the page comes down again.
    dayDetail.onClosed = [&calendar] { calendar.HideDayWindow(); };
    // A deleted event's bars go from the rows; the list has already dropped its row.
    dayDetail.onDeletedEvent = [&calendar](const Data::EventData& event) {
        calendar.UpdateDispWithoutDayDetail({event}, true);
    };
    dayDetail.onClickEvent = [&area, &calendar](const Data::EventData& event) {
        EventEditor::EditEventWindow::Show(area, event, {}, RedrawOf(calendar));
    };
    dayDetail.onAddNewEvent = [&area, &calendar](Talvorn::Platform::DateTime date) {
        EventEditor::EditEventWindow::ShowNewEvent(area, date, {}, RedrawOf(calendar));
    };

    // The menu over the calendar's foot, on white with a hairline above it.
    auto& menu =
        Ui::Build(area).Add<Engine::Image>("BottomMenu", {0.0f, menuTop, 1080.0f, Theme::BottomMenuHeight});
    menu.SetColor(Theme::Background);
    Ui::Build(menu).Add<Engine::Image>("Line", {0.0f, 0.0f, 1080.0f, 2.0f}).SetColor(Theme::Hairline);
    const float width = 1080.0f / static_cast<float>(kMenu.size());
    std::array<Tutorial::TutorialHintLocation*, 3> hintLocations{};
    using Data::TutorialHintType;
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const MenuItem& item = kMenu[i];
        Ui::Button& button = AddMenuButton(menu, item, width * static_cast<float>(i), width);
        // Where the first-use hints of the menu point.
        if (item.name == kMenuAddNewEvent) {
            hintLocations[0] =
                &Tutorial::TutorialHintLocation::AddTo(button, TutorialHintType::ADD_NEW_EVENT);
        } else if (item.name == kMenuShift) {
            hintLocations[1] =
                &Tutorial::TutorialHintLocation::AddTo(button, TutorialHintType::START_INPUT_SHIFT_MODE);
        } else if (item.name == kMenuSalary) {
            hintLocations[2] =
                &Tutorial::TutorialHintLocation::AddTo(button, TutorialHintType::START_CALCURATE_SALARY);
        }
        if (item.name == kMenuToday) {
            button.onClick = [&calendar] { calendar.OnClickMenuToday(); };
        } else if (item.name == kMenuAddNewEvent) {
            // A new event on the selected day, else today.
            button.onClick = [&area, &calendar] {
                Talvorn::Platform::DateTime date;
                if (!calendar.GetSelectedDateTime(date)) {
                    date = Talvorn::Platform::Clock::Current()->Today();
                }
                EventEditor::EditEventWindow::ShowNewEvent(area, date, {}, RedrawOf(calendar));
            };
        } else if (item.name == kMenuShift) {
            button.onClick = [&calendar] { OnClickMenuShift(calendar); };
        } else if (item.name == kMenuSalary) {
            button.onClick = [&calendar, &area, height] {
                if (NeedShiftSetup()) {
                    OpenShiftSetup();
                    return;
                }
                int year = 0;
                int month = 0;
                calendar.GetCalendarDisp().GetCurrentPageDate(year, month);
                CalculateSalary::CalcurateSalary::OpenFromCalendar(area, height, year, month);
            };
        } else if (item.name == kMenuEtc) {
            button.onClick = [&calendar] { OpenEtcMenu(calendar); };
        } else {
            const char* key = item.titleKey != nullptr ? item.titleKey : "";
            button.onClick = [key] { NotAvailableMessage::Show(key); };
        }
    }
    calendar.SetTutorialHintLocations(hintLocations);
    // One editor built and thrown away unseen, so that the first real one opens warm.
    EventEditor::EditEventWindow::WarmUp(area);

    // The stamping panel slides up over the menu; it is made when stamping starts.
    auto& stampArea =
        Ui::Build(area).Add<Engine::ScreenObject>("InputShiftArea", {0.0f, 0.0f, 1080.0f, height});
    // While stamping, the status bar takes the stamping colour.
    auto& stampBand = Ui::Build(stampArea).Add<Engine::Image>("InputShiftStatusBand",
                                                              {0.0f, 0.0f, 1080.0f, Theme::StatusBarHeight});
    stampBand.SetColor(Theme::InputShiftAccent);
    stampBand.SetRaycastTarget(false);
    stampBand.SetActive(false);
    calendar.onInputShiftModeChanged = [&stampBand](bool stamping) { stampBand.SetActive(stamping); };
    calendar.SetInputShiftHooks(
        stampArea, std::make_shared<DeviceShiftStampStore>(),
        [] {
            return Data::Database::IsLoaded() ? Data::Database::localData().GetAllShifts()
                                              : std::vector<Data::Shift>{};
        },
        AppShiftScreens());
    return calendar;
}

bool MainScreen::NeedShiftSetup() {
    return Data::Database::IsLoaded() && Data::Database::localData().NeedShiftSetup();
}

void MainScreen::OpenShiftSetup(std::function<void(bool)> onEnd) {
    // One setup at a time: a second tap while it slides in finds it open.
    if (Talvorn::Engine::Runtime* runtime = Talvorn::Engine::Runtime::Current()) {
        if (auto* open = runtime->FindObjectOfType<FirstSetup::ShiftInitialSettingPanel>();
            open != nullptr && !open->IsHiding()) {
            return;
        }
    }
    FirstSetup::ShiftInitialSettingPanel::Show(std::move(onEnd));
}

void MainScreen::OpenEtcMenu(Calendar& calendar) {
    if (Talvorn::Engine::Runtime* runtime = Talvorn::Engine::Runtime::Current()) {
        if (auto* open = runtime->FindObjectOfType<Settings::EtcMenu>();
            open != nullptr && !open->IsClosing()) {
            return;
        }
    }
    // What the settings changed shows once the menu is gone: a switched calendar source reads the
    // calendars and their events again, anything else draws the pages again.
    Settings::EtcMenu::Show(
        [ref = Engine::Ref<Calendar>::From(calendar)](const Settings::SettingChanges& changes) {
            Calendar* live = ref.Get();
            if (live == nullptr || !changes.Any()) {
                return;
            }
            live->UpdateDispAll(changes.reloadCalendars);
        });
}

void MainScreen::OnClickMenuShift(Calendar& calendar) {
    // Stamping needs a workplace to stamp at; without one the first-run setup makes it.
    if (!Data::Database::IsLoaded()) {
        NotAvailableMessage::Show("SHIFT");
        return;
    }
    if (NeedShiftSetup()) {
        // Set up: the hint then points at the Shift button, which now starts stamping.
        OpenShiftSetup([ref = Engine::Ref<Calendar>::From(calendar)](bool completed) {
            if (Calendar* live = ref.Get(); live != nullptr && completed) {
                live->ShowTutorialHint(1);
            }
        });
        return;
    }
    calendar.StartInputShiftMode();
}

} // namespace Marrowgate::MonthCalendar
