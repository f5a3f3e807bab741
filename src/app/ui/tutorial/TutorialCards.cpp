/*
 * Adds the tutorial cards to a container and stacks them from its top. AddDue makes a card and a
 * gap for each template the manager gives, and Stack places them in child order. When a card has
 * gone, its callback stacks the rest again and then tells the owner.
 */
#include "app/ui/tutorial/TutorialCards.h"

#include "app/ui/tutorial/TutorialCardBase.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "engine/layout/LayoutSystem.h"
#include "ui/Theme.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

// Takes the laid-out width, else a fixed one, else the default canvas. A container 1080 wide with
// a margin of 20 gives cards of 1040.
float TutorialCards::ContainerWidth(const Engine::ScreenObject& container) {
    const Engine::LayoutRect& layout = container.Layout();
    float width = Engine::LayoutSystem::kDefaultCanvasSize.x;
    if (layout.rect.size.x > 0.0f) {
        width = layout.rect.size.x;
    } else if (layout.anchorMin.x == layout.anchorMax.x && layout.SizeDelta().x > 0.0f) {
        // Not laid out yet: a fixed width is known already.
        width = layout.SizeDelta().x;
    }
    // The cards float inside the container with a gap at each side.
    return std::max(0.0f, width - 2.0f * Theme::TutorialCardMarginHeight);
}

// Returns the height used, 0 without cards. With margins of 20 and cards of 200 and 180, the cards
// go to 20 and 240 and the result is 440.
float TutorialCards::Stack(Engine::ScreenObject& container) {
    const float width = ContainerWidth(container);
    const float inset = Theme::TutorialCardMarginHeight;
    float y = 0.0f;
    for (const auto& child : container.Children()) {
        // Destroyed cards can still be among the children and must not take up space.
        if (child->IsDestroyed()) {
            continue;
        }
        if (auto* card = dynamic_cast<TutorialCardBase*>(child.get())) {
            // The gap above the first card is the one the cards keep at their sides.
            y = y == 0.0f ? inset : y;
            card->Layout().PlaceTopLeft(inset, y, width, card->Height());
            y += card->Height();
        } else if (child->Name() == kMarginName) {
            child->Layout().PlaceTopLeft(0.0f, y, width, Theme::TutorialCardMarginHeight);
            y += Theme::TutorialCardMarginHeight;
        }
    }
    return y;
}

float TutorialCards::AddDue(Engine::ScreenObject& container, std::function<void()> relayout) {
    const TutorialManager* manager = TutorialManager::Current();
    if (manager == nullptr) {
        return 0.0f;
    }
    // One function shared by the callbacks, so state inside it is not copied for each card.
    auto shared = std::make_shared<std::function<void()>>(std::move(relayout));
    for (int i = 0; i < static_cast<int>(Data::TutorialCard::NUM); ++i) {
        const TutorialManager::CardTemplate make =
            manager->GetTutorialCardTemplate(static_cast<Data::TutorialCard>(i));
        if (!make) {
            continue;
        }
        TutorialCardBase& card = make(container);
        // Added right after its card, because Stack relies on the child order.
        auto& margin = container.AddChild<Engine::ScreenObject>(kMarginName);
        margin.Layout().element.preferredHeight = Theme::TutorialCardMarginHeight;
        card.SetMargin(&margin);
        card.SetOnCompleteHide([ref = Engine::Ref<Engine::ScreenObject>::From(container), shared] {
            // The container may be gone by now; the owner is told either way, after the stacking.
            if (Engine::ScreenObject* live = ref.Get()) {
                Stack(*live);
            }
            if (*shared) {
                (*shared)();
            }
        });
    }
    return Stack(container);
}

} // namespace Marrowgate::Tutorial
