#include "ui/picker/PickerView.h"

#include "engine/Runtime.h"
#include "engine/render/Image.h"
#include "ui/Theme.h"
#include "ui/picker/IPickerItem.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Ui {

namespace {

// How far a wheel follows a finger pulling it `overStretch` past its first or last row: less and
// less, never more than half the view.
float RubberBand(float overStretch, float viewSize) {
    if (overStretch == 0.0f || viewSize <= 0.0f) {
        return 0.0f;
    }
    const float limit = viewSize * 0.5f;
    const float magnitude = std::abs(overStretch);
    return (1.0f - 1.0f / (magnitude * 0.55f / limit + 1.0f)) * limit * (overStretch < 0 ? -1.0f : 1.0f);
}

// A glide's remaining way below this (units) counts as arrived.
constexpr float kArrived = 0.5f;

bool Usable(float value) {
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

PickerView::PickerView() : m_ItemHeight(Theme::PickerRowHeight) {}

void PickerView::Awake() {
    Mask::Awake();
    // The view itself takes presses between and beside the rows.
    SetRaycastTarget(true);
    m_Band = &AddChild<Engine::Image>("Band");
    m_Band->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_Band->SetCornerRadius(Theme::PickerBandRadius);
    m_Band->SetColor(Theme::PickerBand);
    m_Band->SetRaycastTarget(false);
}

void PickerView::SetItemFactory(ItemFactory factory) {
    m_Factory = std::move(factory);
}

void PickerView::SetItemCount(int count) {
    m_ItemCount = std::max(0, count);
    m_Offset = ClampOffset(m_Offset);
    m_Target = ClampOffset(m_Target);
    if (m_ItemCount == 0) {
        Stop();
    }
    m_RefreshAll = true;
}

void PickerView::SetItemHeight(float height) {
    const int row = SelectedItemIndex();
    m_ItemHeight = std::isfinite(height) ? std::max(0.0f, height) : 0.0f;
    Stop();
    m_Offset = Usable(m_ItemHeight) ? static_cast<float>(row) * m_ItemHeight : 0.0f;
    m_RefreshAll = true;
}

float PickerView::MaxOffset() const {
    return m_ItemCount > 0 && Usable(m_ItemHeight) ? static_cast<float>(m_ItemCount - 1) * m_ItemHeight
                                                   : 0.0f;
}

float PickerView::ClampOffset(float offset) const {
    return std::clamp(offset, 0.0f, MaxOffset());
}

int PickerView::NearestIndex(float offset) const {
    if (m_ItemCount <= 0 || !Usable(m_ItemHeight) || !std::isfinite(offset)) {
        return 0;
    }
    const float row = std::round(offset / m_ItemHeight);
    return static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(m_ItemCount - 1)));
}

int PickerView::SelectedItemIndex() const {
    return NearestIndex(m_Offset);
}

void PickerView::Stop() {
    m_Mode = Mode::Rest;
    m_Velocity = 0.0f;
}

void PickerView::GlideTo(int index, float timeConstant) {
    if (m_ItemCount <= 0 || !Usable(m_ItemHeight)) {
        m_Offset = 0.0f;
        Stop();
        return;
    }
    m_Target = static_cast<float>(std::clamp(index, 0, m_ItemCount - 1)) * m_ItemHeight;
    m_TimeConstant = timeConstant;
    if (std::abs(m_Target - m_Offset) < kArrived) {
        m_Offset = m_Target;
        Stop();
        return;
    }
    m_Mode = Mode::Gliding;
    // Moving from this moment on, not only from the next frame's step: whoever waits for the wheel
    // to come to rest must not take it for resting before the glide has begun.
    m_Velocity = Usable(timeConstant) ? (m_Target - m_Offset) / timeConstant : 0.0f;
}

void PickerView::ScrollToIndex(int index, bool immediate) {
    if (!immediate) {
        GlideTo(index, Theme::PickerSettleTimeConstant);
        return;
    }
    Stop();
    m_Offset = m_ItemCount > 0 && Usable(m_ItemHeight)
                   ? static_cast<float>(std::clamp(index, 0, m_ItemCount - 1)) * m_ItemHeight
                   : 0.0f;
    PlaceItems();
}

void PickerView::RefreshAllItems() {
    m_RefreshAll = true;
    PlaceItems();
}

void PickerView::Step(int rows) {
    if (rows == 0) {
        return;
    }
    // Successive notches add up, from the row the wheel is already heading to.
    const int from = m_Mode == Mode::Gliding ? NearestIndex(m_Target) : SelectedItemIndex();
    GlideTo(from + rows, Theme::PickerSettleTimeConstant);
}

IPickerItem* PickerView::ItemShowing(int index) const {
    for (const Slot& slot : m_Slots) {
        if (slot.index == index && slot.object->ActiveSelf()) {
            return slot.item;
        }
    }
    return nullptr;
}

bool PickerView::OnCapturePress(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_Mode != Mode::Gliding) {
        return false;
    }
    // A finger on a turning wheel stops it on the nearest row; the press is the wheel's alone, so
    // the row under the finger is not tapped by accident.
    GlideTo(NearestIndex(m_Offset), Theme::PickerSettleTimeConstant);
    return true;
}

void PickerView::OnBeginDrag(const Engine::PointerEventData& event) {
    m_Mode = Mode::Dragging;
    m_Velocity = 0.0f;
    m_DragStartOffset = m_Offset;
    m_DragStartPointer = event.position.y;
    m_PreviousOffset = m_Offset;
}

void PickerView::OnDrag(const Engine::PointerEventData& event) {
    if (m_Mode != Mode::Dragging) {
        return;
    }
    // The finger moving up turns later rows into the band.
    const float raw = m_DragStartOffset + (m_DragStartPointer - event.position.y);
    const float max = MaxOffset();
    const float over = raw < 0.0f ? raw : raw > max ? raw - max : 0.0f;
    m_Offset = raw - over + RubberBand(over, Layout().rect.size.y);
}

void PickerView::OnEndDrag(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_Mode != Mode::Dragging) {
        return;
    }
    // An exponential glide from speed v covers v × time constant; its end is rounded to a row at
    // release, so the wheel slows down straight into a centred row.
    const float projected = m_Offset + m_Velocity * Theme::PickerGlideTimeConstant;
    m_Mode = Mode::Rest;
    GlideTo(NearestIndex(projected), Theme::PickerGlideTimeConstant);
}

void PickerView::OnScroll(const Engine::PointerEventData& event, Engine::Vector2 delta) {
    static_cast<void>(event);
    if (!std::isfinite(delta.y)) {
        return;
    }
    // A mouse notch is one unit; a touchpad's small steps add up to whole rows.
    m_WheelRemainder += delta.y;
    const float rows = std::trunc(m_WheelRemainder);
    m_WheelRemainder -= rows;
    Step(static_cast<int>(rows));
}

void PickerView::OnPointerClick(const Engine::PointerEventData& event) {
    if (IsMoving() || m_ItemCount <= 0 || !Usable(m_ItemHeight)) {
        return;
    }
    const Engine::ScreenRect& rect = Layout().screenRect;
    const float scale = Layout().screenScale.y > 0.0f ? Layout().screenScale.y : 1.0f;
    const float fromCentre = (event.position.y - (rect.y + rect.height * 0.5f)) / scale;
    const float projected = m_Offset + fromCentre;
    if (projected < -m_ItemHeight * 0.5f || projected > MaxOffset() + m_ItemHeight * 0.5f) {
        return; // below the last row or above the first: no row there
    }
    const int index = NearestIndex(projected);
    // Told while the wheel is still at rest; then the tapped row turns into the band.
    if (onClickItem) {
        onClickItem(index);
    }
    GlideTo(index, Theme::PickerSettleTimeConstant);
}

void PickerView::LateUpdate() {
    Advance(GetRuntime().DeltaTime());
}

void PickerView::Advance(double deltaTime) {
    const float dt = static_cast<float>(deltaTime);
    if (std::isfinite(dt) && dt > 0.0f) {
        switch (m_Mode) {
        case Mode::Dragging: {
            // The release speed: the recent drag speed, smoothed over a few frames.
            const float speed = (m_Offset - m_PreviousOffset) / dt;
            const float blend = std::min(1.0f, dt * 15.0f);
            m_Velocity += (speed - m_Velocity) * blend;
            m_PreviousOffset = m_Offset;
            break;
        }
        case Mode::Gliding: {
            float remaining = m_Target - m_Offset;
            if (Usable(m_TimeConstant)) {
                remaining *= std::exp(-dt / m_TimeConstant);
            } else {
                remaining = 0.0f;
            }
            if (std::abs(remaining) < kArrived) {
                m_Offset = m_Target;
                Stop();
            } else {
                m_Offset = m_Target - remaining;
                m_Velocity = remaining / m_TimeConstant;
            }
            break;
        }
        case Mode::Rest:
            m_Velocity = 0.0f;
            break;
        }
    }
    PlaceItems();
}

void PickerView::PlaceItems() {
    const Engine::Vector2 size = Layout().rect.size;
    const float rowHeight = m_ItemHeight;
    if (m_Band != nullptr) {
        m_Band->Layout().PlaceTopLeft(0.0f, (size.y - rowHeight) * 0.5f, size.x, rowHeight);
    }
    int needed = 0;
    if (m_ItemCount > 0 && Usable(rowHeight) && Usable(size.y)) {
        // Every row that shows at once, and one more for the row coming in while another goes out.
        needed = static_cast<int>(std::min<double>(m_ItemCount, std::ceil(size.y / rowHeight) + 2.0));
    }
    while (m_Factory && static_cast<int>(m_Slots.size()) < needed) {
        IPickerItem& item = m_Factory(*this);
        auto* object = dynamic_cast<Engine::ScreenObject*>(&item);
        if (object == nullptr) {
            break; // an item that is no screen object cannot be placed
        }
        m_Slots.push_back({&item, object, -1});
    }
    needed = std::min(needed, static_cast<int>(m_Slots.size()));

    int first = 0;
    int last = -1;
    if (needed > 0) {
        const float half = size.y * 0.5f;
        first = std::max(0, static_cast<int>(std::floor((m_Offset - half + rowHeight * 0.5f) / rowHeight)));
        last = std::min(m_ItemCount - 1,
                        static_cast<int>(std::floor((m_Offset + half + rowHeight * 0.5f) / rowHeight)));
        last = std::min(last, first + needed - 1);
    }
    for (int k = 0; k < static_cast<int>(m_Slots.size()); ++k) {
        Slot& slot = m_Slots[static_cast<std::size_t>(k)];
        // Row r lives in slot r mod needed, so a row keeps its item object while it stays in view.
        const int row = needed > 0 ? first + ((k - first % needed) % needed + needed) % needed : -1;
        if (k >= needed || row > last) {
            if (slot.object->ActiveSelf()) {
                slot.object->SetActive(false);
            }
            slot.index = -1;
            continue;
        }
        if (slot.index != row || m_RefreshAll) {
            slot.index = row;
            slot.item->SetItemContents(*this, row);
        }
        if (!slot.object->ActiveSelf()) {
            slot.object->SetActive(true);
        }
        const float centre = static_cast<float>(row) * rowHeight - m_Offset;
        slot.object->Layout().PlaceTopLeft(0.0f, (size.y - rowHeight) * 0.5f + centre, size.x, rowHeight);
        slot.item->SetCentreDistance(centre / rowHeight);
    }
    m_RefreshAll = false;
}

} // namespace Talvorn::Ui
