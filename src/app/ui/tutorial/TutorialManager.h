#pragma once

// The first-use tutorial's service: decides whether a hint or a question card is still due, shows the
// hints (each at most once per installation: a hint counts as done as soon as it shows, and the local
// data is saved at once through the save scheduler) and hands out the cards' templates. It lives under
// the app's services root; a scene without it (a screen test that builds its own) gets no hints and no
// cards.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "data/TutorialCard.h"
#include "data/TutorialHintType.h"

#include <functional>
#include <string_view>

namespace Marrowgate::Tutorial {

class TutorialCardBase;
class TutorialHint;

class TutorialManager : public Boot::Singleton<TutorialManager>, public Boot::IBootInitializable {
public:
    static constexpr std::string_view kObjectName = "TutorialManager";
    // Makes a card under its container (the card then places itself in it).
    using CardTemplate = std::function<TutorialCardBase&(Talvorn::Engine::ScreenObject& container)>;

    // The live manager, or null; quiet, since most screen tests run without one.
    static TutorialManager* Current();

    // The hint of `type` under `parent` (it covers the whole of it), unless there is no manager, no
    // loaded data, no such hint or it was shown before: then null. The delete hint points left, the
    // others right. `onHintHide` runs once when the hint closes.
    static TutorialHint* ShowTutorialHint(Data::TutorialHintType type, Talvorn::Engine::ScreenObject& parent,
                                          std::function<void()> onHintHide);
    // True when the hint will not show (shown before, or no tutorial at all in this scene).
    static bool IsHintDone(Data::TutorialHintType type);

    bool IsDone(Data::TutorialHintType type) const;
    // The card's template while the card is due; empty once it was answered (or for a card it has none of).
    CardTemplate GetTutorialCardTemplate(Data::TutorialCard card) const;

    // The first-run setup panel (workplace, then first shift); `onEnd` hears whether it was completed.
    static void ShowTutorialPanel(Talvorn::Engine::ScreenObject& parent, std::function<void(bool)> onEnd);

    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;
};

} // namespace Marrowgate::Tutorial
