#pragma once

#include "ui/Button.h"

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

// One row of the period panel: a start or end date (the localised date over the full weekday name) or
// a start or end time ("H:mm"). A tap raises onClick; the selected row is tinted and its value drawn
// in the accent. Children: "Value", and "Weekday" on a date row.
class PeriodSettingItem : public Talvorn::Ui::Button {
public:
    enum class Type : int {
        Null = 0,
        StartDate = 1,
        StartTimes = 2,
        EndDate = 3,
        EndTimes = 4,
    };

    void SetType(Type type);
    Type type() const { return m_Type; }
    bool IsDateRow() const { return m_Type == Type::StartDate || m_Type == Type::EndDate; }

    void SetDate(int year, int month, int day);
    void SetTime(int hour, int minutes);
    void SetSelected(bool selected);
    bool IsSelected() const { return m_Selected; }

    Talvorn::Engine::TextLabel& ValueLabel() const { return *m_ValueLabel; }
    // The text the row shows (date rows: the date and the weekday, one line each).
    std::string ValueText() const;

    Type m_Type = Type::Null;
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
    int m_Hour = 0;
    int m_Minutes = 0;

protected:
    void Awake() override;

private:
    void EnsureBuilt();
    void ApplyLook();

    bool m_Selected = false;
    Talvorn::Engine::TextLabel* m_ValueLabel = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_WeekdayLabel = nullptr;
};

} // namespace Marrowgate::EventEditor
