#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObject.h"
#include "engine/render/ScrollView.h"

#include <functional>

namespace Talvorn::Ui {

// Tells which row of a plain scroll list is the current one (nearest to the top of the scroll range,
// as the snapper counts) whenever scrolling changes it. It watches the scroll view from its start
// until it is destroyed; put it anywhere in the tree.
class ScrollRectCenterNotifier : public Engine::ScreenObject {
public:
    Engine::Ref<Engine::ScrollView> scrollRect;
    Engine::Ref<Engine::ScreenObject> contentPanel;
    Engine::Ref<Engine::ScreenObject> itemTemplate;
    std::function<void(int)> OnCenterItemChanged;

    int CurrentCenterIndex() const { return currentCenterIndex; }

protected:
    void LateUpdate() override;

private:
    int currentCenterIndex = -1;
    bool m_Seen = false;
    float m_LastOffset = 0.0f;
    int m_LastCount = 0;
};

} // namespace Talvorn::Ui
