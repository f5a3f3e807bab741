#include "ui/picker/Cylinder.h"

#include "engine/Ref.h"
#include "engine/TemplateBuilder.h"
#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "ui/Theme.h"
#include "ui/picker/CylinderItem.h"
#include "ui/picker/ScrollRectSnap.h"

#include <algorithm>
#include <string>

namespace Talvorn::Ui {

Cylinder::Cylinder() : itemHeight(Theme::PickerRowHeight) {}

void Cylinder::Awake() {
    // The band marks the current row, at the top of the scroll range.
    m_Band = &Engine::Build(*this).Add<Engine::Image>("Band", {0, 0, 0, itemHeight});
    m_Band->Layout().anchorMax.x = 1.0f;
    m_Band->SetShape(Engine::Image::Shape::RoundedRectangle);
    m_Band->SetCornerRadius(Theme::PickerBandRadius);
    m_Band->SetColor(Theme::PickerBand);
    m_Band->SetRaycastTarget(false);
    m_ScrollView = &AddChild<Engine::ScrollView>("Scroll");
    m_ScrollView->Layout().Stretch();
    m_ItemsParent = &Engine::Build(*m_ScrollView).Add<Engine::ScreenObject>("Items", {0, 0, 0, 0});
    m_ItemsParent->Layout().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    m_ScrollView->SetContent(m_ItemsParent);
    m_ScrollRectSnap = &AddChild<ScrollRectSnap>("Snap");
    m_ScrollRectSnap->scrollRect = Engine::Ref<Engine::ScrollView>::From(m_ScrollView);
    m_ScrollRectSnap->contentPanel = Engine::Ref<Engine::ScreenObject>::From(m_ItemsParent);
}

void Cylinder::CreateItems(const std::vector<std::string>& titles) {
    for (CylinderItem* item : m_Items) {
        Destroy(item);
        // Gone from the rows at once, though the object leaves the tree at the end of the frame.
        item->SetActive(false);
    }
    m_Items.clear();
    m_ItemCount = titles.size();
    FitContent();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto& item = Engine::Build(*m_ItemsParent)
                         .Add<CylinderItem>("Item" + std::to_string(i),
                                            {0, itemHeight * static_cast<float>(i), 0, itemHeight});
        // Full width of the content.
        item.Layout().anchorMax.x = 1.0f;
        item.Initialize(titles[i]);
        m_Items.push_back(&item);
    }
    m_ScrollRectSnap->itemTemplate = m_Items.empty() ? Engine::Ref<Engine::ScreenObject>()
                                                     : Engine::Ref<Engine::ScreenObject>::From(m_Items[0]);
    m_SelectedItemIndex = -1;
    m_LastPosition = -1.0f;
}

void Cylinder::FitContent() {
    // The rows hang from the top of the content; below the last one there is room for all but one row
    // of the view, so that every row, the last included, can come to the top of the scroll range.
    const float rows = itemHeight * static_cast<float>(m_ItemCount);
    const float room = std::max(0.0f, m_ScrollView->Layout().rect.size.y - itemHeight);
    m_ContentHeight = m_ItemCount == 0 ? 0.0f : rows + room;
    m_ItemsParent->Layout().offsetMin = {0.0f, -m_ContentHeight};
    m_ItemsParent->Layout().offsetMax = {0.0f, 0.0f};
}

void Cylinder::SetScrollPosition(int index) {
    m_ScrollRectSnap->ScrollToIndex(index);
}

int Cylinder::GetSelectedItemIndex() const {
    return m_ScrollRectSnap->GetClosestIndex();
}

void Cylinder::OnScrollViewValueChanged(float position) {
    static_cast<void>(position);
    if (!m_CallSelectItemEvent) {
        return;
    }
    const int index = GetSelectedItemIndex();
    if (index != m_SelectedItemIndex) {
        m_SelectedItemIndex = index;
        if (OnSelectItem) {
            OnSelectItem(index);
        }
    }
}

void Cylinder::LateUpdate() {
    if (m_ItemCount > 0 &&
        m_ContentHeight != itemHeight * static_cast<float>(m_ItemCount) +
                               std::max(0.0f, m_ScrollView->Layout().rect.size.y - itemHeight)) {
        FitContent();
    }
    // The engine's scroll view has no change event: a changed position is the change.
    const float position = m_ScrollView->VerticalNormalizedPosition();
    if (position != m_LastPosition) {
        m_LastPosition = position;
        OnScrollViewValueChanged(position);
    }
}

} // namespace Talvorn::Ui
