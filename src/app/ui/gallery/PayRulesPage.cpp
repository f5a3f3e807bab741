/*
 * Builds a gallery page around the pay rule list: a button opens SalarySettingListView on a sample
 * office made in memory, and a label below it shows how many rules there are and the last one's
 * wage. The office sits behind a shared pointer that the button's handler and the result callback
 * each copy, so it outlives the build function. When the list reports back, the label is written
 * again from that same office, with the saved flag added.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "app/ui/paysetting/SalarySettingListView.h"
#include "calendar/Date.h"
#include "engine/render/TextLabel.h"
#include "salary/Office.h"
#include "salary/SalarySetting.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Data::Office;
using Marrowgate::Data::SalarySetting;

// A sample office: the rule from the beginning and a raise from April, with night and overtime pay.
std::shared_ptr<Office> SampleOffice() {
    auto office = std::make_shared<Office>();
    office->salarySettings.clear();
    SalarySetting first;
    first.salary = 1100;
    // Copied once the wage is set, so the raise takes over the first rule's values and differs
    // only in what is set below.
    SalarySetting raise = first;
    raise.salary = 1250;
    raise.startDate = Marrowgate::Data::Date(2026, 4, 1);
    raise.midnightSalary.isOn = true;
    raise.midnightSalary.salary = 1560;
    raise.overtimePay.isOn = true;
    office->salarySettings = {first, raise};
    return office;
}

// The wage is that of the last element, so it is the latest only while the rules stand in date
// order. An empty list gives 0.0, because back() needs at least one element.
std::string Describe(const Office& office) {
    return fmt::format("{} pay rules, latest wage {}", office.salarySettings.size(),
                       office.salarySettings.empty() ? 0.0 : office.salarySettings.back().salary);
}

} // namespace

void BuildPayRulesPage(Engine::ScreenObject& content) {
    auto office = SampleOffice();
    auto build = Ui::Build(content);
    PageColumn column(content);
    const Engine::TopLeftRect entry =
        column.Entry("SalarySettingListView", "SalarySettingListView", kTouch + 80);
    auto& value = build.AddLabel("PayRulesValue", {entry.x, entry.y + kTouch + 20, kWidth, 60},
                                 Describe(*office), Ui::TextStyle::RowSubtitle);
    value.SetColor(Ui::Theme::TextSecondary);
    value.SetEllipsis(true);
    auto& open =
        build.AddButton("OpenPayRules", {entry.x, entry.y, kWidth, kTouch}, "Pay rules of a workplace");
    open.onClick = [office, &value] {
        Marrowgate::PaySetting::SalarySettingListView::Show(*office, [office, &value](bool saved) {
            value.SetText(Describe(*office) + (saved ? " (saved)" : " (not saved)"));
        });
    };
}

} // namespace Talvorn::App::Gallery
