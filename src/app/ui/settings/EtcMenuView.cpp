/*
 * Fills the root screen of the settings menu from a fixed table of rows and opens the matching
 * screen when one is tapped. Create builds the rows once; each appearance then runs Setup, which
 * only updates what can have changed meanwhile. A tap goes through OnClickMenuItem, which pushes a
 * screen on the navigation header and notes in the shared change record what the month view will
 * have to show again.
 */
#include "app/ui/settings/EtcMenuView.h"

#include "app/ui/office/OfficeListView.h"
#include "app/ui/settings/AppVersionInfo.h"
#include "app/ui/settings/CalendarSettingView.h"
#include "app/ui/settings/EtcMenuSubItem.h"
#include "app/ui/settings/SettingsColumn.h"
#include "app/ui/shift/ShiftListView.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "platform/TextSource.h"
#include "ui/frame/NavigationHeader.h"

#include <array>
#include <utility>

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;

namespace {

// One row of the menu: the item it opens and the key of its title text.
struct Entry {
    EtcItem item;
    const char* titleKey;
};

// The rows whose screens exist, in the menu's order.
constexpr std::array<Entry, 3> kEntries{{
    {EtcItem::SETTING_OF_OFFICE, "SALARY_SETTING"},
    {EtcItem::SETTING_OF_SHIFT, "SETTING_OF_SHIFT"},
    {EtcItem::SETTING_OF_CALENDAR, "SETTING_OF_CALENDAR"},
}};

std::string Text(const char* key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

bool HasOffice() {
    // The loaded check comes first because the local data is read only from a loaded database.
    return Data::Database::IsLoaded() && !Data::Database::localData().NeedShiftSetup();
}

} // namespace

EtcMenuView& EtcMenuView::Create(Engine::ScreenObject& parent, std::shared_ptr<SettingChanges> changes) {
    auto& view = parent.AddChild<EtcMenuView>("EtcMenuView");
    // Without a record from the caller the view makes its own, so the click handler can write to
    // m_Changes with no null check.
    view.m_Changes = changes ? std::move(changes) : std::make_shared<SettingChanges>();
    // Filled when it comes up (ViewWillAppear), as the root of a stack or pushed.
    view.Build();
    return view;
}

std::string EtcMenuView::GetTitle() {
    return Text("MENU_ETC");
}

void EtcMenuView::ViewWillAppear() {
    Setup();
}

void EtcMenuView::Build() {
    Engine::VerticalLayoutGroup& column = SettingsColumn::Build(Content());
    SettingsColumn::AddGap(column, "TopGap");
    for (const Entry& entry : kEntries) {
        auto& row = column.AddChild<EtcMenuSubItem>(std::string("EtcItem-") + EtcItemName(entry.item));
        row.Setup(Text(entry.titleKey));
        // The click handler outlives the loop, so it holds its own copy of the item.
        const EtcItem item = entry.item;
        row.onClick = [this, item] { OnClickMenuItem(item); };
        m_Rows[item] = &row;
    }
    // The last row is the calendar's, which Setup does not hide, so the group still ends without a
    // hairline when the shift row is gone.
    m_Rows[kEntries.back().item]->SetSeparatorShown(false);
    m_Version = &column.AddChild<AppVersionInfo>("AppVersionInfo");
    m_Version->Setup();
}

void EtcMenuView::Setup() {
    if (EtcMenuSubItem* shift = Row(EtcItem::SETTING_OF_SHIFT)) {
        shift->SetActive(HasOffice());
    }
    if (m_Version != nullptr) {
        m_Version->SetText(AppVersionInfo::VersionText());
    }
}

EtcMenuSubItem* EtcMenuView::Row(EtcItem item) const {
    // Looked up with find, as indexing the map would add a null row for an unlisted item.
    const auto found = m_Rows.find(item);
    return found != m_Rows.end() ? found->second : nullptr;
}

void EtcMenuView::OnClickMenuItem(EtcItem item) {
    Talvorn::Ui::NavigationHeader* header = navigationHeader();
    // Only the view on top of a resting stack may push. A second tap while a screen slides in
    // would otherwise push another one.
    if (header == nullptr || header->IsTransitioning() || header->TopView() != this) {
        return;
    }
    switch (item) {
    case EtcItem::SETTING_OF_OFFICE: {
        auto& list = Content().AddChild<OfficeSetting::OfficeListView>("OfficeListView");
        header->Push(list);
        // Pay and workplaces feed the month's shift bars and the salary figures.
        m_Changes->refreshMonth = true;
        break;
    }
    case EtcItem::SETTING_OF_SHIFT: {
        // Tested here as well as in Setup, because this method is public and can be called without
        // a tap on the visible row.
        if (!HasOffice()) {
            return;
        }
        header->Push(ShiftSetting::ShiftListView::Create(Content()));
        m_Changes->refreshMonth = true;
        break;
    }
    case EtcItem::SETTING_OF_CALENDAR:
        // This screen gets the change record itself, so no flag is set for it here.
        header->Push(CalendarSettingView::Create(Content(), m_Changes));
        break;
    default:
        // Not listed: their screens do not exist in this version.
        return;
    }
    // Reached only after a push; the early returns above skip the callback.
    if (m_OnClickItem) {
        m_OnClickItem(item);
    }
}

} // namespace Marrowgate::Settings
