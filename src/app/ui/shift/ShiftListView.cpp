/*
 * Shows the store's shifts as rows and carries each tap through to the store and its file. A row
 * knows its shift only by its position in the store's vector, so RebuildRows makes all rows anew
 * after an edit, an addition, a deletion or a new order. The editor, the question and the sort
 * panel answer later through callbacks; these hold a Ref to the view and look the store up again
 * when they run. While a row folds away, m_Deleting holds back the other actions.
 */
#include "app/ui/shift/ShiftListView.h"

#include "app/ui/shift/EditShiftView.h"
#include "app/ui/shift/ShiftItem.h"
#include "app/ui/shift/SortListPanel.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Icon.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

// Points straight into the loaded store, or is null while nothing is loaded. Each action asks
// again instead of keeping the pointer, because the store may have changed by the time a callback
// runs.
std::vector<Data::Shift>* Shifts() {
    return Data::Database::IsLoaded() ? &Data::Database::localData().GetAllShifts() : nullptr;
}

void SaveLocalData() {
    Data::Database::Save(SaveData::eSaveFile::LocalData);
}

} // namespace

// For callbacks that can outlive the view: they call Get() and leave the list alone when it gives
// null.
Engine::Ref<ShiftListView> ShiftListView::Self() {
    return Engine::Ref<ShiftListView>::From(*this);
}

// BuildBase comes first, since RebuildRows fills the base's column and resets its scroll view.
ShiftListView& ShiftListView::Create(Engine::ScreenObject& parent) {
    auto& view = parent.AddChild<ShiftListView>(kObjectName);
    view.BuildBase(kDeleteModeName, kSortName, "DELETE_SHIFT", "DELETE_DONE");
    view.RebuildRows();
    return view;
}

std::string ShiftListView::GetTitle() {
    return Talvorn::Platform::TextSource::GetLocalizedString("SETTING_OF_SHIFT");
}

void ShiftListView::ViewWillAppear() {
    RebuildRows();
}

void ShiftListView::RebuildRows() {
    // Must run while m_ShiftItems still points at living rows, as SetDeleteMode calls into each of
    // them. The list is then emptied before the rows are destroyed, so no stale pointer stays in
    // it.
    SetDeleteMode(false);
    m_ShiftItems.clear();
    Engine::VerticalLayoutGroup& column = Column();
    for (const auto& child : column.Children()) {
        // Gone at the end of the frame; out of the layout and of every search at once.
        child->SetActive(false);
        Engine::ScreenObject::Destroy(child.get());
    }
    Scroll().SetOffset({0.0f, 0.0f});
    if (std::vector<Data::Shift>* shifts = Shifts()) {
        for (std::size_t i = 0; i < shifts->size(); ++i) {
            // The handlers keep this position by value. It matches the store only until shifts are
            // added, removed or moved, which is why such changes end in a rebuild.
            const int index = static_cast<int>(i);
            auto& item = column.AddChild<ShiftItem>(ShiftItem::ItemName(index));
            item.Setup((*shifts)[i], index);
            item.onClick = [this, index] { OnClickItem(index); };
            item.onClickDelete = [this](int id) { OnClickDeleteItem(id); };
            m_ShiftItems.push_back(&item);
        }
    }
    // The adding row stands outside the store check, so it is there with an empty or unloaded
    // store too. It is not put in m_ShiftItems and so takes no part in delete mode.
    const float margin = Theme::PanelMargin;
    auto& add = column.AddChild<Ui::Button>(kAddRowName);
    add.Layout().element.preferredHeight = Theme::ShiftItemHeight;
    add.SetBackgroundColor(Theme::Background);
    add.SetContentColor(Theme::Accent);
    add.SetText(Talvorn::Platform::TextSource::GetLocalizedString("ADD_NEW_SHIFT"));
    const float iconSize = Theme::ShiftAlarmIconSize;
    add.SetIcon(Ui::Icon::Kind::Plus);
    add.GetIcon()->Layout().PlaceTopLeft(margin, (Theme::ShiftItemHeight - iconSize) / 2.0f, iconSize,
                                         iconSize);
    const float textLeft = margin + iconSize + Theme::SeparatorGap;
    // Leaves the same margin at the right as at the left. With a margin of 40, an icon of 60 and a
    // gap of 20, the text would start at 120 and be 920 wide, ending at 1040 of 1080.
    add.Label()->Layout().PlaceTopLeft(textLeft, 0.0f, 1080.0f - margin - textLeft, Theme::ShiftItemHeight);
    add.Label()->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    add.onClick = [this] { OnClickAddNew(); };
    auto& line = Ui::Build(add).Add<Engine::Image>(
        "Line", {0.0f, Theme::ShiftItemHeight - Theme::SeparatorLine, 1080.0f, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    // The line lies on top of the button and would otherwise catch the taps on its strip.
    line.SetRaycastTarget(false);
}

void ShiftListView::SetDeleteMode(bool on) {
    SettingViewBase::SetDeleteMode(on);
    for (ShiftItem* item : m_ShiftItems) {
        item->SetDeleteMode(on);
    }
}

void ShiftListView::Push(EditShiftView& view) {
    if (Ui::NavigationHeader* header = navigationHeader()) {
        header->Push(view);
    }
}

void ShiftListView::OnClickItem(int index) {
    std::vector<Data::Shift>* shifts = Shifts();
    // The index comes from when the row was built, so it is checked against the store as it is
    // now: with three shifts, 3 is turned away. The header is needed as the parent of the editor.
    if (m_Deleting || shifts == nullptr || index < 0 || index >= static_cast<int>(shifts->size()) ||
        navigationHeader() == nullptr) {
        return;
    }
    if (IsDeleteMode()) {
        SetDeleteMode(false);
    }
    auto& view = EditShiftView::Create(*navigationHeader(), (*shifts)[static_cast<std::size_t>(index)], false,
                                       [ref = Self()](Data::Shift&) {
                                           // Adds nothing to the store, unlike the callback in
                                           // OnClickAddNew; it only writes the file. That happens
                                           // before the view is looked up, so the change is kept
                                           // even if the list has gone.
                                           SaveLocalData();
                                           if (ShiftListView* list = ref.Get()) {
                                               list->RebuildRows();
                                           }
                                       });
    Push(view);
}

void ShiftListView::OnClickAddNew() {
    if (m_Deleting || navigationHeader() == nullptr) {
        return;
    }
    auto& view = EditShiftView::CreateNew(*navigationHeader(), EditShiftView::NewShift(),
                                          [ref = Self()](Data::Shift& shift) {
                                              // The store is checked when the editor answers, not
                                              // when it opens. Without a store the new shift is
                                              // neither added nor written.
                                              if (!Data::Database::IsLoaded()) {
                                                  return;
                                              }
                                              Data::Database::localData().AddNewShift(shift);
                                              SaveLocalData();
                                              if (ShiftListView* list = ref.Get()) {
                                                  list->RebuildRows();
                                              }
                                          });
    Push(view);
}

void ShiftListView::OnClickDeleteItem(int index) {
    if (m_Deleting || index < 0 || index >= static_cast<int>(m_ShiftItems.size())) {
        return;
    }
    Dialog::DialogWrapper::Current()->ShowDeleteShift([ref = Self(), index] {
        ShiftListView* list = ref.Get();
        // Checked a second time because the rows may have been rebuilt, or another deletion begun,
        // while the question was open.
        if (list == nullptr || list->m_Deleting || index >= static_cast<int>(list->m_ShiftItems.size())) {
            return;
        }
        list->m_Deleting = true;
        ShiftItem* doomed = list->m_ShiftItems[static_cast<std::size_t>(index)];
        // Goes to the rows directly rather than through the view's SetDeleteMode: the doomed row
        // keeps its button while it folds, and the view itself stays in delete mode until
        // RebuildRows.
        for (ShiftItem* item : list->m_ShiftItems) {
            if (item != doomed) {
                item->SetDeleteMode(false);
            }
        }
        list->SetTouchEnable(false);
        doomed->PlayDeleted([ref, index] {
            ShiftListView* live = ref.Get();
            if (live == nullptr) {
                return;
            }
            live->m_Deleting = false;
            live->SetTouchEnable(true);
            // The shift leaves the store only now, after the fold, and is looked up again by
            // position. The rebuild that follows renumbers the rows: once shift 1 is gone, the
            // former shift 2 stands at 1.
            if (std::vector<Data::Shift>* shifts = Shifts();
                shifts != nullptr && index < static_cast<int>(shifts->size())) {
                Data::Database::localData().DeleteShift((*shifts)[static_cast<std::size_t>(index)]);
                SaveLocalData();
            }
            live->RebuildRows();
        });
    });
}

void ShiftListView::OnClickSort() {
    std::vector<Data::Shift>* shifts = Shifts();
    if (m_Deleting || shifts == nullptr) {
        return;
    }
    SetDeleteMode(false);
    // Copies of the rows, without their bells (the panel's own handles are what matters there).
    std::vector<Data::Shift> copies = *shifts;
    // The row maker owns its copies, so the panel can call it after this function has returned.
    // The new order comes back as a list of indexes; if the store refuses it, nothing is written
    // and the rows stay as they are.
    SortListPanel::Show(
        static_cast<int>(copies.size()),
        [copies](Engine::ScreenObject& holder, int index) -> Engine::ScreenObject& {
            auto& item = holder.AddChild<ShiftItem>(ShiftItem::ItemName(index));
            item.Setup(copies[static_cast<std::size_t>(index)], index);
            item.SetAlarmIconVisible(false);
            return item;
        },
        [ref = Self()](const std::vector<int>& indexes) {
            if (!Data::Database::IsLoaded()) {
                return;
            }
            if (Data::Database::localData().SortShiftsWithIndexes(indexes)) {
                SaveLocalData();
                if (ShiftListView* list = ref.Get()) {
                    list->RebuildRows();
                }
            }
        });
}

} // namespace Marrowgate::ShiftSetting
