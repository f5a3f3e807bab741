#pragma once

#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {

// Settings that apply to a whole subtree: its opacity (the subtree is composed first, then faded,
// so overlapping children do not show through each other), whether it reacts to input, and whether it
// stops pointer hit tests. Draws nothing itself.
class CanvasGroup : public VisualNode {
public:
    CanvasGroup() { SetRaycastTarget(false); }

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    bool HidesSubtree() const override { return m_Alpha <= 0.0f; }
    void BeginSubtree(DrawContext& context) override;
    void EndSubtree(DrawContext& context) override;
    bool ChangesAffectSubtree() const override { return true; }
    bool PassesChildrenThrough() const override { return m_Alpha >= 1.0f; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_Pushed = false;
};

} // namespace Talvorn::Engine
