// The fixed-pay entry in the gallery: the row an editor shows, the entry panel it opens, and the
// number keypad on its own with what it has typed.

#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "app/ui/paysetting/InputSalaryPanel.h"
#include "app/ui/paysetting/SalaryAmountItem.h"
#include "app/ui/paysetting/TenKey.h"
#include "calendar/SalaryAmount.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Data::SalaryAmount;
using Marrowgate::PaySetting::InputSalaryPanel;
using Marrowgate::PaySetting::SalaryAmountItem;
using Marrowgate::PaySetting::TenKey;

// What an editor's row says: the fixed amount as money, or that the pay is calculated.
void ShowAmount(SalaryAmountItem& row, const SalaryAmount& amount) {
    // An unspecified amount has no number to format, so this case leaves before the money text is
    // built; the flag handed to Setup tells the row the two cases apart.
    if (!amount.isSpecified()) {
        row.Setup(Text("AUTOMATICALLY_CALCULATED"), false);
        return;
    }
    const std::string money =
        Platform::Plugins::Create<Platform::IUtil>()->GetLocalizedAmountString(amount.specifiedAmount());
    row.Setup(Text("SPECIFIED_SALARY") + ": " + money, true);
}

// Opens the entry over the whole screen for `amount`; a save changes it and the row shows it.
void OpenEntry(SalaryAmountItem& row, const std::shared_ptr<SalaryAmount>& amount,
               const SalaryAmount& start) {
    // The panel hangs from the screen root and not from the row, so its save callback reaches the
    // row through a Ref and shares ownership of the amount. When Get() gives null, the amount is
    // still stored and only the redraw is skipped.
    InputSalaryPanel::ShowIn(
        ScreenRootOf(row), start,
        [amount, ref = Engine::Ref<SalaryAmountItem>::From(row)](bool isEmpty, double value) {
            // The panel reports whether the entry is empty, the amount wants to know whether it is
            // specified, hence the negation: saving an empty entry turns the row back to the
            // calculated text.
            amount->SetSpecifiedAmount(!isEmpty, value);
            if (SalaryAmountItem* live = ref.Get()) {
                ShowAmount(*live, *amount);
            }
        },
        [] {});
}

} // namespace

void BuildAmountEntryPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    // Shared because the click handlers outlive this function, and both of them edit this one
    // object.
    auto amount = std::make_shared<SalaryAmount>(true, 1500.0);

    const Engine::TopLeftRect rowRect = column.Entry(
        "SalaryAmountItem", "SalaryAmountItem: tap to change the amount", SalaryAmountItem::Height());
    auto& row = build.Add<SalaryAmountItem>("SalaryAmountItem", {0, rowRect.y, 1080, rowRect.height});
    ShowAmount(row, *amount);
    // The amount is read at the tap and not when the page is built, so after a save of 2000 the
    // next tap opens with 2000.
    row.onClick = [&row, amount] { OpenEntry(row, amount, *amount); };

    const Engine::TopLeftRect open =
        column.Entry("InputSalaryPanel", "InputSalaryPanel: opens empty", kTouch);
    auto& openButton = build.AddButton("OpenAmountEntry", open, "Enter a fixed pay");
    // Starts from a default SalaryAmount instead of the current one, yet saves into the same
    // shared amount, so the row above changes too.
    openButton.onClick = [&row, amount] { OpenEntry(row, amount, SalaryAmount()); };

    const Engine::TopLeftRect keys = column.Entry("TenKey", "TenKey: the keypad alone", TenKey::Height());
    auto& tenKey = build.Add<TenKey>("TenKey", {keys.x, keys.y, TenKey::Width(), TenKey::Height()});
    column.Skip(Ui::Theme::AmountPanelGap);
    auto& readout = build.AddLabel("TenKeyValue", {kMargin, column.Y(), kWidth, 60}, "Typed: nothing",
                                   Ui::TextStyle::RowSubtitle);
    readout.SetColor(Ui::Theme::TextSecondary);
    // Serves both keypad events, which differ only in the leading word; an empty value reads
    // "Typed: nothing" or "Confirmed: nothing".
    const auto show = [ref = Engine::Ref<Engine::TextLabel>::From(readout)](bool isEmpty, double value,
                                                                            const char* what) {
        if (Engine::TextLabel* live = ref.Get()) {
            live->SetText(isEmpty ? fmt::format("{}: nothing", what) : fmt::format("{}: {}", what, value));
        }
    };
    // The second flag of this event has no use in the readout and stays unnamed.
    tenKey.onValueChanged = [show](bool isEmpty, bool, double value) { show(isEmpty, value, "Typed"); };
    tenKey.onEndEdit = [show](bool isEmpty, double value) { show(isEmpty, value, "Confirmed"); };
}

} // namespace Talvorn::App::Gallery
