#include "ui/picker/ScrollRectCenterNotifier.h"

#include "ui/picker/ScrollRows.h"

namespace Talvorn::Ui {

void ScrollRectCenterNotifier::LateUpdate() {
    const ScrollRows rows = ScrollRows::Measure(scrollRect.Get(), contentPanel.Get(), itemTemplate.Get());
    if (scrollRect.Get() == nullptr) {
        return;
    }
    // A change of the scroll position (or of the rows) is what can change the current row.
    if (m_Seen && rows.offset == m_LastOffset && rows.itemCount == m_LastCount) {
        return;
    }
    m_Seen = true;
    m_LastOffset = rows.offset;
    m_LastCount = rows.itemCount;
    const int index = rows.ClosestIndex();
    if (index != currentCenterIndex) {
        currentCenterIndex = index;
        if (OnCenterItemChanged) {
            OnCenterItemChanged(index);
        }
    }
}

} // namespace Talvorn::Ui
