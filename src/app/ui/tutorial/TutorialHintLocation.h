#pragma once

// The spot on a screen that a first-use hint points at: put it on (or over) the control, and ask it to
// show its hint when the screen reaches the moment for it. The hint goes over the whole screen (on top
// of the main canvas), with its tip at the location.

#include "data/TutorialHintType.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/Vector2.h"

#include <functional>
#include <string_view>

namespace Marrowgate::Tutorial {

class TutorialHint;

class TutorialHintLocation : public Talvorn::Engine::ScreenObjectBase {
public:
    // A location stretched over `control`, for the hint of `type`.
    static TutorialHintLocation& AddTo(Talvorn::Engine::ScreenObject& control, Data::TutorialHintType type,
                                       std::string_view name = "TutorialHintLocation");

    Data::TutorialHintType m_HintType = Data::TutorialHintType::NULL_HINT;

    // Shows the hint of `hintType`, or of the location's own type when it is NULL_HINT (another type is
    // kept as the location's type); true when a hint was shown (it was due).
    bool ShowHint(std::function<void()> onHintHide = {},
                  Data::TutorialHintType hintType = Data::TutorialHintType::NULL_HINT);
    // The location's hint was shown before (or there is no tutorial in this scene).
    bool isDone() const;
    static bool isDoneFor(Data::TutorialHintType type);
    // How far the tip stands off the location: across, and away from it (reference units).
    static Talvorn::Engine::Vector2 GetHintPositionOffset(Data::TutorialHintType type);
    // What the hints go under: the main canvas when there is one, else this screen's root.
    Talvorn::Engine::ScreenObject& HintParent();
    // The hint this location showed last, while it is open.
    TutorialHint* ShownHint() const;

private:
    Talvorn::Engine::Ref<TutorialHint> m_Shown;
};

} // namespace Marrowgate::Tutorial
