#pragma once

#include "calendar/EventData.h"
#include "platform/DateTime.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {
class CheckBox;
}

namespace Marrowgate::EventEditor {

class SelectFieldCalendar;

// The modal sheet that picks the last day of a repetition: the date picker calendar and the "no end
// date" check box. A picked day becomes the rule's end at once (and turns the box off); turning the
// box on removes the end. Days before the event's start cannot be picked: a repetition cannot end
// before it begins. The bottom bar button (and Enter, Escape) closes it and reports whether a day is
// selected and which.
//
// Children of the sheet: "SelectFieldCalendar", "NoEndDay" (its "CheckBox" and "Label"),
// "BottomBarParent".
class SelectRepeatEndDay : public Talvorn::Ui::ModalViewBase {
public:
    using DateTime = Talvorn::Platform::DateTime;

    static SelectRepeatEndDay* Show(Data::EventData& event, std::function<void(bool, DateTime)> onEnd);

    SelectFieldCalendar& Calendar() const { return *m_Calendar; }
    Talvorn::Ui::CheckBox& NoEndCheckBox() const { return *m_CheckBox; }

    void Close();
    // As a tap on the check box or its label does.
    void SetNoEnd(bool noEnd);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Open(Data::EventData& event, std::function<void(bool, DateTime)> onEnd);
    void OnSelectDate(DateTime date);
    void ShowCheck(bool noEnd);

    Data::EventData* m_Event = nullptr;
    std::function<void(bool, DateTime)> m_OnEnd;
    SelectFieldCalendar* m_Calendar = nullptr; // children, owned by the tree
    Talvorn::Ui::CheckBox* m_CheckBox = nullptr;
    Talvorn::Engine::TextLabel* m_CheckLabel = nullptr;
};

} // namespace Marrowgate::EventEditor
