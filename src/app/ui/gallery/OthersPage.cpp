#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/ActiveObjectOnlyAndroid.h"
#include "ui/controls/ActiveSwitch.h"
#include "ui/controls/MovePerPixel.h"
#include "ui/controls/OpenURLText.h"
#include "ui/controls/TextClearly.h"
#include "ui/controls/UVScroll.h"

#include <cairo.h>
#include <cmath>
#include <memory>

namespace Talvorn::App::Gallery {

namespace {

// Diagonal stripes in the stamping colour on white, twelve times as wide as high (a band's shape): one
// stripe period is the picture's height, so the pattern repeats seamlessly when the window moves down
// the picture, and moving it down looks like the stripes marching sideways.
std::shared_ptr<Engine::SpriteAsset> StripesPicture() {
    constexpr int kHeight = 40;
    constexpr int kWidth = kHeight * 12;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cairo = cairo_create(surface);
    const Engine::Color light = Ui::Theme::Background;
    const Engine::Color stripe = Ui::Theme::SystemColor(Marrowgate::Data::ColorName::INPUT_SHIFT);
    cairo_set_source_rgb(cairo, light.r, light.g, light.b);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, stripe.r, stripe.g, stripe.b);
    for (int k = -1; k <= kWidth / kHeight; ++k) {
        const double x = k * kHeight;
        cairo_move_to(cairo, x, 0);
        cairo_line_to(cairo, x + kHeight / 2.0, 0);
        cairo_line_to(cairo, x + kHeight * 1.5, kHeight);
        cairo_line_to(cairo, x + kHeight, kHeight);
        cairo_close_path(cairo);
    }
    cairo_fill(cairo);
    cairo_destroy(cairo);
    return Engine::SpriteAsset::FromSurface(surface);
}

// A small card with a hairline frame that creeps sideways by fractions of a unit.
Engine::Image& CreepingCard(Engine::ScreenObject& parent, std::string name, const Engine::TopLeftRect& rect) {
    auto& card = Ui::Build(parent).Add<Engine::Image>(std::move(name), rect);
    card.SetColor(Ui::Theme::Background);
    card.SetStroke(Ui::Theme::TextPrimary, 2);
    card.SetRaycastTarget(false);
    const Engine::Ref<Engine::Image> ref = Engine::Ref<Engine::Image>::From(&card);
    Engine::TweenRunner::Start(
        card, Engine::Tween(0.0f, 1.0f, 8.0f).SetLoops(Engine::Tween::kLoopForever).OnUpdate([ref](float t) {
            if (Engine::Image* live = ref.Get()) {
                // 0 to 40 and back, slowly: a quarter unit a frame.
                live->Layout().localPosition.x = 40.0f * std::sin(t * 3.14159265f);
            }
        }));
    return card;
}

} // namespace

void BuildOthersPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);

    const Engine::TopLeftRect links =
        column.Entry("OpenURLText", "OpenURLText: opens its address; without one, nothing", kTouch);
    auto& help = build.Add<Ui::OpenURLText>("HelpLink", {links.x, links.y, 440, kTouch});
    help.SetText(Text("HELP"));
    help.SetUrl("https://talvorn.app/help");
    auto& request = build.Add<Ui::OpenURLText>("RequestLink", {links.x + 480, links.y, 440, kTouch});
    request.SetText(Text("REQUEST"));

    const auto stripes = StripesPicture();
    const char* const names[] = {"UVScrollDown", "UVScrollUp"};
    const char* const captions[] = {"UVScroll: 0.05 of the picture a frame", "UVScroll: reversed"};
    for (int i = 0; i < 2; ++i) {
        const Engine::TopLeftRect band = column.Entry(names[i], captions[i], 80);
        auto& sprite = build.Add<Engine::Sprite>(names[i], band);
        sprite.SetAsset(stripes);
        auto& scroll = Ui::Build(sprite).Add<Ui::UVScroll>("Scroll", {0, 0, 0, 0});
        scroll.SetReversed(i == 1);
    }

    // The same small text drawn smooth and drawn pixel-exact, at a fractional position.
    const Engine::TopLeftRect texts =
        column.Entry("TextClearly", "TextClearly: smooth (left) and pixel-exact (right)", 80);
    const float half = ColumnWidth(2);
    auto& smooth = build.AddLabel("SmoothText", {texts.x + 0.4f, texts.y + 0.4f, half, 80}, "08:45 – 17:30",
                                  Ui::TextStyle::RowSubtitle);
    smooth.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    auto& clear = build.AddLabel("ClearText", {ColumnX(1, 2) + 0.4f, texts.y + 0.4f, half, 80},
                                 "08:45 – 17:30", Ui::TextStyle::RowSubtitle);
    clear.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    Ui::Build(clear).Add<Ui::TextClearly>("TextClearly", {0, 0, 0, 0});

    const Engine::TopLeftRect moving =
        column.Entry("MovePerPixel", "MovePerPixel: by fractions (left), whole units (right)", 120);
    CreepingCard(content, "CreepingCard", {moving.x, moving.y, 360, 120});
    auto& snapped = CreepingCard(content, "SnappedCard", {ColumnX(1, 2), moving.y, 360, 120});
    Ui::Build(snapped).Add<Ui::MovePerPixel>("MovePerPixel", {0, 0, 0, 0});

    // Parts that exist per platform: the Android-only text stays hidden here; the switch shows the text
    // configured for the other platforms. Built as a template is, so they choose after being configured.
    const Engine::TopLeftRect platform =
        column.Entry("PlatformSwitches", "ActiveObjectOnlyAndroid and ActiveSwitch: per platform", kTouch);
    {
        Engine::Runtime::BuildScope scope(content.GetRuntime());
        auto& androidOnly = build.Add<Ui::ActiveObjectOnlyAndroid>("AndroidOnly", platform);
        Ui::Build(androidOnly)
            .AddLabel("Text", {0, 0, platform.width, kTouch}, "Shown on Android only",
                      Ui::TextStyle::RowTitle)
            .SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        auto& switched = build.Add<Ui::ActiveSwitch>("DesktopOnly", platform);
        switched.SetOthers(true);
        Ui::Build(switched)
            .AddLabel("Text", {0, 0, platform.width, kTouch}, "Shown on every platform but Android",
                      Ui::TextStyle::RowTitle)
            .SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    }
}

} // namespace Talvorn::App::Gallery
