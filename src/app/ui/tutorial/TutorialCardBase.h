#pragma once

// A question card of the first-use tutorial in the calendar settings: a white card with a picture, the
// question and a No / Yes pair. Answering applies the card's setting (only with Yes, and only where the
// device allows it), marks the card done for good, saves, and folds the card away together with the gap
// under it; when that has played, the card and the gap are destroyed and the owner is told.
//
// Object names: the card's own ("TutorialCardDisplayHolidays", ...), "Title", "Picture", buttons
// "TutorialCardNo" and "TutorialCardYes" (texts "NO" and "YES").

#include "data/TutorialCard.h"
#include "engine/Ref.h"
#include "engine/render/CanvasGroup.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Animator;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
class LocalizedLabel;
} // namespace Talvorn::Ui

namespace Marrowgate::Tutorial {

class TutorialCardBase : public Talvorn::Engine::CanvasGroup {
public:
    static constexpr std::string_view kYesName = "TutorialCardYes";
    static constexpr std::string_view kNoName = "TutorialCardNo";

    // The gap shown with the card (destroyed with it), or null.
    void SetMargin(Talvorn::Engine::ScreenObject* margin);
    Talvorn::Engine::ScreenObject* Margin() const { return m_Margin.Get(); }
    void SetOnCompleteHide(std::function<void()> action) { m_OnCompleteHide = std::move(action); }

    void OnClickYes();
    void OnClickNo();
    // Plays "Hide" on the card (its gap fades with it); OnCompleteHide at its end.
    void Hide();
    void OnCompleteHide();

    virtual Data::TutorialCard Card() const = 0;
    bool IsAnswered() const { return m_Answered; }
    // The card's height for its width, the question wrapped.
    float Height() const { return m_Height; }
    void ShowPose(float pose);

protected:
    virtual void OnClickYesFunction() {}
    virtual void OnClickNoFunction() {}
    // The card's own setting, switched on.
    virtual void Enable() = 0;

    // Builds the card `width` wide with its question; the picture's place is returned for the card to fill.
    Talvorn::Engine::ScreenObject& BuildCard(float width, const std::string& question);
    // Finishes the answer: the setting with `enable`, the card done and saved, then the card goes.
    void Done(bool enable);
    // Yes for a card that needs the device calendar: with access (asked for unless granted) the setting
    // goes on, without it the card is still answered.
    void DoneWithCalendarAccess();
    Talvorn::Engine::TextLabel* Title() const { return m_Title; }

private:
    Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject> m_Margin;
    std::function<void()> m_OnCompleteHide;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::Animator* m_Animator = nullptr;
    float m_Height = 0.0f;
    bool m_Answered = false;
    bool m_Hiding = false;
};

} // namespace Marrowgate::Tutorial
