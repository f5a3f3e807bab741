/*
 * Builds a gallery page of picker wheels: hours and minutes on PickerWheel, 5-minute steps on a
 * bare PickerView, a wheel of days, a snapping list and a button that opens a one-wheel sheet. The
 * 5-minute wheel and the sheet share one row class, so both turn a row index into a minute in the
 * same way. The hour and minute wheels write the row they stop at into a label, while the sheet
 * hands back a value that is kept for its next opening.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "controls/picker/PickerWheel.h"
#include "controls/picker/SingleColumnPickerPanel.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/picker/Cylinder.h"
#include "ui/picker/PickerLabelItem.h"
#include "ui/picker/PickerView.h"

#include <fmt/format.h>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

using Controls::PickerWheel;
using Controls::PickerWheelType;

constexpr float kRow = Ui::Theme::PickerRowHeight;
// Room for five rows at once.
constexpr float kWheelHeight = kRow * 5;
constexpr int kMinuteStep = 5;

// A row of a minute wheel in 5-minute steps: row i is minute 5 × i, as a plain number.
class FiveMinuteItem : public Ui::PickerLabelItem {
public:
    // The text depends on the index alone, so a row can be filled again for another index: 0 gives
    // "0", 6 gives "30" and 11 gives "55".
    void SetItemContents(Ui::PickerView& picker, int itemIndex) override {
        static_cast<void>(picker);
        SetText(fmt::format("{}", itemIndex * kMinuteStep));
    }
};

// Minutes in 5-minute steps in a sheet of its own.
class FiveMinutePanel : public Controls::SingleColumnPickerPanel<int> {
protected:
    // The base class wakes first, then the picker gets its row factory and its count. 60 / 5 makes
    // 12 rows, for minutes 0 to 55.
    void Awake() override {
        SingleColumnPickerPanel<int>::Awake();
        Picker().SetItemFactory([](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            return parent.AddChild<FiveMinuteItem>("Item");
        });
        Picker().SetItemCount(60 / kMinuteStep);
    }
    // Integer division rounds down to a step: 17 minutes gives row 3, which comes back as 15. The
    // minutes should lie in 0 to 59, since 60 would give row 12, one past the last.
    int ConvertParamToItemIndex(int minutes) override { return minutes / kMinuteStep; }
    int ConvertItemIndexToParam(int index) override { return index * kMinuteStep; }
};

// Returns the label so that a caller can change its text later; a fixed text can ignore the
// result.
Engine::TextLabel& Readout(Engine::ScreenObject& parent, std::string name, const Engine::TopLeftRect& rect,
                           std::string_view text) {
    auto& label = Ui::Build(parent).AddLabel(std::move(name), rect, text, Ui::TextStyle::RowSubtitle);
    label.SetColor(Ui::Theme::TextSecondary);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    return label;
}

} // namespace

void BuildPickerWheelsPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);

    // Hours, minutes in 1-minute steps (both PickerWheel) and minutes in 5-minute steps (the wheel's
    // picker view with rows of their own), side by side; each tells where it came to rest.
    const Engine::TopLeftRect times =
        column.Entry("TimeWheels", "Time wheels: hours, minutes by 1, minutes by 5", kWheelHeight + 120);
    // One column of three; the titles, wheels and readouts below all use this width with ColumnX,
    // which keeps them lined up.
    const float width = ColumnWidth(3);
    const char* const titles[] = {"PickerWheel", "PickerWheel", "PickerView"};
    for (int i = 0; i < 3; ++i) {
        auto& title = PageColumn::Caption(content, fmt::format("TimeWheel{}", i), titles[i],
                                          {ColumnX(i, 3), times.y, width, kCaptionHeight});
        title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    }
    const float wheelTop = times.y + kCaptionHeight + kCaptionGap;
    // Adds one wheel with its readout below. The start row is written into the readout by hand,
    // because the stop handler is attached only after Setup has placed the wheel. This helper
    // captures the function's locals by reference, so it may be called only while the page is
    // being built.
    const auto wheel = [&](int columnIndex, const char* name, PickerWheelType type, int count, int start) {
        const Engine::TopLeftRect rect{ColumnX(columnIndex, 3), wheelTop, width, kWheelHeight};
        auto& picker = build.Add<PickerWheel>(name, rect);
        picker.Configure(type, count);
        picker.Setup(start, true);
        auto& readout = Readout(content, std::string(name) + "Value",
                                {rect.x, rect.y + kWheelHeight, width, 60}, fmt::format("Row {}", start));
        // The handler outlives this call, but it refers to the label object in the page and not to
        // a local, so the label must live as long as the wheel can call it.
        picker.SetOnScrollStop(
            [&readout](PickerWheelType, int index) { readout.SetText(fmt::format("Row {}", index)); });
    };
    // The start argument is a row index. With 24 rows and 60 rows counted from 0, row 9 and row 30
    // are in range.
    wheel(0, "HourWheel", PickerWheelType::StartHour, 24, 9);
    wheel(1, "MinuteWheel", PickerWheelType::StartMinutes, 60, 30);
    auto& fiveMinutes =
        build.Add<Ui::PickerView>("FiveMinuteWheel", {ColumnX(2, 3), wheelTop, width, kWheelHeight});
    fiveMinutes.SetItemFactory([](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
        return parent.AddChild<FiveMinuteItem>("Item");
    });
    fiveMinutes.SetItemCount(60 / kMinuteStep);
    // Row 6 is minute 30, the same time as the 1-minute wheel beside it shows at its row 30.
    fiveMinutes.ScrollToIndex(6, true);
    // This text stays as it is, since no stop handler is set on the bare picker view.
    Readout(content, "FiveMinuteWheelValue", {ColumnX(2, 3), wheelTop + kWheelHeight, width, 60},
            "0, 5 … 55");

    // A date wheel of 201 days around a fixed day, so the picture is the same every time.
    const Engine::TopLeftRect dates =
        column.Entry("DateWheel", "DayPickerItem: a PickerWheel of days around a centre", kWheelHeight);
    auto& dateWheel = build.Add<PickerWheel>("DateWheel", {dates.x + 180, dates.y, 600, kWheelHeight});
    // An odd count has a true middle row: 201 days leave 100 on each side of it.
    dateWheel.Configure(PickerWheelType::StartDate, 201);
    dateWheel.Setup(2026, 4, 1);

    // A short list that snaps to a row, and a button that opens a one-wheel sheet.
    const Engine::TopLeftRect lists = column.Entry("Cylinder", "Cylinder: snaps to a row", kRow * 3, 440);
    // Set above the button by the caption's height and gap, so the right half of this entry has a
    // name of its own.
    PageColumn::Caption(content, "SingleColumnPickerPanel", "SingleColumnPickerPanel",
                        {lists.x + 480, lists.y - kCaptionHeight - kCaptionGap, 480, kCaptionHeight});
    // Three of the five rows fit in the height, so the list has to scroll to reach the others.
    auto& cylinder = build.Add<Ui::Cylinder>("Cylinder", {lists.x, lists.y, 440, kRow * 3});
    cylinder.CreateItems({Text("REPEAT_NONE"), Text("REPEAT_DAILY"), Text("REPEAT_WEEKLY"),
                          Text("REPEAT_MONTHLY"), Text("REPEAT_YEARLY")});
    auto& chosen =
        Readout(content, "PanelValue", {lists.x + 480, lists.y + kTouch + 20, 480, 60}, "Minutes: 15");
    auto& open = build.AddButton("OpenPickerPanel", {lists.x + 480, lists.y, 480, kTouch}, "Open the sheet");
    // The last chosen minutes, shared by the click handler and the sheet's callback. It lives on
    // the heap because both run after this function has returned.
    auto minutes = std::make_shared<int>(15);
    open.onClick = [&open, &chosen, minutes] {
        // Over the whole screen, the navigation header too.
        auto& panel = ScreenRootOf(open).AddChild<FiveMinutePanel>("PickerPanel");
        // Opens at the last chosen value. The callback stores the new one before showing it, so
        // after choosing 40 the next opening starts at 40 and not at 15.
        panel.Show(*minutes, [&chosen, minutes](int value) {
            *minutes = value;
            chosen.SetText(fmt::format("Minutes: {}", value));
        });
    };
}

} // namespace Talvorn::App::Gallery
