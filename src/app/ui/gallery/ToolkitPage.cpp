/*
 * Builds one page that shows the drawing toolkit at work, from plain shapes, icons and sprites to
 * looping tweens, an input field and a scrolling list of texts. The upper part is laid out by
 * fixed rectangles on the page, while the list's rows are stacked by a layout group inside the
 * scroll view. The tween callbacks run after the function has returned and change their nodes
 * through references, so those nodes must outlive the tweens. The list gets one row for each pair
 * of language code and text passed in.
 */
#include "app/ui/gallery/GalleryPage.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/Mask.h"
#include "engine/render/ScrollView.h"
#include "engine/render/ShapePath.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Talvorn::App::Gallery {

using namespace Engine;
using Marrowgate::Data::ColorName;
using Ui::Theme;

namespace {

// The text is centred in the height of rect, so rect can be taller than the line. Callers use the
// returned label for further settings, such as rich text.
TextLabel& Label(Ui::Builder& build, std::string name, std::string_view text, const TopLeftRect& rect,
                 float size, const Color& color = Theme::TextPrimary) {
    auto& label = build.Add<TextLabel>(std::move(name), rect);
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
    return label;
}

// A 64 x 64 rounded badge with a soft vertical gradient and a border, standing in for a PNG asset.
std::shared_ptr<SpriteAsset> BadgePicture() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cairo = cairo_create(surface);
    ShapePath::RoundedRectangle(cairo, {2, 2, 60, 60}, 18);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.99, 0.93, 0.96);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.94, 0.27, 0.49);
    cairo_set_source(cairo, gradient);
    // Keeps the path after filling, so the stroke below follows the same outline. A plain fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cairo);
    // Gives up only this function's reference; the context holds its own while the gradient is its
    // source.
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgb(cairo, 0.58, 0.1, 0.27);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    // The context is finished with here, but the surface is still needed for the asset.
    cairo_destroy(cairo);
    return SpriteAsset::FromSurface(surface);
}

} // namespace

// Every node of the toolkit, live: shapes, icons, a mask, a group, rich text, sprites, tweens, an
// input field and a scroll view of the sample text in every language.
void BuildToolkitPage(ScreenObject& content, const std::vector<std::pair<std::string, std::string>>& texts) {
    auto build = Ui::Build(content);

    // Shapes: plain, rounded with stroke and shadow, circle.
    auto& plain = build.Add<Image>("Rectangle", {60, 60, 200, 160});
    plain.SetColor(Theme::SystemColor(ColorName::BLUE));
    auto& rounded = build.Add<Image>("Rounded", {300, 60, 220, 160});
    rounded.SetColor(Theme::Background);
    rounded.SetCornerRadius(Theme::CardRadius);
    rounded.SetStroke(Theme::SystemColor(ColorName::PINK), 6);
    // Fill, corner radius, stroke and shadow are all settings of the one image, so no extra nodes
    // are needed for the card look.
    rounded.SetShadow(Theme::CardShadow);
    auto& circle = build.Add<Image>("Circle", {560, 60, 160, 160});
    circle.SetShape(Image::Shape::Circle);
    circle.SetColor(Theme::SystemColor(ColorName::INPUT_SHIFT));
    // A pulsing dot: a looping tween on its scale.
    auto& pulse = build.Add<Image>("Pulse", {780, 80, 120, 120});
    pulse.SetShape(Image::Shape::Circle);
    pulse.SetColor(Theme::SystemColor(ColorName::CALCURATE_SALARY));
    // With the pivot in the middle the dot grows and shrinks around its centre and not towards a
    // corner. The offsets then state the same square again with y pointing up: the top at 80
    // becomes -80, and the bottom at 80 + 120 becomes -200.
    pulse.Layout().pivot = {0.5f, 0.5f};
    pulse.Layout().offsetMin = {780, -200};
    pulse.Layout().offsetMax = {900, -80};
    TweenRunner::Start(pulse,
                       Tween(0.0f, 1.0f, 1.2f).SetLoops(Tween::kLoopForever).OnUpdate([&pulse](float t) {
                           // One loop is a full turn of the cosine, so the scale goes from 1.0
                           // down to 0.6 at t = 0.5 and back to 1.0. Start and end are equal, so
                           // the loop shows no jump.
                           const float s = 0.8f + 0.2f * std::cos(t * 6.2831853f);
                           pulse.Layout().scale = {s, s};
                       }));

    // Icons.
    const std::array kinds = {Ui::Icon::Kind::Plus,  Ui::Icon::Kind::Close,      Ui::Icon::Kind::BackChevron,
                              Ui::Icon::Kind::Today, Ui::Icon::Kind::SalaryCoin, Ui::Icon::Kind::MenuDots};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A step of 140 with icons 110 wide leaves gaps of 30; the sixth icon starts at 60 + 5 ×
        // 140 = 760.
        build.AddIcon(fmt::format("Icon{}", i), {60 + static_cast<float>(i) * 140, 250, 110, 110}, kinds[i]);
    }

    // A mask clipping a large circle, and a group at half opacity over two overlapping shapes.
    auto& mask = build.Add<Mask>("Mask", {60, 390, 300, 180});
    mask.SetCornerRadius(40);
    // Placed relative to the mask, which is 300 x 180. The circle's square runs from -60 to 240
    // both ways, so it sticks out by 60 on the left, at the top and at the bottom, and there is
    // something to clip.
    auto& clipped = Ui::Build(mask).Add<Image>("Clipped", {-60, -60, 300, 300});
    clipped.SetShape(Image::Shape::Circle);
    clipped.SetColor(Theme::SystemColor(ColorName::RED));
    auto& group = build.Add<CanvasGroup>("Group", {400, 390, 320, 180});
    // The opacity belongs to the group and not to the shapes. A covers x 0 to 200 and B covers 120
    // to 320, so the strip from 120 to 200 shows how the group blends where they overlap.
    group.SetAlpha(0.5f);
    Ui::Build(group).Add<Image>("A", {0, 0, 200, 180}).SetColor(Theme::SystemColor(ColorName::BLUE));
    Ui::Build(group).Add<Image>("B", {120, 0, 200, 180}).SetColor(Theme::SystemColor(ColorName::PINK));
    auto& rich =
        Label(build, "Rich", "<b>Bold</b> and <color=#E0393E>red</color> text", {760, 390, 280, 180}, 36);
    // The text carries bold and colour tags, which are meant to be read as formatting and not
    // shown.
    rich.SetRichText(true);
    rich.SetWrap(true);

    // Sprites: a picture made in code, stretched as a nine-slice, shown as it is, and tinted.
    auto badge = BadgePicture();
    auto& wide = build.Add<Sprite>("NineSlice", {60, 600, 560, 100});
    wide.SetAsset(badge);
    // The badge's corners end 2 + 18 = 20 pixels from its edge, inside the 24 kept on each side,
    // so widening it to 560 does not stretch the rounded corners.
    wide.SetBorder({24, 24, 24, 24});
    auto& plainSprite = build.Add<Sprite>("Sprite", {660, 600, 100, 100});
    plainSprite.SetAsset(badge);
    auto& tinted = build.Add<Sprite>("Tinted", {800, 600, 100, 100});
    tinted.SetAsset(badge);
    tinted.SetTint(Theme::SystemColor(ColorName::INPUT_SHIFT));

    // A sliding bar: a tween moving a rectangle back and forth.
    auto& track = build.Add<Image>("Track", {60, 730, 960, 16});
    track.SetCornerRadius(Theme::BarRadius);
    track.SetColor(Theme::Hairline);
    // A child of the track, so it is placed from the track's corner. At -12 with a height of 40
    // its middle is at 8, half of the track's 16.
    auto& knob = Ui::Build(track).Add<Image>("Knob", {0, -12, 40, 40});
    knob.SetShape(Image::Shape::Circle);
    knob.SetColor(Theme::SystemColor(ColorName::PINK));
    TweenRunner::Start(knob, Tween(0.0f, 1.0f, 3.0f).SetLoops(Tween::kLoopForever).OnUpdate([&knob](float t) {
        // There and back with an ease-in-out on each way.
        const float way = t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f;
        // 920 is the track's width of 960 less the knob's 40, so the knob stops flush with the
        // right end.
        knob.Layout().localPosition.x = 920.0f * Easing::Evaluate(Ease::InOutCubic, way);
    }));

    // An input field.
    auto& field = build.AddInputField("Field", {60, 780, 960, 130});
    field.SetPlaceholder("Type a shift name");

    // A scroll view of every language.
    auto& scroll = build.Add<ScrollView>("Languages", {60, 950, 960, 1120});
    scroll.SetColor(Theme::GroupedBackground);
    scroll.SetCornerRadius(Theme::CardRadius);
    auto& list = scroll.AddChild<VerticalLayoutGroup>("Content");
    list.padding = {30, 30, 20, 20};
    list.spacing = 8;
    // Rows keep their preferred height of 140 and are not stretched to fill spare room when there
    // are few languages.
    list.forceExpandHeight = false;
    list.Layout().HangFromTop();
    // The scroll view moves this list, so the rows are added to the list and not to the scroll
    // view itself.
    scroll.SetContent(&list);
    for (const auto& [code, text] : texts) {
        auto& row = list.AddChild<Image>("Row " + code);
        row.SetColor(Theme::Background);
        row.SetCornerRadius(20);
        row.Layout().element.preferredHeight = 140;
        auto& name = row.AddChild<TextLabel>("Code");
        // The code's column is tied to the row's left edge over its full height and runs from 30
        // to 190, 160 wide whatever the row's width.
        name.Layout().SetAnchors({0, 0}, {0, 1});
        name.Layout().offsetMin = {30, 0};
        name.Layout().offsetMax = {190, 0};
        name.SetText(code);
        name.SetFontSize(34);
        name.SetColor(Theme::TextSecondary);
        name.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
        auto& value = row.AddChild<TextLabel>("Text");
        // The text stretches with the row: it starts at 200, just past the code's column, and ends
        // 30 before the right edge.
        value.Layout().SetAnchors({0, 0}, {1, 1});
        value.Layout().offsetMin = {200, 0};
        value.Layout().offsetMax = {-30, 0};
        // The theme style comes first, so that the font size set below is the one that stays.
        Theme::Apply(value);
        value.SetText(text);
        // The code shown on the left also tells the label which language its text is in.
        value.SetLanguage(code);
        value.SetFontSize(46);
        value.SetEllipsis(true);
        value.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
    }
}

} // namespace Talvorn::App::Gallery
