#pragma once

#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "calendar/Date.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

// A modal sheet with a guide message and a date picker calendar, for the pay settings' dates. A tap on a
// day only selects it; the bottom bar button ("Done") closes the sheet and hands the selected day to
// onEnd, or a not-set Date when no day is selected. Enter is the button; Escape and the other back
// keys close it without a change: onEnd gets the day it was opened with (or a not-set Date).
class SelectDateByCalendarPanel : public Talvorn::Ui::ModalViewBase {
public:
    struct DateLess {
        bool operator()(const Data::Date& a, const Data::Date& b) const {
            if (a.year() != b.year()) {
                return a.year() < b.year();
            }
            if (a.month() != b.month()) {
                return a.month() < b.month();
            }
            return a.day() < b.day();
        }
    };

    struct Option {
        // The first day that cannot be picked; none: every day can.
        std::optional<Data::Date> disableAfter;
        std::map<Data::Date, NamePlate, DateLess> labelInfos;
        void AddLabel(const Data::Date& date, NamePlate plate) { labelInfos[date] = plate; }
    };

    // Opens on the month with no day selected.
    static SelectDateByCalendarPanel* Show(const std::string& guide, int year, int month,
                                           std::function<void(Data::Date)> onEnd, Option option = {});
    // Opens on the month of `selected` with that day selected (a not-set date: on this month, none).
    static SelectDateByCalendarPanel* Show(const std::string& guide, Data::Date selected,
                                           std::function<void(Data::Date)> onEnd, Option option = {});

    SelectFieldCalendar& Calendar() const { return *m_Calendar; }
    Talvorn::Engine::TextLabel& Guide() const { return *m_Guide; }

    // Closes with the selected day (once).
    void Close();
    // Closes with the day it was opened with (once).
    void Cancel();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Open(const std::string& guide, int year, int month, std::optional<Data::Date> selected,
              std::function<void(Data::Date)> onEnd, const Option& option);
    void Finish(Data::Date date);

    SelectFieldCalendar* m_Calendar = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Guide = nullptr;
    std::function<void(Data::Date)> m_OnEnd;
    Data::Date m_Initial;
};

} // namespace Marrowgate::EventEditor
