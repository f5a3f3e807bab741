#pragma once

#include "engine/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Animator;
class DrawnIcon;
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

// One row of a choice list: an optional colour circle, the title (and an optional second line), and a
// check mark at the right end. A tap raises onClick with the row's index; the list decides what it
// means. The row comes in with "Show" (or "ShowWithChecked", the check mark popping in as well) when
// its turn comes, and its mark comes and goes with "Checked" and "UnChecked".
//
// Children: "Background", "Circle", "Title", "SubTitle", "Checkmark", "Separator", "Animator".
class ChoiceListCell : public Talvorn::Engine::CanvasGroup,
                       public Talvorn::Engine::IPointerDownHandler,
                       public Talvorn::Engine::IPointerUpHandler,
                       public Talvorn::Engine::IPointerClickHandler {
public:
    static constexpr const char* kStateShow = "Show";
    static constexpr const char* kStateShowWithChecked = "ShowWithChecked";
    static constexpr const char* kStateChecked = "Checked";
    static constexpr const char* kStateUnChecked = "UnChecked";

    std::function<void(int index)> onClick;

    int Index() const { return m_Index; }
    bool IsChecked() const { return m_IsChecked; }
    std::string Title() const;
    std::string SubTitle() const;
    // The colour of the circle; nullopt when the row has none.
    std::optional<Talvorn::Engine::Color> CircleColor() const { return m_CircleColor; }

    // The row's place and texts; shows the check state at once. The row stays hidden until PlayShow.
    void SetupCell(int index, std::string_view title, bool checked);
    void SetSubTitle(std::string_view text);
    void SetTitleColor(const Talvorn::Engine::Color& color);
    void SetCircleColor(const Talvorn::Engine::Color& color);

    // Animates the mark to the state when it differs ("Checked" / "UnChecked").
    void SetChecked(bool checked);
    // Starts the show animation after `delay` seconds.
    void PlayShow(double delay);
    bool IsShown() const { return m_Shown; }

    // The keyboard's highlight.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_Highlighted; }

    void OnPointerDown(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerUp(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;

    // The poses the animator draws: the row coming in (0 hidden, 1 in place; with the mark popping in
    // when `withCheck`) and the mark between unchecked (0) and checked (1).
    void ShowPose(float amount, bool withCheck);
    void CheckPose(float amount);

protected:
    void Awake() override;

private:
    void Build();
    void ApplyBackground();
    void PlaceTexts();

    Talvorn::Engine::Image* m_Background = nullptr; // children, owned by the tree
    Talvorn::Engine::Image* m_Circle = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::TextLabel* m_SubTitle = nullptr;
    Talvorn::Engine::DrawnIcon* m_Checkmark = nullptr;
    Talvorn::Engine::Animator* m_Animator = nullptr;
    std::optional<Talvorn::Engine::Color> m_CircleColor;
    int m_Index = 0;
    bool m_IsChecked = false;
    bool m_Pressed = false;
    bool m_Highlighted = false;
    bool m_Shown = false;
};

} // namespace Marrowgate::EventEditor
