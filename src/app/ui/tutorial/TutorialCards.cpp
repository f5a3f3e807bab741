#include "app/ui/tutorial/TutorialCards.h"

#include "app/ui/tutorial/TutorialCardBase.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "engine/layout/LayoutSystem.h"
#include "ui/Theme.h"

#include <memory>
#include <utility>

namespace Marrowgate::Tutorial {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

float TutorialCards::ContainerWidth(const Engine::ScreenObject& container) {
    const Engine::LayoutRect& layout = container.Layout();
    if (layout.rect.size.x > 0.0f) {
        return layout.rect.size.x;
    }
    // Not laid out yet: a fixed width is known already.
    if (layout.anchorMin.x == layout.anchorMax.x && layout.SizeDelta().x > 0.0f) {
        return layout.SizeDelta().x;
    }
    return Engine::LayoutSystem::kDefaultCanvasSize.x;
}

float TutorialCards::Stack(Engine::ScreenObject& container) {
    const float width = ContainerWidth(container);
    float y = 0.0f;
    for (const auto& child : container.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (auto* card = dynamic_cast<TutorialCardBase*>(child.get())) {
            card->Layout().PlaceTopLeft(0.0f, y, width, card->Height());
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
    auto shared = std::make_shared<std::function<void()>>(std::move(relayout));
    for (int i = 0; i < static_cast<int>(Data::TutorialCard::NUM); ++i) {
        const TutorialManager::CardTemplate make =
            manager->GetTutorialCardTemplate(static_cast<Data::TutorialCard>(i));
        if (!make) {
            continue;
        }
        TutorialCardBase& card = make(container);
        auto& margin = container.AddChild<Engine::ScreenObject>(kMarginName);
        margin.Layout().element.preferredHeight = Theme::TutorialCardMarginHeight;
        card.SetMargin(&margin);
        card.SetOnCompleteHide([ref = Engine::Ref<Engine::ScreenObject>::From(container), shared] {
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
