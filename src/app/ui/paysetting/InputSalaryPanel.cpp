/*
 * Builds the sheet for one pay amount and joins the number keypad to it. Awake creates the
 * children and the two keypad callbacks; Open then puts in the starting amount and draws it, so
 * Open works only once Awake has run. From there each change reported by the keypad goes to
 * ShowAmount, and the end of the edit goes to Save. Save and Cancel share the m_Closing flag, so
 * one opening of the panel reports at most one of the two results to its opener.
 */
#include "app/ui/paysetting/InputSalaryPanel.h"

#include "app/ui/paysetting/ShrinkToWidth.h"
#include "base/Log.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "frame/MainCanvas.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <exception>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace Marrowgate::PaySetting {

namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

constexpr float kMargin = Theme::PanelMargin;
// The layout is 1080 units wide; this is what is left between the two side margins, and also the
// width the amount is shrunk to fit.
constexpr float kWidth = 1080.0f - 2 * kMargin;
constexpr float kTitleTop = kMargin;
// Each top is the previous top plus that row's height, so changing one height moves everything
// below it, down to BottomBarTop and SheetHeight.
constexpr float kAmountTop = kTitleTop + Theme::AmountPanelTitleHeight + Theme::AmountPanelGap;
constexpr float kSubtitleTop = kAmountTop + Theme::AmountPanelAmountHeight;
constexpr float kTenKeyTop = kSubtitleTop + Theme::AmountPanelSubtitleHeight + kMargin;

float BottomBarTop() {
    return kTenKeyTop + TenKey::Height() + kMargin;
}

// The screen a panel opens over when its opener does not say: the app's safe area, where every screen
// lies, else the newest root of the active scene (a test's or the gallery's screen).
Engine::ScreenObject* CurrentScreen() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    // Looked up without MainCanvas::Instance, which warns where there is none (the gallery, tests).
    if (auto* canvas = runtime->FindObjectOfType<Talvorn::Frame::MainCanvas>()) {
        // A canvas without a safe area is no end to the search: it goes on with the scene's roots.
        if (Talvorn::Ui::SafeAreaSupporter* safe = canvas->m_SafeArea.Get()) {
            return safe;
        }
    }
    const auto& roots = runtime->ActiveScene().Roots();
    // Walks from the back of the list, so the newest root that is neither destroyed nor inactive
    // wins.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if (!(*root)->IsDestroyed() && (*root)->ActiveInHierarchy()) {
            return root->get();
        }
    }
    return nullptr;
}

} // namespace

float InputSalaryPanel::SheetHeight() {
    return BottomBarTop() + Theme::BottomBarButtonHeight + kMargin;
}

void InputSalaryPanel::Show(const Data::SalaryAmount& amount, SaveAction onSave, CancelAction onCancel) {
    Engine::ScreenObject* screen = CurrentScreen();
    if (screen == nullptr) {
        throw std::logic_error("InputSalaryPanel::Show: no screen to open the panel on");
    }
    ShowIn(*screen, amount, std::move(onSave), std::move(onCancel));
}

InputSalaryPanel& InputSalaryPanel::ShowIn(Engine::ScreenObject& parent, const Data::SalaryAmount& amount,
                                           SaveAction onSave, CancelAction onCancel) {
    // The new panel belongs to the parent's tree; the reference returned is not the caller's to
    // delete.
    auto& panel = parent.AddChild<InputSalaryPanel>("InputSalaryPanel");
    panel.onSave = std::move(onSave);
    panel.onCancel = std::move(onCancel);
    panel.Open(amount);
    return panel;
}

void InputSalaryPanel::Awake() {
    try {
        m_CurrencyUnit =
            Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedCurrencyUnit();
    } catch (const std::exception& error) {
        // The amount still shows, without its unit.
        Talvorn::Base::Log::Warning(std::string("[InputSalaryPanel] no currency unit: ") + error.what());
    }

    // The sheet hangs from the bottom edge, full width; its bottom corners lie below the screen.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // Both offsets go down by the same CardRadius, so the sheet keeps its full SheetHeight while
    // only its rounded bottom corners drop below the parent's edge.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, SheetHeight() - Theme::CardRadius};
    Engine::Image& sheet = AddSheet();
    auto build = Talvorn::Ui::Build(sheet);

    auto& title =
        build.AddLocalizedLabel("Title", {kMargin, kTitleTop, kWidth, Theme::AmountPanelTitleHeight},
                                "SPECIFIED_SALARY", Talvorn::Ui::TextStyle::RowTitle);
    title.SetBold(true);
    title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetWrap(false);
    title.SetEllipsis(true);

    m_SalaryAmount =
        &build.AddLabel(kAmountName, {kMargin, kAmountTop, kWidth, Theme::AmountPanelAmountHeight}, "",
                        Talvorn::Ui::TextStyle::RowTitle);
    m_SalaryAmount->SetFontSize(Theme::AmountPanelAmount.size);
    m_SalaryAmount->SetBold(Theme::AmountPanelAmount.bold);
    m_SalaryAmount->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_SalaryAmount->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_SalaryAmount->SetWrap(false);

    // The blank is centred in the same row as the amount label, so the two would overlap if
    // ShowAmount did not keep exactly one of them active.
    m_SalaryBlank = &build.Add<Engine::Image>(
        kBlankName, {(1080.0f - Theme::AmountPanelBlankWidth) / 2,
                     kAmountTop + (Theme::AmountPanelAmountHeight - Theme::AmountPanelBlankHeight) / 2,
                     Theme::AmountPanelBlankWidth, Theme::AmountPanelBlankHeight});
    m_SalaryBlank->SetColor(Theme::AmountPanelBlank);
    m_SalaryBlank->SetCornerRadius(Theme::AmountPanelBlankHeight / 2);
    m_SalaryBlank->SetRaycastTarget(false);

    auto& subtitle = build.AddLocalizedLabel(
        kSubtitleName, {kMargin, kSubtitleTop, kWidth, Theme::AmountPanelSubtitleHeight},
        "AUTOMATICALLY_CALCULATED", Talvorn::Ui::TextStyle::RowSubtitle);
    subtitle.SetColor(Theme::TextSecondary);
    subtitle.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    subtitle.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    subtitle.SetWrap(false);
    subtitle.SetEllipsis(true);
    m_Subtitle = &subtitle;

    m_TenKey = &build.Add<TenKey>("TenKey", {kMargin, kTenKeyTop, TenKey::Width(), TenKey::Height()});
    // The flag is never cleared again, so an entry typed back to its starting amount still counts
    // as changed and OnClickClose asks before closing.
    m_TenKey->onValueChanged = [this](bool isEmpty, bool afterDecimalPoint, double) {
        m_AnyInput = true;
        ShowAmount(isEmpty, afterDecimalPoint);
    };
    m_TenKey->onEndEdit = [this](bool isEmpty, double value) { Save(isEmpty, value); };

    // The bottom bar's place, found by its name; it ends kMargin above the lower edge that
    // SheetHeight counts to.
    build.Add<Engine::ScreenObject>(kBottomBarParentName,
                                    {kMargin, BottomBarTop(), kWidth, Theme::BottomBarButtonHeight});
}

void InputSalaryPanel::Open(const Data::SalaryAmount& amount) {
    // An amount that is not specified skips SetDefaultValue altogether, so the keypad keeps its
    // empty entry and no warning is logged.
    if (amount.isSpecified() && !m_TenKey->SetDefaultValue(amount.specifiedAmount())) {
        // Nothing a user could have typed (a damaged file): the entry starts empty.
        Talvorn::Base::Log::Warning(
            fmt::format("[InputSalaryPanel] a fixed amount the keypad cannot hold is shown as none: {}",
                        amount.specifiedAmount()));
    }
    // The first drawing calls ShowAmount directly and not through onValueChanged, because that
    // callback would mark the starting amount as typed by the user.
    ShowAmount(m_TenKey->inputEmpty(), m_TenKey->engine().afterDecimalPoint());
    ShowCommonUI();
}

// The active check matters: ShowAmount hides the label for an empty entry but leaves its old text
// in it, so the text alone could still give the last amount typed.
std::string InputSalaryPanel::AmountText() const {
    return m_SalaryAmount != nullptr && m_SalaryAmount->ActiveSelf() ? m_SalaryAmount->Text() : std::string();
}

void InputSalaryPanel::ShowAmount(bool isEmpty, bool afterDecimalPoint) {
    static_cast<void>(afterDecimalPoint); // the typed text ends with the point then
    m_SalaryAmount->SetActive(!isEmpty);
    m_SalaryBlank->SetActive(isEmpty);
    m_Subtitle->SetActive(isEmpty);
    if (isEmpty) {
        return;
    }
    // DisplayText holds at most one ".", so a single replacement is enough. With the unit "€" and
    // a decimal comma, the keys 1, 2, point, 5 give "12.5", then "12,5", and the label reads
    // "€12,5".
    std::string number = m_TenKey->engine().DisplayText();
    if (const std::size_t point = number.find('.'); point != std::string::npos) {
        number.replace(point, 1, m_TenKey->decimalPoint());
    }
    m_SalaryAmount->SetText(m_CurrencyUnit + number);
    // Must follow SetText, since the fit depends on the new text. It is given the theme's full
    // size, not the size the label was last shrunk to.
    ShrinkToWidth(*m_SalaryAmount, Theme::AmountPanelAmount.size, kWidth);
}

void InputSalaryPanel::Save(bool isEmpty, double value) {
    if (m_Closing || IsHiding()) {
        return;
    }
    // Set before the callback runs, so that a callback which leads back into Save, Cancel or
    // OnClickClose finds the panel already closing and is not called twice.
    m_Closing = true;
    if (onSave) {
        onSave(isEmpty, value);
    }
    Hide();
}

void InputSalaryPanel::Cancel() {
    // Checked again although OnClickClose has checked already: the discard question is answered
    // later, and the panel may have been saved or hidden by then.
    if (m_Closing || IsHiding()) {
        return;
    }
    m_Closing = true;
    if (onCancel) {
        onCancel();
    }
    Hide();
}

void InputSalaryPanel::OnClickClose() {
    if (m_Closing || IsHiding()) {
        return;
    }
    if (!m_AnyInput) {
        Cancel();
        return;
    }
    // The question can outlast the panel, so the answer reaches it through a Ref that gives null
    // once it is gone. m_Closing stays false while the question is open; a user who keeps the
    // changes can go on typing.
    Dialog::DialogWrapper::Current()->ShowDiscardChanges(
        [panel = Engine::Ref<InputSalaryPanel>::From(*this)] {
            if (InputSalaryPanel* live = panel.Get()) {
                live->Cancel();
            }
        });
}

bool InputSalaryPanel::OnKeyDown(const Engine::KeyEvent& key) {
    // The keypad is offered the key first, and what it does not take goes to the base class. Once
    // the panel is closing the keypad gets no more keys, so the amount cannot change after it was
    // reported.
    if (!m_Closing && !IsHiding() && m_TenKey != nullptr && m_TenKey->OnKey(key)) {
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::PaySetting
