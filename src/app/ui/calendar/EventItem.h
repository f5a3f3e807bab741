#pragma once

// One row of the day detail's list: the event's colour strip, its times (or the whole-day text), its
// title with the place and memo below it, a bell when it has reminders, and the delete button that
// slides in from the right while the panel is in delete mode. A tap, a long press and a press of the
// delete button are reported with the event; deleting first folds the row away ("Deleted") and
// reports once the row is gone from sight.

#include "calendar/EventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/CanvasGroup.h"

#include <functional>
#include <string>

namespace Talvorn::Engine {
class Animator;
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
class Icon;
class LocalizedLabel;
} // namespace Talvorn::Ui

namespace Marrowgate::MonthCalendar {

class EventItem : public Talvorn::Engine::CanvasGroup,
                  public Talvorn::Engine::IPointerDownHandler,
                  public Talvorn::Engine::IPointerUpHandler,
                  public Talvorn::Engine::IPointerClickHandler,
                  public Talvorn::Engine::ILongPressHandler {
public:
    static constexpr const char* kStateDeleted = "Deleted";
    static constexpr const char* kStateShowDelete = "ShowDeleteButton";
    static constexpr const char* kStateHideDelete = "HideDeleteButton";
    static constexpr const char* kDeleteButtonName = "DeleteButton";

    using EventCallback = std::function<void(const Data::EventData&)>;
    EventCallback onClick;
    // After the "Deleted" animation has played.
    EventCallback onDelete;
    EventCallback onLongPress;

    void Setup(const Data::EventData& event);
    bool Is(const Data::EventData& event) const;
    const Data::EventData& GetEventData() const { return m_EventData; }

    // The delete button grows into view (delete mode) or shrinks away; without animation at once.
    void SetDeleteButtonShown(bool shown, bool animate);
    bool IsDeleteButtonShown() const { return m_DeleteShown; }
    // Folds the row away and then raises onDelete; the row takes no touches from now on.
    void PlayDeleted();
    bool IsDeleting() const { return m_Deleting; }
    // How much of its height the row takes (1, down to 0 while it folds away).
    float HeightFactor() const { return m_HeightFactor; }
    void ClearPressed();

    // The first-use hint about moving and copying, pointing at this row; true when it showed.
    bool ShowTutorialHint();

    Talvorn::Engine::TextLabel* Title() const { return m_Title; }
    Talvorn::Engine::TextLabel* SubTitle() const { return m_SubTitle; }

    // Poses drawn by the animator: the delete button's (0 away, 1 shown) and the fold (0 .. 1 gone).
    void ShowDeletePose(float pose);
    void ShowDeletedPose(float pose);

    void OnPointerDown(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerUp(const Talvorn::Engine::PointerEventData& event) override;
    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;
    void OnLongPress(const Talvorn::Engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    void Build();
    void PlaceTexts();
    void SetPressed(bool pressed);

    Data::EventData m_EventData;
    // Children, owned by the tree.
    Talvorn::Engine::Image* m_Background = nullptr;
    Talvorn::Engine::Image* m_ColorBar = nullptr;
    Talvorn::Engine::TextLabel* m_Start = nullptr;
    Talvorn::Engine::TextLabel* m_End = nullptr;
    Talvorn::Ui::LocalizedLabel* m_Wholeday = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::TextLabel* m_SubTitle = nullptr;
    Talvorn::Ui::Icon* m_AlarmIcon = nullptr;
    Talvorn::Ui::Button* m_DeleteButton = nullptr;
    Talvorn::Engine::Animator* m_Animator = nullptr;
    float m_DeletePose = 0.0f;
    float m_HeightFactor = 1.0f;
    bool m_HasAlarm = false;
    bool m_DeleteShown = false;
    bool m_Deleting = false;
};

} // namespace Marrowgate::MonthCalendar
