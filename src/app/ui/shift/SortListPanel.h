#pragma once

// A modal panel on which the user puts rows into a new order. The rows are built for the panel by the
// caller (copies of what its list shows) and each is wrapped in a SortListItem. Holding a row (or a click
// with the mouse's right button) lifts it; it then follows the pointer up and down, a blank placeholder
// marks where it will land, and the rows it passes glide aside. Near the top or the bottom of the list
// the list scrolls by itself, faster the closer the pointer is to the edge. Letting go drops the row
// into the placeholder. While no row is lifted, drags scroll the list.
//
// Keys: Up and Down move the focus from row to row; Alt+Up / Alt+Down (or Ctrl) move the focused row.
// The bottom bar button, Enter and the back keys finish: the caller gets, for each row in its order on
// screen, the position it had when the panel opened.

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <vector>

namespace Talvorn::Engine {
class ScrollView;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Marrowgate::ShiftSetting {

class SortListItem;

class SortListPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr const char* kObjectName = "SortListPanel";
    static constexpr const char* kPlaceholderName = "BlankSpace";
    // The auto-scroll: its speed is measured from the edge band of this many units, is at most
    // AutoScrollSpeedMax, and is turned into a velocity with the rate's y.
    static constexpr Talvorn::Engine::Vector2 AutoScrollSpeedRate{0.0f, 50.0f};
    static constexpr float AutoScrollAreaMargin = 40.0f;
    static constexpr float AutoScrollSpeedMax = 24.0f;

    // Builds row `index` into `holder` and answers it.
    using ItemFactory =
        std::function<Talvorn::Engine::ScreenObject&(Talvorn::Engine::ScreenObject& holder, int index)>;
    using OnComplete = std::function<void(const std::vector<int>& indexes)>;

    // Opens the panel over the current screen with `count` rows.
    static SortListPanel* Show(int count, const ItemFactory& factory, OnComplete onComplete);
    void Setup(int count, const ItemFactory& factory, OnComplete onComplete);

    // The auto-scroll speed for a pointer at height y in the viewport (0 at its top, negative downwards)
    // of height h.
    static float AutoScrollSpeed(float y, float viewportHeight);

    // ----- State
    const std::vector<SortListItem*>& ListedItems() const { return m_ListedItems; }
    // The original positions in the order now shown (the lifted row at its placeholder).
    std::vector<int> CurrentIndexes() const;
    bool IsSorting() const { return m_IsSorting; }
    SortListItem* DraggingItem() const { return m_DraggingItem; }
    int FocusIndex() const { return m_FocusIndex; }
    Talvorn::Engine::ScrollView& Scroll() const { return *m_Scroll; }

    // ----- Sorting (the items call these)
    void BeginSort(SortListItem& item, Talvorn::Engine::Vector2 pointer);
    void MoveSort(Talvorn::Engine::Vector2 pointer);
    void EndSort();
    // Moves the focused row one place up (-1) or down (+1).
    void MoveFocused(int direction);
    void SetFocus(int index);

    void Complete();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void Update() override;
    void OnClickBottomBarButton() override { Complete(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Build();
    // Moves the placeholder to the slot of the listed item under the pointer, if any.
    void FollowPointer();
    void ScrollToFocus();
    float ViewportTop() const;

    std::vector<SortListItem*> m_ListedItems; // children, owned by the tree
    bool m_IsSorting = false;
    SortListItem* m_DraggingItem = nullptr;
    Talvorn::Engine::ScreenObject* m_BlankSpaceItem = nullptr;
    float m_AutoScrollDir = 0.0f;
    // Where the lifted row is grabbed, from its top.
    float m_GrabOffset = 0.0f;
    Talvorn::Engine::Vector2 m_Pointer{};
    int m_FocusIndex = -1;
    bool m_Completed = false;
    OnComplete m_OnComplete;
    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::VerticalLayoutGroup* m_Column = nullptr;
    Talvorn::Engine::ScreenObject* m_DraggingLayer = nullptr;
};

} // namespace Marrowgate::ShiftSetting
