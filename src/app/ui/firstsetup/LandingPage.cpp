/*
 * Shows a row of text-size samples with a live preview, stores the picked size and then loads the
 * main scene. AddTo creates the page and builds its children at once. Sample clicks and the arrow
 * keys both go through SelectSize, which clamps the index and has ShowSelection repaint from
 * m_Selected. The choice stays in memory until Finish, run by the start button or Enter, writes it
 * to the settings and saves them. Without a loaded database the page still works, but it starts
 * from the default index and stores nothing.
 */
#include "app/ui/firstsetup/LandingPage.h"

#include "base/Log.h"
#include "boot/InitializeEnd.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "data/FontSize.h"
#include "data/GlobalConstant.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/TextLabel.h"
#include "localization/LocalizeManager.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::FirstSetup {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Data::FontSize;
using Data::FontSizeExtension;
using Ui::Theme;

namespace {

constexpr float kWidth = 1080.0f;
constexpr float kMargin = Theme::PanelMargin;
constexpr float kTitleHeight = Theme::SetupHeadingHeight;
// Each block's top is the block above plus its height and a margin, so a changed height moves
// everything below it and kContentHeight follows.
constexpr float kSamplesTop = kTitleHeight + kMargin;
constexpr float kPreviewTop = kSamplesTop + Theme::LandingSampleSize + kMargin;
constexpr float kStartTop = kPreviewTop + Theme::LandingPreviewHeight + kMargin;
constexpr float kContentHeight = kStartTop + Theme::SetupActionHeight;
constexpr float kBarWidth = 360.0f;
// Relative to the preview card, not to the content: the card is kWidth - 2 * kMargin wide, and
// half of what the bar leaves free goes on its left.
constexpr float kBarX = (kWidth - 2.0f * kMargin - kBarWidth) / 2.0f;
constexpr float kBarTop = 130.0f;

} // namespace

std::string LandingPage::SampleName(int index) {
    return "FontSize-" + std::to_string(index);
}

// Build runs here and not on the first frame, so the caller may use SelectSize or Finish on the
// returned page right away.
LandingPage& LandingPage::AddTo(Engine::Scene& scene) {
    auto& page = scene.AddRoot<LandingPage>(std::string(kObjectName));
    page.Build();
    return page;
}

// The first sample pointer doubles as the "already built" mark; a second call returns before it
// can add the children twice.
void LandingPage::Build() {
    if (m_Samples[0] != nullptr) {
        return;
    }
    Layout().Stretch();
    SetColor(Theme::Background);
    SetRaycastTarget(false);
    // The stored size becomes the starting choice; with no database m_Selected keeps its initial
    // 2, the middle of the five samples.
    if (Data::Database::IsLoaded()) {
        m_Selected = FontSizeExtension::Index(Data::Database::applicationSetting().fontSize());
    }

    // The content keeps its size in the middle of any window.
    auto& content = AddChild<Engine::ScreenObject>("Content");
    content.Layout().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content.Layout().SetSize({kWidth, kContentHeight});
    auto build = Ui::Build(content);

    auto& title = build.AddLocalizedLabel("Title", {kMargin, 0.0f, kWidth - 2.0f * kMargin, kTitleHeight},
                                          "FONT_SIZE", Ui::TextStyle::RowTitle);
    title.SetFontSize(Theme::NavigationTitle.size);
    title.SetBold(Theme::NavigationTitle.bold);
    title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    title.SetEllipsis(true);

    const float size = Theme::LandingSampleSize;
    // Count circles have Count - 1 gaps between them: five samples take 5 * size + 4 * gap, and
    // half of the remaining width goes to the left of the row.
    const float rowWidth = FontSizeExtension::Count * size +
                           static_cast<float>(FontSizeExtension::Count - 1) * Theme::LandingSampleGap;
    const float left = (kWidth - rowWidth) / 2.0f;
    for (int i = 0; i < FontSizeExtension::Count; ++i) {
        const float x = left + static_cast<float>(i) * (size + Theme::LandingSampleGap);
        auto& sample = build.AddButton(SampleName(i), {x, kSamplesTop, size, size}, "A");
        sample.SetShape(Engine::Image::Shape::Circle);
        if (Engine::TextLabel* label = sample.Label()) {
            // Every "A" is drawn at the size it stands for. This is set once, because
            // ShowSelection changes just the colours of the samples.
            label->SetFontSize(FontSizeExtension::DateNumberTextSize(static_cast<FontSize>(i)));
            label->SetBold(true);
        }
        sample.onClick = [this, i] { SelectSize(i); };
        // m_Samples has five slots, so FontSizeExtension::Count must not grow past that without
        // the array in the header growing too.
        m_Samples[static_cast<std::size_t>(i)] = &sample;
    }

    // The preview: a day number over an event bar, as a month cell draws them.
    auto& preview = build.Add<Engine::Image>(
        "Preview", {kMargin, kPreviewTop, kWidth - 2.0f * kMargin, Theme::LandingPreviewHeight});
    preview.SetColor(Theme::GroupedBackground);
    preview.SetCornerRadius(Theme::CardRadius);
    preview.SetRaycastTarget(false);
    m_PreviewNumber = &Ui::Build(preview).AddLabel("Number", {0.0f, 24.0f, kWidth - 2.0f * kMargin, 90.0f},
                                                   "15", Ui::TextStyle::RowTitle);
    m_PreviewNumber->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_PreviewNumber->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_PreviewNumber->SetRaycastTarget(false);
    // The height of 60 is provisional, here and for the text inside; ShowSelection replaces both
    // with the bar height of the chosen size.
    m_PreviewBar = &Ui::Build(preview).Add<Engine::Image>("Bar", {kBarX, kBarTop, kBarWidth, 60.0f});
    m_PreviewBar->SetCornerRadius(Theme::EditorRowRadius / 2.0f);
    m_PreviewBar->SetRaycastTarget(false);
    if (Data::Database::IsLoaded()) {
        m_PreviewBar->SetColor(Ui::ToEngineColor(
            Data::Database::colorTable().GetColor(Data::GlobalConstant::DefaultEventColorID)));
    } else {
        m_PreviewBar->SetColor(Theme::Accent);
    }
    m_PreviewBarText =
        &Ui::Build(*m_PreviewBar)
             .AddLabel("Text", {0.0f, 0.0f, kBarWidth, 60.0f},
                       Localization::LocalizeManager::GetLocalizedString("SHIFT"), Ui::TextStyle::RowTitle);
    m_PreviewBarText->SetColor(Theme::Background);
    m_PreviewBarText->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_PreviewBarText->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_PreviewBarText->SetEllipsis(true);
    m_PreviewBarText->SetRaycastTarget(false);

    auto& start = build.AddButton(std::string(kStartName),
                                  {kMargin, kStartTop, kWidth - 2.0f * kMargin, Theme::SetupActionHeight},
                                  Localization::LocalizeManager::GetLocalizedString("START"));
    start.SetCornerRadius(Theme::SetupActionRadius);
    start.SetBackgroundColor(Theme::SetupActionFill);
    start.SetContentColor(Theme::Background);
    if (Engine::TextLabel* label = start.Label()) {
        label->SetBold(true);
    }
    start.onClick = [this] { Finish(); };
    // Must come last: it dereferences all the samples and the three preview pointers set above.
    ShowSelection();
}

// Takes any index and clamps it, so callers need no range check: Left on sample 0 asks for -1 and
// stays at 0, Right on sample 4 asks for 5 and stays at 4.
void LandingPage::SelectSize(int index) {
    m_Selected = std::clamp(index, 0, FontSizeExtension::Count - 1);
    ShowSelection();
}

// Repaints all samples instead of tracking the previous choice, so it is right after any change of
// m_Selected. It needs Build to have run.
void LandingPage::ShowSelection() {
    for (int i = 0; i < FontSizeExtension::Count; ++i) {
        Ui::Button& sample = *m_Samples[static_cast<std::size_t>(i)];
        const bool chosen = i == m_Selected;
        sample.SetBackgroundColor(chosen ? Theme::LandingSampleChosen : Theme::LandingSampleFill);
        sample.SetContentColor(chosen ? Theme::Background : Theme::TextPrimary);
    }
    const auto size = static_cast<FontSize>(m_Selected);
    m_PreviewNumber->SetFontSize(FontSizeExtension::DateNumberTextSize(size));
    m_PreviewBarText->SetFontSize(FontSizeExtension::BarTitleTextSize(size));
    const float barHeight = FontSizeExtension::BarHeight(size);
    // The bar and its text get the same height, which keeps the title centred in the bar; the
    // bar's top stays fixed, so it grows downwards.
    m_PreviewBar->Layout().PlaceTopLeft(kBarX, kBarTop, kBarWidth, barHeight);
    m_PreviewBarText->Layout().PlaceTopLeft(0.0f, 0.0f, kBarWidth, barHeight);
}

void LandingPage::Finish() {
    if (m_Finished) {
        return;
    }
    // Set before the save and the load, so a second click or Enter stores nothing and asks for no
    // second load.
    m_Finished = true;
    if (Data::Database::IsLoaded()) {
        // The settings take the index, the same number that Build derives from the stored size
        // with FontSizeExtension::Index.
        Data::Database::applicationSetting().SetFontSize(m_Selected);
        Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
    }
    // The main scene is built only now: a load held back while the user chooses would also hold back
    // every scene load asked for after it (a reset, a dialog's scene), so the page does not keep one.
    if (Engine::Runtime* runtime = Engine::Runtime::Current();
        runtime != nullptr && runtime->HasScene(Boot::InitializeEnd::kMainScene)) {
        runtime->LoadScene(Boot::InitializeEnd::kMainScene);
    } else {
        Talvorn::Base::Log::Error("[LandingPage.Finish] there is no main scene to go to");
    }
}

// Returns true for the keys it uses, even when the clamp leaves the size as it was; other keys are
// reported as not handled.
bool LandingPage::OnKeyDown(const Engine::KeyEvent& key) {
    switch (key.key) {
    case Engine::Key::Left:
        SelectSize(m_Selected - 1);
        return true;
    case Engine::Key::Right:
        SelectSize(m_Selected + 1);
        return true;
    case Engine::Key::Return:
        Finish();
        return true;
    default:
        return false;
    }
}

} // namespace Marrowgate::FirstSetup
