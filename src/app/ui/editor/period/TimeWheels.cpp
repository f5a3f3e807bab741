/*
 * Shows a time on two picker wheels and reports the values the wheels come to rest on. Update
 * polls both wheels and passes their state to WatchWheel, which remembers movement until the wheel
 * stops. Build must run before a time is shown or read.
 */
#include "app/ui/editor/period/TimeWheels.h"

#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/picker/PickerLabelItem.h"
#include "ui/picker/PickerView.h"

#include <algorithm>
#include <string>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// A row showing its index times the step of its wheel, without padding.
class NumberItem : public Talvorn::Ui::PickerLabelItem {
public:
    explicit NumberItem(const int* step) : m_Step(step) {}
    void SetItemContents(Talvorn::Ui::PickerView& picker, int itemIndex) override {
        static_cast<void>(picker);
        SetText(std::to_string(itemIndex * *m_Step));
    }

private:
    // Points at the wheel's step instead of copying it, so refreshed rows follow a new step. The
    // number must outlive the row.
    const int* m_Step;
};

constexpr int kOneStep = 1;

} // namespace

void TimeWheels::Build(float width, float height) {
    if (m_Hour != nullptr) {
        return;
    }
    auto build = Talvorn::Ui::Build(*this);
    const float colon = 80.0f;
    const float wheel = (width - colon) / 2.0f;
    m_Hour = &build.Add<Talvorn::Ui::PickerView>("HourWheel", {0.0f, 0.0f, wheel, height});
    m_Hour->SetItemFactory([](Engine::ScreenObject& parent) -> Talvorn::Ui::IPickerItem& {
        return parent.AddChild<NumberItem>("Item", &kOneStep);
    });
    m_Hour->SetItemCount(24);
    auto& label =
        build.AddLabel("Colon", {wheel, 0.0f, colon, height}, ":", Talvorn::Ui::TextStyle::RowTitle);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetBold(true);
    label.SetRaycastTarget(false);
    m_Minutes = &build.Add<Talvorn::Ui::PickerView>("MinutesWheel", {wheel + colon, 0.0f, wheel, height});
    m_Minutes->SetItemFactory([this](Engine::ScreenObject& parent) -> Talvorn::Ui::IPickerItem& {
        return parent.AddChild<NumberItem>("Item", &m_MinutesStep);
    });
    m_Minutes->SetItemCount(60 / m_MinutesStep);
}

void TimeWheels::SetMinutesStep(int step) {
    // Any step other than 1 becomes 5, giving 60 or 12 rows. Before Build the step is only stored.
    m_MinutesStep = step == 1 ? 1 : 5;
    if (m_Minutes == nullptr) {
        return;
    }
    m_Minutes->SetItemCount(60 / m_MinutesStep);
    m_Minutes->ScrollToIndex(0, true);
    // Row texts depend on the step: row 3 reads 15 at step 5 and 3 at step 1.
    m_Minutes->RefreshAllItems();
    m_MinutesWatch = {};
}

void TimeWheels::ShowTime(int hour, int minutes) {
    m_Hour->ScrollToIndex(std::clamp(hour, 0, 23), true);
    // Integer division picks the row at or below: 7 / 5 is row 1, which shows 5.
    m_Minutes->ScrollToIndex(std::clamp(minutes, 0, 59) / m_MinutesStep, true);
    // Forgets earlier movement, so Update does not report the rounded row as a pick.
    m_HourWatch = {};
    m_MinutesWatch = {};
}

void TimeWheels::TurnMinutesTo(int minutes) {
    m_Minutes->ScrollToIndex(std::clamp(minutes, 0, 59) / m_MinutesStep, false);
    // Asks for a report even if the wheel already rests on that row and never moves.
    m_MinutesWatch.pending = true;
}

int TimeWheels::SelectedHour() const {
    return m_Hour->SelectedItemIndex();
}

int TimeWheels::SelectedMinutes() const {
    // A negative index counts as the first row.
    return std::max(0, m_Minutes->SelectedItemIndex()) * m_MinutesStep;
}

void TimeWheels::Update() {
    if (m_Hour == nullptr) {
        return;
    }
    WatchWheel(*m_Hour, m_HourWatch, onHourPicked, SelectedHour());
    WatchWheel(*m_Minutes, m_MinutesWatch, onMinutesPicked, SelectedMinutes());
}

void TimeWheels::WatchWheel(Talvorn::Ui::PickerView& wheel, Watch& watch,
                            const std::function<void(int)>& report, int value) {
    if (wheel.IsMoving()) {
        watch.moved = true;
        return;
    }
    if (!watch.moved && !watch.pending) {
        return;
    }
    // Cleared before the report, so a callback that calls TurnMinutesTo keeps its new pending
    // mark.
    watch = {};
    if (report) {
        report(value);
    }
}

} // namespace Marrowgate::EventEditor
