/*
 * Builds the gallery page for a spinner, a long-press pad and a one-shot colour fade. A column
 * hands out the rectangle for each entry, and the builder places the controls in it. The pad
 * reports through a listener that raises a counter, while the replay button swaps the fade object
 * under the image for a new one, found by its name.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/ActivityIndicator.h"
#include "ui/controls/ImageAnimation.h"
#include "ui/controls/LongPressHandler.h"

#include <fmt/format.h>
#include <memory>

namespace Talvorn::App::Gallery {

namespace {

constexpr double kFadeSeconds = 2.0;

// A hint that fades in from nothing, the way the app shows one.
void AddFade(Engine::Image& image) {
    // The replay button looks this child up by the name "Fade", so the two strings must stay
    // equal.
    auto& fade = Ui::Build(image).Add<Ui::ImageAnimation>("Fade", {0, 0, 0, 0});
    // Both ends use the same accent colour and differ only in alpha, so the hue stays put while
    // the image appears.
    fade.Configure(Ui::Theme::Accent.WithAlpha(0.0f), Ui::Theme::Accent, kFadeSeconds);
}

} // namespace

void BuildBusyPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);

    const Engine::TopLeftRect spinner = column.Entry(
        "ActivityIndicator", "ActivityIndicator: spins while active", Ui::Theme::ActivityIndicatorSize);
    build.Add<Ui::ActivityIndicator>(
        "ActivityIndicator",
        {spinner.x, spinner.y, Ui::Theme::ActivityIndicatorSize, Ui::Theme::ActivityIndicatorSize});

    // A pad to hold: the counter rises once per long press; a short tap does nothing.
    const Engine::TopLeftRect pad = column.Entry(
        "LongPressHandler",
        fmt::format("LongPressHandler: hold for {:.0f} s", Ui::LongPressHandler::kDefaultLongPressTime), 300);
    // The pad is 560 wide and the counter starts 600 from the same left edge, which leaves a gap
    // of 40 between them.
    auto& handler = build.Add<Ui::LongPressHandler>("LongPressHandler", {pad.x, pad.y, 560, pad.height});
    auto& face = Ui::Build(handler).Add<Engine::Image>("Pad", {0, 0, 560, pad.height});
    face.SetColor(Ui::Theme::GroupedBackground);
    face.SetCornerRadius(Ui::Theme::CardRadius);
    auto& hint =
        Ui::Build(face).AddLabel("Hint", {0, 0, 560, pad.height}, "Hold here", Ui::TextStyle::RowTitle);
    hint.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    hint.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    // The hint covers the whole pad; as a raycast target it would take the touches meant for what
    // lies beneath it.
    hint.SetRaycastTarget(false);
    auto& counter = build.AddLabel("LongPressCount", {pad.x + 600, pad.y, 360, pad.height}, "Long presses: 0",
                                   Ui::TextStyle::RowTitle);
    counter.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    // The listener runs long after this function has returned, so the count lives on the heap and
    // is owned by the listener's capture.
    auto count = std::make_shared<int>(0);
    handler.onLongPress.AddListener([&counter, count] {
        ++*count;
        counter.SetText(fmt::format("Long presses: {}", *count));
    });

    // A colour fade that plays once when it starts; the button plays it again.
    const Engine::TopLeftRect fade = column.Entry(
        "ImageAnimation", fmt::format("ImageAnimation: fades in over {:.0f} s, once", kFadeSeconds), 200);
    auto& image = build.Add<Engine::Image>("FadingImage", {fade.x, fade.y, 560, fade.height});
    image.SetCornerRadius(Ui::Theme::CardRadius);
    image.SetRaycastTarget(false);
    AddFade(image);
    auto& replay = build.AddButton(
        "ReplayFade", {fade.x + 600, fade.y + (fade.height - kTouch) / 2, 360, kTouch}, "Play again");
    replay.onClick = [&image] {
        if (auto* old = image.Find("Fade")) {
            Engine::ScreenObject::Destroy(old);
            // Gives up the name "Fade" before the next animation takes it, so that a later tap
            // finds the new one and not the one being destroyed.
            old->SetName("FadeDone");
        }
        AddFade(image);
    };
}

} // namespace Talvorn::App::Gallery
