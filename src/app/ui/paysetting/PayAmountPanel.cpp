/*
 * Runs a modal number entry from opening to a single outcome: a value handed to the caller, or
 * nothing. Show adds the panel and sets the save action before Open fills in the children that
 * Awake created, so that order matters. Each change the keypad reports sets m_AnyInput and redraws
 * the amount through ShowAmount, and its end of edit goes to Confirm. Confirm and Cancel share
 * m_Closing, so whichever comes first ends the entry and later calls return early. The keypad's
 * engine holds the typed text; the stored value is read from there, not from the labels.
 */
#include "app/ui/paysetting/PayAmountPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/PayNumberText.h"
#include "app/ui/paysetting/PayTexts.h"
#include "app/ui/paysetting/ShrinkToWidth.h"
#include "base/Log.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <exception>
#include <fmt/format.h>
#include <utility>

namespace Marrowgate::PaySetting {

namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

constexpr float kMargin = Theme::PanelMargin;
constexpr float kWidth = 1080.0f - 2 * kMargin;
// The tops are chained: each adds the height and gap of the part above it, so a changed height
// moves everything below it, and SheetHeight with it.
constexpr float kTitleTop = kMargin;
constexpr float kAmountTop = kTitleTop + Theme::AmountPanelTitleHeight + Theme::AmountPanelGap;
constexpr float kTenKeyTop = kAmountTop + Theme::AmountPanelAmountHeight + kMargin;

float BottomBarTop() {
    return kTenKeyTop + TenKey::Height() + kMargin;
}

} // namespace

float PayAmountPanel::SheetHeight() {
    return BottomBarTop() + Theme::BottomBarButtonHeight + kMargin;
}

std::string PayAmountPanel::UnitText(PayAmountKind kind) {
    switch (kind) {
    case PayAmountKind::Percent:
        return "%";
    case PayAmountKind::Hours:
        return "h";
    case PayAmountKind::Money:
        // Money leaves the switch for the lookup below, since its unit is asked for at run time
        // instead of being fixed here.
        break;
    }
    try {
        return PayTexts::CurrencyUnit();
    } catch (const std::exception& error) {
        // The amount still shows, without its unit.
        Talvorn::Base::Log::Warning(std::string("[PayAmountPanel] no currency unit: ") + error.what());
        return {};
    }
}

PayAmountPanel& PayAmountPanel::Show(std::string_view title, PayAmountKind kind, double value,
                                     SaveAction onSave) {
    auto& panel = EventEditor::EditorPanelLayer::Add<PayAmountPanel>("PayAmountPanel");
    panel.onSave = std::move(onSave);
    panel.Open(title, kind, value);
    return panel;
}

void PayAmountPanel::Awake() {
    // The sheet hangs from the bottom edge, full width; its bottom corners lie below the screen.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // Both offsets are lowered by the same radius, so the sheet keeps its full SheetHeight and
    // only its lowest strip, as high as the corners are round, falls off the screen.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, SheetHeight() - Theme::CardRadius};
    Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);

    m_Title = &build.AddLabel(kTitleName, {kMargin, kTitleTop, kWidth, Theme::AmountPanelTitleHeight}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetBold(true);
    m_Title->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Title->SetWrap(false);
    m_Title->SetEllipsis(true);

    m_Amount = &build.AddLabel(kAmountName, {kMargin, kAmountTop, kWidth, Theme::AmountPanelAmountHeight}, "",
                               Talvorn::Ui::TextStyle::RowTitle);
    m_Amount->SetFontSize(Theme::AmountPanelAmount.size);
    m_Amount->SetBold(Theme::AmountPanelAmount.bold);
    m_Amount->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Amount->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Amount->SetWrap(false);

    m_Blank = &build.Add<Engine::Image>(
        kBlankName, {(1080.0f - Theme::AmountPanelBlankWidth) / 2,
                     kAmountTop + (Theme::AmountPanelAmountHeight - Theme::AmountPanelBlankHeight) / 2,
                     Theme::AmountPanelBlankWidth, Theme::AmountPanelBlankHeight});
    m_Blank->SetColor(Theme::AmountPanelBlank);
    // Half the height as radius gives the bar fully round ends.
    m_Blank->SetCornerRadius(Theme::AmountPanelBlankHeight / 2);
    m_Blank->SetRaycastTarget(false);

    m_TenKey = &build.Add<TenKey>("TenKey", {kMargin, kTenKeyTop, TenKey::Width(), TenKey::Height()});
    // The arguments are ignored because ShowAmount asks the keypad itself. The flag is not cleared
    // again, so typing the old value back still counts as input: Confirm stores it and the close
    // button asks first.
    m_TenKey->onValueChanged = [this](bool, bool, double) {
        m_AnyInput = true;
        ShowAmount();
    };
    m_TenKey->onEndEdit = [this](bool, double) { Confirm(); };

    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, BottomBarTop(), kWidth, Theme::BottomBarButtonHeight});
}

void PayAmountPanel::Open(std::string_view title, PayAmountKind kind, double value) {
    m_Kind = kind;
    m_Unit = UnitText(kind);
    m_Title->SetText(title);
    ShrinkToWidth(*m_Title, Theme::Type(Talvorn::Ui::TextStyle::RowTitle).size, kWidth);
    // The digits are set before the default value, because the keypad fits the starting value to
    // them. Money makes no call here and keeps the digits the keypad already has.
    if (kind == PayAmountKind::Percent) {
        m_TenKey->SetFractionDigits(kPercentFractionDigits);
    } else if (kind == PayAmountKind::Hours) {
        m_TenKey->SetFractionDigits(kHoursFractionDigits);
    }
    if (!m_TenKey->SetDefaultValue(value)) {
        // Nothing a user could have typed (a damaged file): the entry starts empty and keeps the value
        // unless something is typed.
        Talvorn::Base::Log::Warning(
            fmt::format("[PayAmountPanel] a value the keypad cannot hold starts the entry empty: {}", value));
    }
    ShowAmount();
    ShowCommonUI();
}

std::string PayAmountPanel::TitleText() const {
    return m_Title != nullptr ? m_Title->Text() : std::string();
}

std::string PayAmountPanel::AmountText() const {
    return m_Amount != nullptr && m_Amount->ActiveSelf() ? m_Amount->Text() : std::string();
}

// Redraws the amount from the keypad's present state. Exactly one of the amount label and the
// blank is active, and AmountText relies on that: an inactive label reads as an empty text,
// whatever it last held.
void PayAmountPanel::ShowAmount() {
    const bool isEmpty = m_TenKey->inputEmpty();
    m_Amount->SetActive(!isEmpty);
    m_Blank->SetActive(isEmpty);
    if (isEmpty) {
        return;
    }
    std::string number = m_TenKey->engine().DisplayText();
    // The engine writes its number with a plain point, and only the shown copy gets the device's
    // separator. With a comma, "12.5" shows as "12,5%" for a percentage and "12,5 h" for hours.
    if (const std::size_t point = number.find('.'); point != std::string::npos) {
        number.replace(point, 1, m_TenKey->decimalPoint());
    }
    switch (m_Kind) {
    case PayAmountKind::Money:
        m_Amount->SetText(m_Unit + number);
        break;
    case PayAmountKind::Percent:
        m_Amount->SetText(number + m_Unit);
        break;
    case PayAmountKind::Hours:
        m_Amount->SetText(number + " " + m_Unit);
        break;
    }
    // Starts from the theme's full size each time, not from the size the last fit left, so the fit
    // depends only on the present text.
    ShrinkToWidth(*m_Amount, Theme::AmountPanelAmount.size, kWidth);
}

void PayAmountPanel::Confirm() {
    if (m_Closing || IsHiding()) {
        return;
    }
    // Set before onSave runs, so that a second confirm or a close arriving during the callback
    // cannot store again or cancel.
    m_Closing = true;
    // Read back through the rows' number rules; an empty entry or an untouched one stores nothing.
    if (m_AnyInput && !m_TenKey->inputEmpty()) {
        // The engine's text has a plain point on every device, so "." is passed here; the overload
        // that takes the device's separator would refuse "12.5" on a comma device. A text that
        // does not read stores nothing, and the sheet still closes.
        if (const auto value = PayNumberText::Read(m_TenKey->engine().InputText(), "."); value && onSave) {
            onSave(*value);
        }
    }
    Hide();
}

void PayAmountPanel::Cancel() {
    if (m_Closing || IsHiding()) {
        return;
    }
    m_Closing = true;
    Hide();
}

void PayAmountPanel::OnClickClose() {
    if (m_Closing || IsHiding()) {
        return;
    }
    // Nothing was typed, so there is nothing to lose and no question to ask.
    if (!m_AnyInput) {
        Cancel();
        return;
    }
    auto dialogs = Dialog::DialogWrapper::Current();
    if (!dialogs) {
        Talvorn::Base::Log::Warning("[PayAmountPanel] no dialog service: the typed amount is discarded");
        Cancel();
        return;
    }
    // The panel stays open while the question shows, and m_Closing is still false. The answer may
    // come after the panel is gone, hence the Ref instead of a bare this; Cancel then checks once
    // more whether the entry has already ended.
    dialogs->ShowDiscardChanges([panel = Engine::Ref<PayAmountPanel>::From(*this)] {
        if (PayAmountPanel* live = panel.Get()) {
            live->Cancel();
        }
    });
}

// The keypad gets the key first, and what it does not take goes on to the modal base. Once the
// entry is closing the keypad is skipped, so late keys cannot change the amount.
bool PayAmountPanel::OnKeyDown(const Engine::KeyEvent& key) {
    if (!m_Closing && !IsHiding() && m_TenKey != nullptr && m_TenKey->OnKey(key)) {
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::PaySetting
