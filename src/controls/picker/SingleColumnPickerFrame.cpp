#include "controls/picker/SingleColumnPickerFrame.h"

#include "engine/TemplateBuilder.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenRunner.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/picker/PickerView.h"

namespace Talvorn::Controls {

namespace {
constexpr float kMargin = 60.0f;
constexpr float kButtonHeight = 140.0f;
constexpr float kSheetHeight = kMargin + SingleColumnPickerFrame::kVisibleRows * Ui::Theme::PickerRowHeight +
                               kMargin + kButtonHeight + kMargin;
} // namespace

void SingleColumnPickerFrame::Awake() {
    Layout().Stretch();
    auto& dim = AddChild<Engine::Image>("Dim");
    dim.Layout().Stretch();
    dim.SetColor(Ui::Theme::Dim);

    // The sheet hangs from the bottom edge, full width; its rounded top corners show, the bottom ones
    // lie below the screen.
    m_Sheet = &AddChild<Engine::Image>("Sheet");
    m_Sheet->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    m_Sheet->Layout().pivot = {0.5f, 0.0f};
    m_Sheet->Layout().offsetMin = {0.0f, -Ui::Theme::CardRadius};
    m_Sheet->Layout().offsetMax = {0.0f, kSheetHeight};
    m_Sheet->SetCornerRadius(Ui::Theme::CardRadius);
    m_Sheet->SetColor(Ui::Theme::Background);
    m_Sheet->SetShadow(Ui::Theme::CardShadow);

    auto build = Ui::Build(*m_Sheet);
    m_Picker = &build.Add<Ui::PickerView>(
        "Picker", {kMargin, kMargin, 1080.0f - 2 * kMargin, kVisibleRows * Ui::Theme::PickerRowHeight});
    const std::string done = Platform::TextSource::Current()->GetLocalizedString("DONE");
    m_Button = &build.AddButton("Done",
                                {kMargin, kMargin + kVisibleRows * Ui::Theme::PickerRowHeight + kMargin,
                                 1080.0f - 2 * kMargin, kButtonHeight},
                                done);
    m_Button->onClick = [this] { OnBottomButton(); };

    // Slides up from below the screen.
    Engine::ScreenObject* sheet = m_Sheet;
    sheet->Layout().localPosition.y = -kSheetHeight;
    Engine::TweenRunner::Start(
        *this, Engine::Tween(-kSheetHeight, 0.0f, Ui::Theme::PanelMotion.seconds, Ui::Theme::PanelMotion.ease)
                   .OnUpdate([sheet](float y) { sheet->Layout().localPosition.y = y; }));
}

void SingleColumnPickerFrame::StartHiding() {
    if (m_Hiding) {
        return;
    }
    m_Hiding = true;
    Engine::ScreenObject* sheet = m_Sheet;
    Engine::TweenRunner::Start(*this,
                               Engine::Tween(sheet->Layout().localPosition.y, -kSheetHeight,
                                             Ui::Theme::PanelMotion.seconds, Ui::Theme::PanelMotion.ease)
                                   .OnUpdate([sheet](float y) { sheet->Layout().localPosition.y = y; })
                                   .OnComplete([this] { Destroy(this); }));
}

} // namespace Talvorn::Controls
