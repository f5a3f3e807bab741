#pragma once

// A first-use hint: a speech balloon whose tail points at a control, over a clear sheet that covers the
// whole screen. The balloon sits above its tip (below it when there is no room above, and for the salary
// figures, whose column heads stay readable so); the right-pointing
// form reaches out to the left of the tip with its tail near its right end, the left-pointing form the
// other way, and either is pushed back inside the screen when its text would run off it. Tapping the
// balloon, tapping outside it, or a back key (Escape) closes it; for most hints a tap outside also goes on
// to the control under the finger, for the salary hints, the copy hint and the delete hint it is only
// swallowed. It follows its target while it lives and appears with its "Show" animation once it has found
// it.
//
// Object names: "TutorialHint", its sheet "BackgroundCollision", "Locator" (at the tip), the balloon
// "Balloon" with the text "Message" and the "Tail".

#include "data/TutorialHintType.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/Vector2.h"
#include "engine/input/IKeyHandler.h"
#include "engine/layout/ScreenRect.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class CanvasGroup;
class DrawnIcon;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
class LocalizedLabel;
} // namespace Talvorn::Ui

namespace Marrowgate::Tutorial {

class TutorialHintBackground;

class TutorialHint : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr std::string_view kObjectName = "TutorialHint";
    enum class Direction { Right, Left };

    // The text key of a hint type; empty for a type without one.
    static std::string_view MessageKey(Data::TutorialHintType type);
    // Whether a tap outside the balloon is swallowed rather than passed on.
    static bool SwallowsTapOutside(Data::TutorialHintType type);

    // Makes a hint over the whole of `parent` (not shown yet).
    static TutorialHint& Create(Talvorn::Engine::ScreenObject& parent, Direction direction);

    // Shows the type's text and plays "Show" once placed; `onHide` runs once when the hint closes.
    void Show(Data::TutorialHintType type, std::function<void()> onHide);
    // Runs the remembered action and destroys the hint.
    void Hide();
    void OnClickBalloon() { Hide(); }
    // The tip at the target's top middle (its foot when the balloon hangs below), moved dx across and dy
    // away from the target, in reference units; kept there while the target moves.
    void SetPosition(Talvorn::Engine::ScreenObject& target, float dx, float dy);

    Data::TutorialHintType Type() const { return m_Type; }
    Direction GetDirection() const { return m_Direction; }
    bool IsPlaced() const { return m_Placed; }
    bool IsBelowTarget() const { return m_Below; }
    // The tip on the canvas (y down).
    Talvorn::Engine::Vector2 TipPosition() const { return m_Tip; }
    Talvorn::Ui::Button& Balloon() const { return *m_Balloon; }
    TutorialHintBackground& BackgroundCollision() const { return *m_BackgroundCollision; }

    // The "Show" pose: 0 unseen and shrunk towards the tip, 1 in full.
    void ShowPose(float pose);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;
    // Whether a back key closes the hint (a sample hint in the gallery leaves the keys to its page).
    void SetClosesOnBackKey(bool closes) { m_ClosesOnBackKey = closes; }

protected:
    void LateUpdate() override;

private:
    void Build(Direction direction);
    // Places balloon and tail for the target's rectangle; false while the target has no place yet.
    bool Place();

    Data::TutorialHintType m_Type = Data::TutorialHintType::NULL_HINT;
    Direction m_Direction = Direction::Right;
    std::function<void()> m_OnHide;
    TutorialHintBackground* m_BackgroundCollision = nullptr;
    Talvorn::Engine::CanvasGroup* m_Locator = nullptr;
    Talvorn::Ui::Button* m_Balloon = nullptr;
    Talvorn::Ui::LocalizedLabel* m_Message = nullptr;
    Talvorn::Engine::DrawnIcon* m_Tail = nullptr;
    Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject> m_Target;
    Talvorn::Engine::Vector2 m_Offset{};
    Talvorn::Engine::Vector2 m_Tip{};
    Talvorn::Engine::ScreenRect m_LastTargetRect{};
    std::string m_LastText;
    bool m_Placed = false;
    bool m_Below = false;
    bool m_Showing = false;
    bool m_Hidden = false;
    bool m_ClosesOnBackKey = true;
};

} // namespace Marrowgate::Tutorial
