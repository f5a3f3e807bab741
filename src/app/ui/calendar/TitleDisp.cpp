/*
 * Builds the title from two pairs of labels, a current and an old one at the same places, and
 * cross-fades between them. Build has to run before Setup, which writes to the labels without
 * checking them. Setup moves the current texts to the old pair, puts the new month in the current
 * pair and starts a tween that drives SetAlphas; m_Transition holds that tween so that the next
 * Setup can stop it.
 */
#include "app/ui/calendar/TitleDisp.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

// The labels take no touches, and without wrapping the detail text breaks only at its own newline.
void Style(Engine::TextLabel& label) {
    label.SetRaycastTarget(false);
    label.SetWrap(false);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
}

} // namespace

void TitleDisp::Build(float height) {
    auto build = Ui::Build(*this);
    // Opaque, so that a risen page slides under the title.
    build.Add<Engine::Image>("Background", {0.0f, 0.0f, 1080.0f, height}).SetColor(Theme::Background);
    const float numberWidth = Theme::CalendarTitleNumberWidth;
    const float detailX = Theme::CalendarTitleMargin + numberWidth;
    // What is left after the number, the button and a right margin. With a margin of 40, a number
    // width of 150 and a button of 80, detailX is 190 and the width 770.
    const float detailWidth = 1080.0f - detailX - Theme::CalendarTitleButtonSize - Theme::CalendarTitleMargin;
    m_MonthNumberOld =
        &build.AddLabel("MonthNumberOld", {Theme::CalendarTitleMargin, 0.0f, numberWidth, height}, "",
                        Ui::TextStyle::MonthTitle);
    m_DetailOld =
        &build.AddLabel("DetailOld", {detailX, 0.0f, detailWidth, height}, "", Ui::TextStyle::Detail);
    m_MonthNumber = &build.AddLabel("MonthNumber", {Theme::CalendarTitleMargin, 0.0f, numberWidth, height},
                                    "", Ui::TextStyle::MonthTitle);
    m_Detail = &build.AddLabel("Detail", {detailX, 0.0f, detailWidth, height}, "", Ui::TextStyle::Detail);
    for (Engine::TextLabel* label : {m_MonthNumberOld, m_DetailOld, m_MonthNumber, m_Detail}) {
        Style(*label);
    }
    m_MonthNumber->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_MonthNumberOld->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    // The old pair is needed only during a fade, so it starts switched off.
    m_MonthNumberOld->SetActive(false);
    m_DetailOld->SetActive(false);

    const float button = Theme::CalendarTitleButtonSize;
    m_ShareShiftButton = &build.AddButton(
        "ShareShift",
        {1080.0f - Theme::CalendarTitleMargin / 2.0f - button, (height - button) / 2.0f, button, button}, "");
    m_ShareShiftButton->SetBackgroundColor(Theme::Background);
    m_ShareShiftButton->SetIcon(Ui::Icon::Kind::Share);
    m_ShareShiftButton->SetContentColor(Theme::Accent);
    // The callback is looked up at the click, so it may be set or replaced after Build.
    m_ShareShiftButton->onClick = [this] {
        if (onClickShareShift) {
            onClickShareShift();
        }
    };
}

void TitleDisp::Setup(int year, int month, bool transition) {
    // A fade cut short is treated as finished: its new texts become fully visible and serve as the
    // starting point of the next change. Going from 3 to 4 and at once to 5 fades from 4 to 5.
    if (m_Transition.IsRunning()) {
        m_Transition.Kill();
        SetAlphas(1.0f);
    }
    m_MonthNumberOld->SetActive(false);
    m_DetailOld->SetActive(false);
    const std::string number = std::to_string(month);
    const std::string detail = fmt::format(
        "{0}\n{1}", Talvorn::Platform::TextSource::Current()->GetLocalizedMonthSymbol(month), year);
    // Without a fade, or while detached, the texts change at once and the old pair stays off.
    if (!transition || !IsAttached()) {
        m_MonthNumber->SetText(number);
        m_Detail->SetText(detail);
        SetAlphas(1.0f);
        return;
    }
    // The old labels must take over the texts before the current ones are overwritten below.
    m_MonthNumberOld->SetText(m_MonthNumber->Text());
    m_DetailOld->SetText(m_Detail->Text());
    m_MonthNumberOld->SetActive(true);
    m_DetailOld->SetActive(true);
    m_MonthNumber->SetText(number);
    m_Detail->SetText(detail);
    // Starts with the old texts opaque and the new ones invisible, so the new month does not flash
    // up before the first tween update.
    SetAlphas(0.0f);
    Engine::Tween tween(0.0f, 1.0f, kTransitionTime, Engine::Ease::Linear);
    tween.OnUpdate([this](float value) { SetAlphas(value); });
    tween.OnComplete([this] {
        m_MonthNumberOld->SetActive(false);
        m_DetailOld->SetActive(false);
    });
    m_Transition = Engine::TweenRunner::Start(*this, std::move(tween));
}

// The two pairs always add up to full opacity: at 0.25 the new texts have alpha 0.25 and the old
// ones 0.75.
void TitleDisp::SetAlphas(float value) {
    const Engine::Color text = Theme::TextPrimary;
    m_MonthNumber->SetColor(text.WithAlpha(value));
    m_Detail->SetColor(text.WithAlpha(value));
    m_MonthNumberOld->SetColor(text.WithAlpha(1.0f - value));
    m_DetailOld->SetColor(text.WithAlpha(1.0f - value));
}

} // namespace Marrowgate::MonthCalendar
