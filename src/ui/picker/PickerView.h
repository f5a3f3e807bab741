#pragma once

#include "engine/IMotionSource.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Mask.h"

#include <functional>
#include <vector>

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {

class IPickerItem;

// A vertical wheel of rows over a virtual list of any length: the row under the selection band in the
// middle is the selected one. It keeps only as many item objects as fit into the view (plus one above
// and one below) and gives them new rows as they scroll, so 10,000 rows cost what 10 do.
//
// The finger drags the wheel; let go, it glides on and slows down, and always comes to rest with a
// row centred in the band (the glide's end is chosen at release, so nothing jumps at the end). A
// finger on a moving wheel stops it without tapping the row under it; a tap on a resting wheel taps
// that row and turns it into the band. The mouse wheel turns it one row per notch (Step does the same
// for keys).
//
// The scroll offset is how far the wheel has turned, in units: row i is centred at offset i × row
// height. Velocity is the offset's speed in units per second, exactly 0 at rest.
class PickerView : public Engine::Mask,
                   public Engine::IPressCaptureHandler,
                   public Engine::IDragHandler,
                   public Engine::IScrollHandler,
                   public Engine::IPointerClickHandler,
                   public Engine::IMotionSource {
public:
    // Makes one item object under `parent` (the view) and returns it.
    using ItemFactory = std::function<IPickerItem&(Engine::ScreenObject& parent)>;

    PickerView();

    void SetItemFactory(ItemFactory factory);
    int ItemCount() const { return m_ItemCount; }
    // Clamps the offset into the new range and refreshes every item.
    void SetItemCount(int count);
    float ItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(float height);

    // The row in the band (nearest to it while moving); 0 for an empty wheel.
    int SelectedItemIndex() const;
    float Offset() const { return m_Offset; }
    float Velocity() const { return m_Velocity; }
    bool IsDragging() const { return m_Mode == Mode::Dragging; }
    bool IsMoving() const { return m_Mode != Mode::Rest; }
    bool IsInMotion() const override { return IsMoving(); }

    // Turns the wheel to row `index` (clamped): at once, or gliding there.
    void ScrollToIndex(int index, bool immediate);
    // Asks every item object for its contents again (after what they show has changed).
    void RefreshAllItems();
    // Turns one row up (-1) or down (+1) per step, from where the wheel is heading.
    void Step(int rows);

    // Raised when a row is tapped on a wheel that was at rest: the row's index.
    std::function<void(int)> onClickItem;

    // The item objects made so far (a handful, whatever the item count), for tests and screens.
    std::size_t ItemObjectCount() const { return m_Slots.size(); }
    // The item object showing row `index`, or null when that row is not in view.
    IPickerItem* ItemShowing(int index) const;

    bool OnCapturePress(const Engine::PointerEventData& event) override;
    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    void OnScroll(const Engine::PointerEventData& event, Engine::Vector2 delta) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;
    bool ClickActsWhereTouched() const override { return true; }

    // Advances the wheel by `deltaTime` seconds and places the item objects; the frame loop calls it
    // from LateUpdate. A frame of no time moves nothing and takes no speed sample.
    void Advance(double deltaTime);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum class Mode { Rest, Dragging, Gliding };

    struct Slot {
        IPickerItem* item = nullptr;
        Engine::ScreenObject* object = nullptr;
        int index = -1;
    };

    float MaxOffset() const;
    float ClampOffset(float offset) const;
    int NearestIndex(float offset) const;
    void GlideTo(int index, float timeConstant);
    void Stop();
    void PlaceItems();

    ItemFactory m_Factory;
    int m_ItemCount = 0;
    float m_ItemHeight;
    Engine::Image* m_Band = nullptr;

    Mode m_Mode = Mode::Rest;
    float m_Offset = 0.0f;
    float m_Velocity = 0.0f;
    float m_Target = 0.0f;
    float m_TimeConstant = 0.0f;
    float m_DragStartOffset = 0.0f;
    float m_DragStartPointer = 0.0f;
    float m_PreviousOffset = 0.0f;
    float m_WheelRemainder = 0.0f;

    std::vector<Slot> m_Slots;
    bool m_RefreshAll = false;
};

} // namespace Talvorn::Ui
