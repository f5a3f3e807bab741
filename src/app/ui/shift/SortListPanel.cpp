/*
 * Runs a modal sheet of rows that can be reordered by dragging or by keys, and hands the resulting
 * order back. Show creates the panel and Setup fills the column; BeginSort, MoveSort and EndSort
 * then carry one drag, with a placeholder in the column standing for the lifted row. The column's
 * child order is the order that counts, and m_ListedItems mirrors it for the keys, less the lifted
 * row. Update scrolls while the pointer rests near an edge. Complete drops a lifted row, reads the
 * order and closes.
 */
#include "app/ui/shift/SortListPanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "app/ui/shift/SortListItem.h"
#include "base/Log.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::ShiftSetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
// Margin, button, margin: the rows end above the bottom bar.
constexpr float kFootHeight = kMargin + Theme::BottomBarButtonHeight + kMargin;
constexpr float kTitleHeight = Theme::ChoiceListTitleHeight;
} // namespace

// The panel belongs to the parent screen's tree, so the returned pointer does not own it. Without
// a parent the answer is null and neither callback runs.
SortListPanel* SortListPanel::Show(int count, const ItemFactory& factory, OnComplete onComplete) {
    Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[SortListPanel.Show] no screen to show the panel on");
        return nullptr;
    }
    auto& panel = parent->AddChild<SortListPanel>(kObjectName);
    panel.Setup(count, factory, std::move(onComplete));
    return &panel;
}

// The speed is how far the pointer has come into a band, capped at 24; a negative one scrolls
// towards the top. In a viewport 600 high, y = -30 gives -10, y = -10 gives -24 (30 before the
// cap), y = -300 gives 0 and y = -570 gives 10. A pointer beyond either edge gets the full speed.
float SortListPanel::AutoScrollSpeed(float y, float viewportHeight) {
    if (y > -AutoScrollAreaMargin) {
        return -std::min(y + AutoScrollAreaMargin, AutoScrollSpeedMax);
    }
    if (y < AutoScrollAreaMargin - viewportHeight) {
        return std::min(AutoScrollAreaMargin - viewportHeight - y, AutoScrollSpeedMax);
    }
    return 0.0f;
}

void SortListPanel::Awake() {
    Build();
}

void SortListPanel::Build() {
    // Awake and Setup both come here; the test lets them run in either order without building the
    // sheet twice.
    if (m_Scroll != nullptr) {
        return;
    }
    Layout().Stretch(0.0f, 0.0f, 0.0f, Theme::StatusBarHeight + Theme::EditorTopGap);
    Engine::Image& sheet = AddSheet();
    auto& title = Ui::Build(sheet).AddLocalizedLabel(
        "Title", {kMargin, 0.0f, 1080.0f - 2 * kMargin, kTitleHeight}, "SORT", Ui::TextStyle::RowTitle);
    title.SetBold(Theme::NavigationTitle.bold);
    title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Scroll = &sheet.AddChild<Engine::ScrollView>("Rows");
    m_Scroll->Layout().Stretch(0.0f, kFootHeight, 0.0f, kTitleHeight);
    m_Scroll->SetColor(Theme::Background);
    m_Column = &m_Scroll->AddChild<Engine::VerticalLayoutGroup>("Column");
    m_Column->Layout().HangFromTop();
    // Rows keep their preferred heights, which FollowPointer adds up to find the slots.
    m_Column->forceExpandHeight = false;
    m_Scroll->SetContent(m_Column);
    auto& line = Ui::Build(sheet).Add<Engine::Image>(
        "Line", {0.0f, kTitleHeight - Theme::SeparatorLine, 1080.0f, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
    // The lifted row lies over everything of the sheet.
    m_DraggingLayer = &sheet.AddChild<Engine::ScreenObject>("DraggingLayer");
    m_DraggingLayer->Layout().Stretch();
    auto& foot = sheet.AddChild<Engine::ScreenObject>(kBottomBarParentName);
    foot.Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    foot.Layout().offsetMin = {kMargin, kMargin};
    foot.Layout().offsetMax = {-kMargin, kMargin + Theme::BottomBarButtonHeight};
}

void SortListPanel::Setup(int count, const ItemFactory& factory, OnComplete onComplete) {
    Build();
    m_OnComplete = std::move(onComplete);
    for (int i = 0; i < count; ++i) {
        auto& item = m_Column->AddChild<SortListItem>("SortListItem-" + std::to_string(i));
        Engine::ScreenObject& content = factory(item, i);
        // The index is the row's opening position and stays with it through all moves, so the
        // order can be read from the children alone.
        item.Setup(*this, content, i);
        m_ListedItems.push_back(&item);
    }
    ShowCommonUI();
}

// Walks the column from top to bottom. With row 0 of three lifted and the placeholder last, the
// children are 1, 2, blank and the result is {1, 2, 0}. Children that are neither a row nor the
// current placeholder are passed over.
std::vector<int> SortListPanel::CurrentIndexes() const {
    std::vector<int> indexes;
    for (const auto& child : m_Column->Children()) {
        if (child.get() == m_BlankSpaceItem && m_DraggingItem != nullptr) {
            indexes.push_back(m_DraggingItem->index);
        } else if (const auto* item = dynamic_cast<const SortListItem*>(child.get())) {
            indexes.push_back(item->index);
        }
    }
    return indexes;
}

float SortListPanel::ViewportTop() const {
    return m_Scroll->Layout().screenRect.y;
}

// Refused during another drag and after Complete, whose result is already taken by then.
void SortListPanel::BeginSort(SortListItem& item, Engine::Vector2 pointer) {
    if (m_IsSorting || m_Completed) {
        return;
    }
    // The focus is a position in m_ListedItems, so it has to be cleared before the lifted row
    // leaves that list.
    SetFocus(-1);
    m_IsSorting = true;
    m_DraggingItem = &item;
    m_Pointer = pointer;
    // Taken before the row changes parent, so that it can be put down on the layer at the same
    // place on screen.
    const Engine::ScreenRect rect = item.Layout().screenRect;
    m_GrabOffset = pointer.y - rect.y;
    // The placeholder keeps the row's slot.
    auto& blank = m_Column->AddChild<Engine::ScreenObject>(kPlaceholderName);
    blank.Layout().element.preferredHeight = item.Height();
    // Done while the row is still in the column, since its sibling index there is the slot to
    // keep.
    blank.SetSiblingIndex(item.SiblingIndex());
    m_BlankSpaceItem = &blank;
    m_ListedItems.erase(std::remove(m_ListedItems.begin(), m_ListedItems.end(), &item), m_ListedItems.end());
    item.SetParent(m_DraggingLayer);
    const float layerTop = m_DraggingLayer->Layout().screenRect.y;
    item.Layout().PlaceTopLeft(0.0f, rect.y - layerTop, 1080.0f, item.Height());
    item.SetLifted(true);
}

void SortListPanel::MoveSort(Engine::Vector2 pointer) {
    if (!m_IsSorting || m_DraggingItem == nullptr) {
        return;
    }
    m_Pointer = pointer;
    const float layerTop = m_DraggingLayer->Layout().screenRect.y;
    // From screen to layer coordinates: a row at 300 grabbed at 320 has an offset of 20, so with
    // the pointer at 400 and the layer's top at 100 it goes to 280.
    m_DraggingItem->Layout().PlaceTopLeft(0.0f, pointer.y - m_GrabOffset - layerTop, 1080.0f,
                                          m_DraggingItem->Height());
    FollowPointer();
}

void SortListPanel::FollowPointer() {
    if (m_BlankSpaceItem == nullptr) {
        return;
    }
    // The slots as the column lays them out, from its top.
    float top = m_Column->Layout().screenRect.y;
    std::size_t blankIndex = m_BlankSpaceItem->SiblingIndex();
    const auto& children = m_Column->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Engine::ScreenObject* child = children[i].get();
        // A placeholder from an earlier drag may still be among the children; it is inactive and
        // must not count as a slot.
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        const float height = child->Layout().element.preferredHeight;
        if (m_Pointer.y >= top && m_Pointer.y < top + height && child != m_BlankSpaceItem) {
            auto* passed = dynamic_cast<SortListItem*>(child);
            if (passed != nullptr) {
                // Compared before the placeholder moves: if it was above the row, the row goes up
                // to make room, otherwise down.
                const bool fromAbove = blankIndex < i;
                // In A, blank, B, C with the pointer on C, the placeholder goes to index 3 and the
                // order becomes A, B, C, blank. This changes the list being walked, so the loop
                // must not go on afterwards.
                m_BlankSpaceItem->SetSiblingIndex(i);
                passed->Play(fromAbove ? SortListItem::StateMoveUp : SortListItem::StateMoveDown);
            }
            return;
        }
        top += height;
    }
}

// Does nothing without a lifted row, so Complete can call it in any state.
void SortListPanel::EndSort() {
    if (!m_IsSorting || m_DraggingItem == nullptr) {
        return;
    }
    SortListItem& item = *m_DraggingItem;
    const std::size_t slot = m_BlankSpaceItem->SiblingIndex();
    item.SetParent(m_Column, slot);
    // Drops the placement made for the dragging layer, so that the column can place the row again,
    // but keeps its layout element, which holds the height, and its scale.
    item.Layout() = [&] {
        Engine::LayoutRect layout;
        layout.element = item.Layout().element;
        layout.scale = item.Layout().scale;
        return layout;
    }();
    item.SetLifted(false);
    m_BlankSpaceItem->SetActive(false);
    Engine::ScreenObject::Destroy(m_BlankSpaceItem);
    m_BlankSpaceItem = nullptr;
    m_DraggingItem = nullptr;
    m_IsSorting = false;
    m_AutoScrollDir = 0.0f;
    // Rebuilt from the children, because the row may have landed anywhere and positions in this
    // list must match the order on screen.
    m_ListedItems.clear();
    for (const auto& child : m_Column->Children()) {
        if (auto* listed = dynamic_cast<SortListItem*>(child.get());
            listed != nullptr && !listed->IsDestroyed()) {
            m_ListedItems.push_back(listed);
        }
    }
}

void SortListPanel::Update() {
    if (!m_IsSorting) {
        return;
    }
    const float height = m_Scroll->Layout().screenRect.height;
    // Screen y grows downwards while AutoScrollSpeed wants it negative below the top, hence the
    // sign.
    const float y = -(m_Pointer.y - ViewportTop());
    m_AutoScrollDir = AutoScrollSpeed(y, height);
    if (m_AutoScrollDir == 0.0f) {
        return;
    }
    const auto dt = static_cast<float>(GetRuntime().DeltaTime());
    const Engine::Vector2 offset = m_Scroll->Offset();
    // The speed becomes units per second through the rate: 10 * 50 * 0.02 s moves the list by 10.
    // The clamp stops it at both ends.
    const float next =
        std::clamp(offset.y + AutoScrollSpeedRate.y * m_AutoScrollDir * dt, 0.0f, m_Scroll->MaxOffset().y);
    if (next != offset.y) {
        m_Scroll->SetOffset({offset.x, next});
        // The rows have moved under a pointer that may be still, so the placeholder has to be
        // looked up again.
        FollowPointer();
    }
}

// ----- Keys

void SortListPanel::SetFocus(int index) {
    if (m_FocusIndex >= 0 && m_FocusIndex < static_cast<int>(m_ListedItems.size())) {
        m_ListedItems[static_cast<std::size_t>(m_FocusIndex)]->SetFocused(false);
    }
    m_FocusIndex = index < 0 || m_ListedItems.empty()
                       ? -1
                       : std::clamp(index, 0, static_cast<int>(m_ListedItems.size()) - 1);
    if (m_FocusIndex >= 0) {
        m_ListedItems[static_cast<std::size_t>(m_FocusIndex)]->SetFocused(true);
        ScrollToFocus();
    }
}

void SortListPanel::MoveFocused(int direction) {
    if (m_IsSorting || m_FocusIndex < 0) {
        return;
    }
    const int target = m_FocusIndex + direction;
    if (target < 0 || target >= static_cast<int>(m_ListedItems.size())) {
        return;
    }
    SortListItem* moving = m_ListedItems[static_cast<std::size_t>(m_FocusIndex)];
    SortListItem* passed = m_ListedItems[static_cast<std::size_t>(target)];
    // Sibling indexes are used instead of list positions, since the column can hold children that
    // are not listed.
    moving->SetSiblingIndex(passed->SiblingIndex());
    // Keeps the list in step with the column, so that the focus can follow the row to its new
    // position.
    std::swap(m_ListedItems[static_cast<std::size_t>(m_FocusIndex)],
              m_ListedItems[static_cast<std::size_t>(target)]);
    passed->Play(direction < 0 ? SortListItem::StateMoveDown : SortListItem::StateMoveUp);
    moving->Play(direction < 0 ? SortListItem::StateMoveUp : SortListItem::StateMoveDown);
    m_FocusIndex = target;
    ScrollToFocus();
}

// Scrolls no further than needed to show the focused row whole. With rows 80 high, a view of 400
// and offset 0, row 5 spans 400 to 480, so the list goes to 80; a row already in view leaves it
// alone.
void SortListPanel::ScrollToFocus() {
    if (m_FocusIndex < 0) {
        return;
    }
    float top = 0.0f;
    for (int i = 0; i < m_FocusIndex; ++i) {
        top += m_ListedItems[static_cast<std::size_t>(i)]->Height();
    }
    const float height = m_ListedItems[static_cast<std::size_t>(m_FocusIndex)]->Height();
    const float view = m_Scroll->Layout().screenRect.height;
    const float offset = m_Scroll->Offset().y;
    float next = offset;
    if (top < offset) {
        next = top;
    } else if (top + height > offset + view) {
        next = top + height - view;
    }
    next = std::clamp(next, 0.0f, m_Scroll->MaxOffset().y);
    if (next != offset) {
        m_Scroll->ScrollTo({0.0f, next}, Theme::SortPass.seconds);
    }
}

bool SortListPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (IsHiding() || m_Completed) {
        return ModalViewBase::OnKeyDown(key);
    }
    const bool up = key.key == Engine::Key::Up;
    const bool down = key.key == Engine::Key::Down;
    // While a row is lifted, Up and Down go on to the base class, so the focus stays cleared.
    if ((up || down) && !m_IsSorting) {
        if (key.alt || key.ctrl) {
            MoveFocused(up ? -1 : 1);
        } else {
            // With no focus, Up starts at the last row and Down at the first. Up on the first row
            // passes -1 and so clears the focus.
            SetFocus(m_FocusIndex < 0 ? (up ? static_cast<int>(m_ListedItems.size()) - 1 : 0)
                                      : m_FocusIndex + (up ? -1 : 1));
        }
        return true;
    }
    if (key.key == Engine::Key::Return) {
        Complete();
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

void SortListPanel::Complete() {
    if (m_Completed) {
        return;
    }
    // The lifted row must be back in the column first, so that the order is read from the rows
    // themselves.
    EndSort();
    m_Completed = true;
    const std::vector<int> indexes = CurrentIndexes();
    OnComplete onComplete = std::move(m_OnComplete);
    // The callback holds copies and not the panel, so it does not depend on the panel's members.
    // With row 2 of three moved to the top it passes on {2, 0, 1}.
    Hide([onComplete, indexes] {
        if (onComplete) {
            onComplete(indexes);
        }
    });
}

} // namespace Marrowgate::ShiftSetting
