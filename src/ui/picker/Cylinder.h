#pragma once

#include "engine/ScreenObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine {
class Image;
class ScrollView;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

class CylinderItem;
class ScrollRectSnap;

// A short list of titled rows that snaps to a row (a choice from a few items): a scroll view (child
// "Scroll", its content "Items") with a snapper (child "Snap"). The current row is the one at the top
// of the scroll range; with the select event on, every scroll that changes it raises OnSelectItem.
class Cylinder : public Engine::ScreenObject {
public:
    std::function<void(int)> OnSelectItem;
    // Rows are this tall (the template row's height).
    float itemHeight;

    Cylinder();

    // Whether scrolling raises OnSelectItem (on unless turned off).
    void SetCallSelectItemEvent(bool on) { m_CallSelectItemEvent = on; }

    // Replaces the rows with one per title, in order.
    void CreateItems(const std::vector<std::string>& titles);
    void SetScrollPosition(int index);
    int GetSelectedItemIndex() const;
    // Called with the scroll view's normalised position whenever it changes.
    void OnScrollViewValueChanged(float position);

    Engine::ScrollView& ScrollView() const { return *m_ScrollView; }
    const std::vector<CylinderItem*>& Items() const { return m_Items; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FitContent();

    Engine::Image* m_Band = nullptr;
    Engine::ScrollView* m_ScrollView = nullptr;
    Engine::ScreenObject* m_ItemsParent = nullptr;
    ScrollRectSnap* m_ScrollRectSnap = nullptr;
    std::vector<CylinderItem*> m_Items;
    bool m_CallSelectItemEvent = true;
    int m_SelectedItemIndex = -1;
    float m_LastPosition = -1.0f;
    std::size_t m_ItemCount = 0;
    float m_ContentHeight = 0.0f;
};

} // namespace Talvorn::Ui
