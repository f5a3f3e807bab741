/*
 * Shows the stored offices as rows and turns taps into opening, deleting and reordering them. Each
 * appearance runs Rebuild, which fills the rows from the store and ends in ShowModeButtons, where
 * the two mode flags become visible buttons. Rows know their office only by index, so the handlers
 * check that index against the store before using it. Deleting and moving change the store, save
 * it and then rebuild the rows from it. The mode setters keep delete and sort mode from being on
 * together.
 */
#include "app/ui/office/OfficeListView.h"

#include "app/ui/office/EditOfficeView.h"
#include "app/ui/office/OfficeItem.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/ScrollView.h"
#include "localization/LocalizeManager.h"
#include "salary/Office.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <numeric>

namespace Marrowgate::OfficeSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
// From the top of one row to the top of the next.
constexpr float kStep = Theme::EditorRowHeight + Theme::PayRowGap;

std::string Text(const char* key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

// Null until the database is loaded; callers then show an empty list or do nothing. The pointer
// leads into the store itself, so it is fetched anew for each use instead of being kept.
std::vector<Data::Office>* StoredOffices() {
    return Data::Database::IsLoaded() ? &Data::Database::localData().offices : nullptr;
}

void SaveLocalData() {
    if (Data::Database::IsLoaded()) {
        Data::Database::Save(SaveData::eSaveFile::LocalData);
    }
}
} // namespace

std::string OfficeListView::GetTitle() {
    return Text("SALARY_SETTING");
}

void OfficeListView::ViewWillAppear() {
    Rebuild();
}

// Runs its body once. The buttons get no real height position here: Rebuild places the
// "AddNewOffice" row and ShowModeButtons the other two.
void OfficeListView::EnsureBuilt() {
    if (m_Scroll != nullptr) {
        return;
    }
    m_Scroll = &Ui::Build(Content()).Add<Engine::ScrollView>("Scroll", {0, 0, 1080, 0});
    m_Scroll->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    m_Scroll->Layout().Stretch();
    m_Scroll->SetVertical(true);
    m_Scroll->SetHorizontal(false);
    m_Scroll->SetScrollSensitivity(kStep);
    m_List = &Ui::Build(*m_Scroll).Add<Engine::ScreenObject>("List", {0, 0, 1080, 0});
    m_Scroll->SetContent(m_List);
    auto build = Ui::Build(*m_List);
    const auto addButton = [&](const char* name, const std::string& text, Engine::Color content) {
        Ui::Button& button = build.AddButton(name, {kMargin, 0, kWidth, Theme::EditorRowHeight}, text);
        button.SetCornerRadius(Theme::EditorRowRadius);
        button.SetBackgroundColor(Theme::GroupedBackground);
        button.SetContentColor(content);
        return &button;
    };
    m_AddNew = addButton("AddNewOffice", Text("ADD_NEW_OFFICE"), Theme::Accent);
    m_AddNew->onClick = [this] { OpenNew(); };
    m_DeleteMode = addButton("DeleteOfficeMode", Text("DELETE_OFFICE"), Theme::EventItemDelete);
    m_DeleteMode->onClick = [this] { SetDeleteMode(!m_IsDeleteMode); };
    m_SortMode = addButton("SortOffices", Text("SORT_OFFICE"), Theme::Accent);
    m_SortMode->onClick = [this] { SetSortMode(!m_IsSortMode); };
}

// Brings the rows in line with the store. Rows are reused: new ones are added when there are more
// offices than rows, and spare ones are hidden, not removed. Delete mode ends here, while sort
// mode is kept.
void OfficeListView::Rebuild() {
    EnsureBuilt();
    m_IsDeleteMode = false;
    std::vector<Data::Office>* offices = StoredOffices();
    const std::size_t count = offices != nullptr ? offices->size() : 0;
    while (m_OfficeItems.size() < count) {
        const std::size_t index = m_OfficeItems.size();
        auto& item = Ui::Build(*m_List).Add<OfficeItem>("OfficeItem-" + std::to_string(index),
                                                        {kMargin, 0, kWidth, Theme::EditorRowHeight});
        item.Build(kWidth, Theme::EditorRowHeight);
        // The captured index stays right for the life of the row, because row i is filled with
        // office i on every rebuild. In delete and sort mode a tap on the name does nothing.
        item.onClick = [this, index] {
            if (m_IsDeleteMode || m_IsSortMode) {
                return;
            }
            Open(index);
        };
        item.onClickDelete = [this, index] { AskDelete(index); };
        item.onMove = [this, index](int direction) { Move(index, direction); };
        m_OfficeItems.push_back(&item);
    }
    for (std::size_t i = 0; i < m_OfficeItems.size(); ++i) {
        OfficeItem& item = *m_OfficeItems[i];
        item.SetActive(i < count);
        // A row folded away by a deletion has height zero and may now have to show the next
        // office.
        item.Layout().scale = {1.0f, 1.0f};
        item.Layout().PlaceTopLeft(kMargin, kMargin / 2 + kStep * static_cast<float>(i), kWidth,
                                   Theme::EditorRowHeight);
        if (i < count) {
            item.SetTitle((*offices)[i].name);
        }
    }
    // With 3 offices the rows take slots 0 to 2 and the row for a new office slot 3; the mode
    // buttons start one step and half a margin below that.
    float top = kMargin / 2 + kStep * static_cast<float>(count);
    m_AddNew->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
    m_ModeTop = top + kStep + kMargin / 2;
    // Room for both mode buttons is kept even when fewer are shown, so the scroll height depends
    // on the number of offices alone.
    m_List->Layout().PlaceTopLeft(0, 0, 1080, m_ModeTop + 2 * kStep + kMargin);
    ShowModeButtons();
    SetTouchEnable(true);
}

void OfficeListView::ShowModeButtons() {
    const std::size_t count = StoredOffices() != nullptr ? StoredOffices()->size() : 0;
    for (std::size_t i = 0; i < m_OfficeItems.size() && i < count; ++i) {
        m_OfficeItems[i]->SetDeleteMode(m_IsDeleteMode);
        // Has to follow SetDeleteMode: both place the label, and in sort mode the narrower width
        // for the two arrows must win.
        m_OfficeItems[i]->SetSortMode(m_IsSortMode, i > 0, i + 1 < count);
    }
    m_DeleteMode->SetText(Text(m_IsDeleteMode ? "DELETE_DONE" : "DELETE_OFFICE"));
    m_SortMode->SetText(Text(m_IsSortMode ? "DELETE_DONE" : "SORT_OFFICE"));
    // Each mode hides the other's button, so it is left by the button that started it. Deleting
    // needs one office, reordering two.
    m_DeleteMode->SetActive(!m_IsSortMode && count > 0);
    m_SortMode->SetActive(!m_IsDeleteMode && count > 1);
    m_AddNew->SetEnabled(!m_IsDeleteMode && !m_IsSortMode);
    // The shown mode buttons stand one under the other, without a gap for a hidden one.
    float top = m_ModeTop;
    for (Ui::Button* button : {m_DeleteMode, m_SortMode}) {
        if (button->ActiveSelf()) {
            button->Layout().PlaceTopLeft(kMargin, top, kWidth, Theme::EditorRowHeight);
            top += kStep;
        }
    }
}

void OfficeListView::SetDeleteMode(bool on) {
    m_IsDeleteMode = on;
    if (on) {
        m_IsSortMode = false;
    }
    ShowModeButtons();
}

void OfficeListView::SetSortMode(bool on) {
    m_IsSortMode = on;
    if (on) {
        m_IsDeleteMode = false;
    }
    ShowModeButtons();
}

std::vector<std::string> OfficeListView::RowTitles() const {
    std::vector<std::string> titles;
    for (const OfficeItem* item : m_OfficeItems) {
        // Spare rows still hold the title of an office that is gone, so hidden ones are skipped.
        if (item->ActiveSelf()) {
            titles.push_back(item->TitleText());
        }
    }
    return titles;
}

void OfficeListView::Open(std::size_t index) {
    std::vector<Data::Office>* offices = StoredOffices();
    auto* header = navigationHeader();
    // Refusing during a transition keeps a quick second tap from stacking a second edit view.
    if (offices == nullptr || header == nullptr || index >= offices->size() || header->IsTransitioning()) {
        return;
    }
    auto& view = Content().AddChild<EditOfficeView>("EditOfficeView");
    // The view edits this element of the store in place, so the vector must not be resized or
    // reordered while the view is open.
    view.Setup((*offices)[index], false);
    header->Push(view);
}

void OfficeListView::OpenNew() {
    auto* header = navigationHeader();
    if (header == nullptr || header->IsTransitioning()) {
        return;
    }
    auto& view = Content().AddChild<EditOfficeView>("EditOfficeView");
    view.SetupNew(Data::Office());
    header->Push(view);
}

void OfficeListView::AskDelete(std::size_t index) {
    std::vector<Data::Office>* offices = StoredOffices();
    if (offices == nullptr || index >= offices->size()) {
        return;
    }
    // The name is copied before the dialog opens and carried through the answer and the fold, up
    // to the deletion.
    Dialog::DialogWrapper::Current()->ShowDeleteOffice([this, index, name = (*offices)[index].name] {
        if (index >= m_OfficeItems.size()) {
            return;
        }
        // Takes the delete buttons off the other rows at once, while the mode flag itself stays on
        // until Rebuild.
        for (std::size_t i = 0; i < m_OfficeItems.size(); ++i) {
            if (i != index) {
                m_OfficeItems[i]->SetDeleteMode(false);
            }
        }
        SetTouchEnable(false);
        // The store is touched only after the fold has ended. If no office has the name any more,
        // nothing is deleted or saved, but the rows are still rebuilt.
        m_OfficeItems[index]->PlayDeleted([this, name] {
            SetTouchEnable(true);
            if (std::vector<Data::Office>* stored = StoredOffices()) {
                // By name: the list may have been reloaded while the row folded away.
                for (const Data::Office& office : *stored) {
                    if (office.name == name) {
                        Data::Database::localData().DeleteOffice(office);
                        SaveLocalData();
                        // Leaves the loop at once, because the deletion can shift the vector being
                        // walked.
                        break;
                    }
                }
            }
            Rebuild();
        });
    });
}

void OfficeListView::Move(std::size_t index, int direction) {
    std::vector<Data::Office>* offices = StoredOffices();
    if (offices == nullptr || index >= offices->size()) {
        return;
    }
    // Signed, so that moving the first row up gives -1 and is refused instead of wrapping to a
    // huge index.
    const auto target = static_cast<std::ptrdiff_t>(index) + direction;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(offices->size())) {
        return;
    }
    std::vector<int> order(offices->size());
    std::iota(order.begin(), order.end(), 0);
    // With three offices, moving index 1 down gives {0, 2, 1}. Swapping two entries is its own
    // inverse, so the list reads the same as old or as new positions.
    std::swap(order[index], order[static_cast<std::size_t>(target)]);
    if (Data::Database::localData().SortOfficesWithIndexes(order)) {
        SaveLocalData();
    }
    Rebuild();
    // Keeps the arrows up for further moves. The row objects stay in place and exchange names, so
    // a second tap on the same arrow acts on the office that has just moved in.
    SetSortMode(true);
}

} // namespace Marrowgate::OfficeSetting
