/*
 * Keeps one panel below its parent's foot and moves it by tweening the local y of its own layout
 * between a hidden position and 0. Build has to come first, because the other methods use the
 * palette and line it creates without checking them. Show starts the slide in, and its completion
 * runs OnArrived, which fills the palette, aims the line and may place a hint; Hide reverses the
 * slide and reports back through the two callbacks given to Show. m_IsShown flips when a slide
 * starts, not when it ends, so the slide handle is needed to tell arrived from moving. LateUpdate
 * keeps the line's two ends current between those calls.
 */
#include "app/ui/calendar/InputShiftDisp.h"

#include "app/ui/calendar/SelectedEffect.h"
#include "app/ui/calendar/SelectedLine.h"
#include "app/ui/shift/ShiftsView.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

namespace {

// The local y that puts the whole panel out of sight, including the shadow that reaches above its
// top edge. Only a negative offset.y adds to that reach: height 600 and blur 20 give -625 with an
// offset of -5, but -620 with +5.
float HiddenY(float height) {
    const float shadow = Theme::CardShadow.blur + std::max(0.0f, -Theme::CardShadow.offset.y);
    return -(height + shadow);
}

} // namespace

// Centres the button vertically in the bar: a bar of 120 and a button of 90 leave 15 above it. The
// text is empty because each caller sets an icon instead.
Talvorn::Ui::Button& InputShiftDisp::AddBarButton(std::string_view name, float x) {
    const float top = (Theme::StampBarHeight - Theme::StampBarButtonSize) / 2.0f;
    auto& button = Talvorn::Ui::Build(*this).AddButton(
        std::string(name), {x, top, Theme::StampBarButtonSize, Theme::StampBarButtonSize}, "");
    button.SetBackgroundColor(Theme::Background);
    button.SetContentColor(Theme::TextPrimary);
    button.SetCornerRadius(Theme::StampBarButtonSize / 2.0f);
    return button;
}

void InputShiftDisp::Build(float areaWidth) {
    // A second call would add every child again, so the palette, created last, marks the panel as
    // built.
    if (m_ShiftsView != nullptr) {
        return;
    }
    m_Height = Theme::StampPanelHeight;
    Engine::LayoutRect& layout = Layout();
    // Anchored along the parent's bottom edge with the pivot at the foot, so a local y of 0 is the
    // resting place and negative values lie below it.
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    layout.pivot = {0.5f, 0.0f};
    layout.offsetMin = {0.0f, 0.0f};
    layout.offsetMax = {0.0f, m_Height};
    layout.localPosition.y = HiddenY(m_Height);

    // First, so that the sheet covers the line's end on the panel.
    m_SelectedLine = &AddChild<SelectedLine>("SelectedLine");
    m_SelectedLine->Layout().Stretch(0.0f, 0.0f, 0.0f, 0.0f);

    auto& sheet = AddChild<Engine::Image>("Sheet");
    sheet.Layout().Stretch(0.0f, -Theme::CardRadius, 0.0f, 0.0f);
    sheet.SetCornerRadius(Theme::CardRadius);
    sheet.SetColor(Theme::Background);
    sheet.SetShadow(Theme::CardShadow);
    // A band in the stamping colour along the top says which mode the screen is in.
    auto& band = Talvorn::Ui::Build(*this).Add<Engine::Image>(
        "Band", {areaWidth / 2.0f - Theme::DayDetailHandleWidth / 2.0f, Theme::StampPanelPadding / 3.0f,
                 Theme::DayDetailHandleWidth, Theme::StampLineWidth});
    band.SetColor(Theme::InputShiftAccent);
    band.SetCornerRadius(Theme::StampLineWidth / 2.0f);
    band.SetRaycastTarget(false);

    const float inset = Theme::StampBarIconInset;
    Talvorn::Ui::Button& close = AddBarButton(kCloseButtonName, Theme::PanelMargin);
    close.SetIcon(Talvorn::Ui::Icon::Kind::Close);
    close.onClick = [this] { Hide(); };
    // Leaves room for the settings button and one gap to its right: with width 1080, margin 40,
    // size 100 and gap 10, this one spans 830 to 930 and settings starts at 940.
    Talvorn::Ui::Button& up =
        AddBarButton(kUpButtonName,
                     areaWidth - Theme::PanelMargin - 2.0f * Theme::StampBarButtonSize - Theme::StampCellGap);
    up.SetIcon(Talvorn::Ui::Icon::Kind::UpChevron);
    up.onClick = [this] {
        if (onClickUp) {
            onClickUp();
        }
    };
    Talvorn::Ui::Button& settings =
        AddBarButton(kSettingsButtonName, areaWidth - Theme::PanelMargin - Theme::StampBarButtonSize);
    settings.SetIcon(Talvorn::Ui::Icon::Kind::Gear);
    settings.onClick = [this] {
        if (onClickSettings) {
            onClickSettings();
        }
    };
    for (Talvorn::Ui::Button* each : {&close, &up, &settings}) {
        each->GetIcon()->Layout().Stretch(inset, inset, inset, inset);
    }

    // Two rows of cells with a single gap between them.
    const float gridHeight = 2.0f * Theme::StampCellHeight + Theme::StampCellGap;
    m_ShiftsView = &Talvorn::Ui::Build(*this).Add<ShiftSetting::ShiftsView>(
        "ShiftsView", {0.0f, Theme::StampBarHeight + Theme::StampPanelPadding, areaWidth, gridHeight});
    m_ShiftsView->Build(areaWidth, gridHeight);
    m_ShiftsView->Hide();
}

// Starts from wherever the panel is now, so a Hide during the slide in goes down from that point
// without a jump.
void InputShiftDisp::SlideTo(float y, float seconds, Engine::Ease ease, std::function<void()> onComplete) {
    m_Slide.Kill();
    Engine::Tween tween(Layout().localPosition.y, y, seconds, ease);
    tween.OnUpdate([this](float value) { Layout().localPosition.y = value; });
    tween.OnComplete(std::move(onComplete));
    m_Slide = Engine::TweenRunner::Start(*this, std::move(tween));
}

void InputShiftDisp::Show(SelectedEffect* selected, std::function<void()> onPreEnd,
                          std::function<void()> onEnd) {
    m_SelectedEffectForInitial = Engine::Ref<SelectedEffect>::From(selected);
    // Callbacks from an earlier Show are replaced here without being called.
    m_OnPreEnd = std::move(onPreEnd);
    m_OnEnd = std::move(onEnd);
    SetVisibleSelectedLine(false);
    m_ShiftsView->Hide();
    // Already up, so there is no slide whose completion could run the arrival step.
    if (m_IsShown) {
        OnArrived();
        return;
    }
    m_IsShown = true;
    Layout().localPosition.y = HiddenY(m_Height);
    SlideTo(0.0f, Theme::StampPanelShow.seconds, Theme::StampPanelShow.ease, [this] { OnArrived(); });
}

void InputShiftDisp::OnArrived() {
    // Without a provider the palette is shown empty. The hint below looks up palette cells by
    // name, so the palette must be filled first.
    m_ShiftsView->Show(shifts ? shifts() : std::vector<Data::Shift>{}, true);
    PointLineAt(m_SelectedEffectForInitial.Get());
    ShowTutorialHint();
}

void InputShiftDisp::ShowTutorialHint() {
    using Data::TutorialHintType;
    using Tutorial::TutorialHintLocation;
    const auto showAt = [this](std::string_view cellName, TutorialHintType type, std::string_view name,
                               Engine::Ref<TutorialHintLocation>& kept) {
        Engine::ScreenObject* cell = m_ShiftsView->FindDescendant(cellName);
        if (cell == nullptr) {
            return;
        }
        TutorialHintLocation& location = TutorialHintLocation::AddTo(*cell, type, name);
        kept = Engine::Ref<TutorialHintLocation>::From(location);
        location.ShowHint();
    };
    // At most one hint per arrival: the erase hint waits until the first is done, even if the
    // first finds no cell to point at.
    if (!Tutorial::TutorialManager::IsHintDone(TutorialHintType::TAP_TO_INPUT_SHIFT)) {
        showAt(ShiftSetting::ShiftsView::ShiftCellName(0), TutorialHintType::TAP_TO_INPUT_SHIFT,
               "TutorialHintLocationTapToEnter", m_TutorialHintLocationTapToEnter);
    } else if (!Tutorial::TutorialManager::IsHintDone(TutorialHintType::DELETE_ALL_SHIFT)) {
        showAt(ShiftSetting::ShiftsView::kBlankCellName, TutorialHintType::DELETE_ALL_SHIFT,
               "TutorialHintLocationDeleteShift", m_TutorialHintLocationDeleteShift);
    }
}

void InputShiftDisp::Hide() {
    if (!m_IsShown) {
        return;
    }
    SetVisibleSelectedLine(false);
    if (m_OnPreEnd) {
        m_OnPreEnd();
    }
    // Cleared only after onPreEnd, which therefore still sees IsShown() as true; from here a
    // further Hide returns at once.
    m_IsShown = false;
    SlideTo(HiddenY(m_Height), Theme::StampPanelClose.seconds, Theme::StampPanelClose.ease, [this] {
        // Moved out before the call, so that onEnd may itself call Show and store a new m_OnEnd
        // without disturbing the function that is running.
        std::function<void()> onEnd = std::move(m_OnEnd);
        m_OnEnd = nullptr;
        if (onEnd) {
            onEnd();
        }
    });
}

void InputShiftDisp::UpdateDisp() {
    // Skipping is harmless while sliding in, since OnArrived reads the templates afresh.
    if (m_IsShown && !m_Slide.IsRunning()) {
        m_ShiftsView->Show(shifts ? shifts() : std::vector<Data::Shift>{}, false);
    }
}

void InputShiftDisp::SetVisibleSelectedLine(bool visible) {
    // Dropping the mark also stops LateUpdate from following it; making the line visible again
    // does not bring the mark back.
    if (!visible) {
        m_LineMark = {};
    }
    m_SelectedLine->SetLineVisible(visible);
}

// The middle of the accent band's top edge, using the same padding share as Build: a rect at y
// 1500 with padding 30 gives 1510.
Engine::Vector2 InputShiftDisp::LineOrigin() const {
    const Engine::ScreenRect& rect = Layout().screenRect;
    return {rect.x + rect.width / 2.0f, rect.y + Theme::StampPanelPadding / 3.0f};
}

// Leaves m_LineMark alone, so while a live mark is followed and the line is visible, LateUpdate
// moves the line back to that mark.
void InputShiftDisp::SetLineTargetPosition(Engine::Vector2 target) {
    m_SelectedLine->SetOrigin(LineOrigin());
    m_SelectedLine->SetTargetPosition(target);
}

void InputShiftDisp::PointLineAt(SelectedEffect* mark) {
    m_LineMark = Engine::Ref<SelectedEffect>::From(mark);
    if (mark == nullptr) {
        SetVisibleSelectedLine(false);
        return;
    }
    SetLineTargetPosition(mark->LineTarget());
}

void InputShiftDisp::LateUpdate() {
    // The mark's rectangle is laid out after it was placed; follow it until the line is hidden again.
    if (SelectedEffect* mark = m_LineMark.Get(); mark != nullptr && m_SelectedLine->IsLineVisible()) {
        const Engine::Vector2 target = mark->LineTarget();
        const Engine::Vector2 origin = LineOrigin();
        const Engine::Vector2 was = m_SelectedLine->Target();
        const Engine::Vector2 wasOrigin = m_SelectedLine->Origin();
        // Both ends are compared, as the panel can move as well as the mark; an unchanged line is
        // not set again.
        if (target.x != was.x || target.y != was.y || origin.x != wasOrigin.x || origin.y != wasOrigin.y) {
            SetLineTargetPosition(target);
        }
    }
}

} // namespace Marrowgate::MonthCalendar
