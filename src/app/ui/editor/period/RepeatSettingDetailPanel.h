#pragma once

#include "calendar/EventData.h"
#include "engine/ScreenObject.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Talvorn::Engine {
class CanvasGroup;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
class RadioButtonGroup;
} // namespace Talvorn::Ui

namespace Marrowgate::EventEditor {

// What the repeat panel shows under its list for the event's rule: nothing (no rule, or a custom one),
// the end row alone (daily, weekly, every two weeks, yearly), or the two monthly choices (on the same
// date, or on the same n-th weekday, every month) over the end row. The monthly choice changes the
// rule at once; a tap on the end row raises onTapEnd.
//
// Children: "Content" (a group) with "MonthlyChoices" ("MonthlyDate" and "MonthlyDOW" rows, each
// with its "Radio" and "Label") and "EndRow" ("Title", "Value").
class RepeatSettingDetailPanel : public Talvorn::Engine::ScreenObject {
public:
    enum class ContentType : int {
        None = 0,
        EndOnly = 1,
        Monthly = 2,
        Null = 3,
    };
    static constexpr int kMonthlyByDate = 1000;
    static constexpr int kMonthlyByDOW = 2000;

    std::function<void()> onTapEnd;

    void Build(float width);
    // Shows what the event's rule needs; fading in when animated.
    void Setup(Data::EventData& event, bool animate);
    ContentType contentType() const { return m_ContentType; }
    // The height the content takes.
    float ContentHeight() const;
    static float MaxHeight();

    static ContentType ContentTypeFor(const Data::RecurrenceRule* rule);
    // Chooses a monthly variant as a tap on its row does.
    void SelectMonthly(int id);
    int SelectedMonthly() const;

    Talvorn::Engine::TextLabel& EndValue() const { return *m_EndValue; }
    Talvorn::Engine::TextLabel& MonthlyLabel(int id) const;

private:
    void Refresh();

    Data::EventData* m_Event = nullptr;
    ContentType m_ContentType = ContentType::Null;
    float m_Width = 0.0f;
    Talvorn::Engine::CanvasGroup* m_Content = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_Monthly = nullptr;
    Talvorn::Ui::RadioButtonGroup* m_Group = nullptr;
    Talvorn::Engine::TextLabel* m_DateLabel = nullptr;
    Talvorn::Engine::TextLabel* m_DOWLabel = nullptr;
    Talvorn::Ui::Button* m_EndRow = nullptr;
    Talvorn::Engine::TextLabel* m_EndValue = nullptr;
    Talvorn::Engine::TweenHandle m_Fade;
};

} // namespace Marrowgate::EventEditor
