/*
 * Draws one day of the calendar as a disc, a number and an optional plate, and passes taps on to
 * onClick. The children are made on first need, and the same cell is used again for other days:
 * Setup gives it a date and clears status and plate, after which the owner sets both anew. Every
 * change of status ends in ApplyLook, which blends from the plain look to that of the status.
 */
#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumber.h"

#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

SelectFieldCalendarDateNumber::SelectFieldCalendarDateNumber() {
    // The cell itself is a clear tap target; the disc shows the status.
    SetColor(Engine::Color::Clear());
    SetRaycastTarget(true);
}

void SelectFieldCalendarDateNumber::Awake() {
    EnsureBuilt();
}

// Called by the setters as well as Awake, so a cell can be set up whichever comes first. m_Base
// marks it as built.
void SelectFieldCalendarDateNumber::EnsureBuilt() {
    if (m_Base != nullptr) {
        return;
    }
    if (m_Param == nullptr) {
        m_Param = SelectFieldCalendarDateNumberParam::Default();
    }
    m_Base = &AddChild<Engine::Image>("Base");
    m_Base->SetShape(Engine::Image::Shape::Circle);
    m_Base->SetRaycastTarget(false);
    m_Base->Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    m_Base->Layout().SetSize({Theme::DatePickerDiscSize, Theme::DatePickerDiscSize});
    m_Number = &AddChild<Engine::TextLabel>("Number");
    m_Number->Layout().Stretch();
    m_Number->SetFontSize(Theme::DatePickerNumberSize);
    m_Number->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Number->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Number->SetRaycastTarget(false);
    ApplyLook(m_Status == Status::OFF ? 0.0f : 1.0f);
}

// Before the cell is built this only stores the look; afterwards it repaints the cell, the plate
// included. Null brings back the default look.
void SelectFieldCalendarDateNumber::SetParam(
    std::shared_ptr<const SelectFieldCalendarDateNumberParam> param) {
    m_Param = param != nullptr ? std::move(param) : SelectFieldCalendarDateNumberParam::Default();
    if (m_Base != nullptr) {
        ApplyLook(m_Status == Status::OFF ? 0.0f : 1.0f);
        SetNamePlate(m_NamePlate);
    }
}

void SelectFieldCalendarDateNumber::Setup(DateTime date, bool transparent) {
    EnsureBuilt();
    m_DateTime = date.Date();
    m_Transparent = transparent;
    SetName(fmt::format("PickDay-{:04}-{:02}-{:02}", date.Year(), date.Month(), date.Day()));
    m_Number->SetText(std::to_string(date.Day()));
    // Stopped before the reset, or a selection still growing for the old day would go on drawing
    // over the new one.
    m_SelectTween.Kill();
    m_Status = Status::OFF;
    ApplyLook(0.0f);
    SetNamePlate(std::nullopt);
}

// An unchanged status returns early, which leaves a running selection tween alone when the
// calendar applies the status to all its cells again.
void SelectFieldCalendarDateNumber::SetStatus(Status status, bool animate) {
    EnsureBuilt();
    if (status == m_Status) {
        return;
    }
    // Only the step from OFF to ON is animated; other changes are drawn at their end state at
    // once.
    const bool selecting = m_Status == Status::OFF && status == Status::ON;
    m_Status = status;
    m_SelectTween.Kill();
    if (selecting && animate) {
        Engine::Tween tween(0.0f, 1.0f, Theme::DatePickerSelect.seconds, Theme::DatePickerSelect.ease);
        tween.OnUpdate([this](float value) { ApplyLook(value); });
        m_SelectTween = Engine::TweenRunner::Start(*this, std::move(tween));
        // Draws the start state now, so the cell does not wait for the first tween update to show
        // it.
        ApplyLook(0.0f);
        return;
    }
    ApplyLook(status == Status::OFF ? 0.0f : 1.0f);
}

// At 0 the disc is clear and the number has the colour of look 0; at 1 both have the full look of
// the status. At 0.5 the disc has half its opacity and 0.6 + 0.4 * 0.5 = 0.8 of its size. The
// fading of a transparent cell touches the number only, not the disc.
void SelectFieldCalendarDateNumber::ApplyLook(float selectAmount) {
    const auto& look = m_Param->Look(static_cast<int>(m_Status));
    // Refused days stay opaque, so that a limit reads the same on every page.
    const float alpha =
        m_Transparent && m_Status != Status::CANT_TOUCH ? Theme::DatePickerOtherMonthAlpha : 1.0f;
    Engine::Color base = look.filledBase ? look.base : Engine::Color::Clear();
    base.a *= selectAmount;
    m_Base->SetColor(base);
    // The disc grows into place as it is selected.
    const float size = Theme::DatePickerDiscSize * (0.6f + 0.4f * selectAmount);
    m_Base->Layout().SetSize({size, size});
    Engine::Color number = Theme::Mix(m_Param->Look(0).number, look.number, selectAmount);
    number.a *= alpha;
    m_Number->SetColor(number);
}

void SelectFieldCalendarDateNumber::SetNamePlate(std::optional<NamePlate> plate) {
    EnsureBuilt();
    m_NamePlate = plate;
    if (!plate) {
        if (m_Plate != nullptr) {
            // The label is a child of the plate, so both pointers are dropped together; the next
            // plate builds them again.
            Destroy(m_Plate);
            m_Plate = nullptr;
            m_PlateLabel = nullptr;
        }
        return;
    }
    // An existing plate is kept and only gets new colours and text below.
    if (m_Plate == nullptr) {
        m_Plate = &AddChild<Engine::Image>("Plate");
        m_Plate->SetRaycastTarget(false);
        m_Plate->SetCornerRadius(Theme::DatePickerPlateRadius);
        // Along the bottom of the cell, over the lower edge of the disc.
        m_Plate->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        // Both anchors lie on the cell's bottom edge, so the offsets count from there: 6 in from
        // each side, from 2 up to 2 plus the plate height.
        m_Plate->Layout().offsetMin = {6.0f, 2.0f};
        m_Plate->Layout().offsetMax = {-6.0f, 2.0f + Theme::DatePickerPlateHeight};
        m_PlateLabel = &m_Plate->AddChild<Engine::TextLabel>("Label");
        m_PlateLabel->Layout().Stretch();
        m_PlateLabel->SetFontSize(Theme::DatePickerPlateTextSize);
        m_PlateLabel->SetBold(true);
        m_PlateLabel->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_PlateLabel->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_PlateLabel->SetRaycastTarget(false);
    }
    const auto& look = m_Param->Plate(*plate);
    m_Plate->SetColor(look.fill);
    m_PlateLabel->SetColor(look.text);
    m_PlateLabel->SetText(Talvorn::Platform::TextSource::GetLocalizedString(look.textKey));
}

// Stops taps on refused days here; the calendar checks its limits again in ChooseDate, since the
// arrow keys do not come through a cell.
void SelectFieldCalendarDateNumber::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_Status == Status::CANT_TOUCH) {
        return;
    }
    if (onClick) {
        onClick(*this);
    }
}

} // namespace Marrowgate::EventEditor
