/*
 * Registers a demonstration scene that shows shapes, icons, sprites, tweens, an input field and a
 * scrolling list of sample texts. Register only stores a builder; when that runs, SampleTexts
 * reads the JSON files and Build turns the resulting pairs into list rows below the fixed nodes.
 * Those nodes sit at hard-coded positions inside their parent, so moving one band of the page does
 * not push the others. A language whose text cannot be read is logged and left out, and the scene
 * is still built.
 */
#include "engine/host/GalleryScene.h"

#include "base/Log.h"
#include "engine/Runtime.h"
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
#include "engine/render/VectorIcon.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <simdjson.h>

namespace Talvorn::Engine {

namespace {

// The scripts that need care first, so the first screen shows them.
constexpr std::array<const char*, 19> kLanguages = {"ja", "zh-CN", "zh-TW", "ko", "th", "hi", "ru",
                                                    "en", "de",    "fr",    "es", "it", "nl", "da",
                                                    "pl", "pt-BR", "tr",    "vi", "id"};

// A node placed by its top-left corner and size inside its parent (y down).
template <class T> T& Place(ScreenObject& parent, std::string name, float x, float y, float w, float h) {
    auto& node = parent.AddChild<T>(std::move(name));
    node.Layout().PlaceTopLeft(x, y, w, h);
    return node;
}

TextLabel& Label(ScreenObject& parent, std::string name, std::string_view text, float x, float y, float w,
                 float h, float size, const Color& color = Color::Hex(0x1C1C1E)) {
    auto& label = Place<TextLabel>(parent, std::move(name), x, y, w, h);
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
    // The stroke is 3 wide and centred on this path, so it reaches 1.5 beyond it, from 2 out to
    // 0.5, still inside the picture.
    ShapePath::RoundedRectangle(cairo, {2, 2, 60, 60}, 18);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.99, 0.93, 0.96);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.94, 0.27, 0.49);
    cairo_set_source(cairo, gradient);
    // Keeps the path, which a plain cairo_fill would clear, so that the stroke below follows the
    // same outline.
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgb(cairo, 0.58, 0.1, 0.27);
    cairo_set_line_width(cairo, 3);
    cairo_stroke(cairo);
    cairo_destroy(cairo);
    return SpriteAsset::FromSurface(surface);
}

void Build(Scene& scene, const std::vector<std::pair<std::string, std::string>>& texts) {
    auto& root = scene.AddRoot<Image>("Gallery");
    root.Layout().Stretch();
    root.SetColor(Color::White());
    root.SetRaycastTarget(false);

    Label(root, "Title", "Talvorn toolkit", 60, 80, 960, 90, 64).SetBold(true);
    Label(root, "Subtitle", "Every node of the toolkit, live", 60, 170, 960, 50, 34, Color::Hex(0x6B6B70));

    // Shapes: plain, rounded with stroke and shadow, circle.
    auto& plain = Place<Image>(root, "Rectangle", 60, 250, 200, 160);
    plain.SetColor(Color::Hex(0x2563EB));
    auto& rounded = Place<Image>(root, "Rounded", 300, 250, 220, 160);
    rounded.SetColor(Color::Hex(0xFFFFFF));
    rounded.SetCornerRadius(32);
    rounded.SetStroke(Color::Hex(0xF0467D), 6);
    rounded.SetShadow({Color::Black().WithAlpha(0.25f), {0, 10}, 24});
    auto& circle = Place<Image>(root, "Circle", 560, 250, 160, 160);
    circle.SetShape(Image::Shape::Circle);
    circle.SetColor(Color::Hex(0x0E9F8E));
    // A pulsing dot: a looping tween on its scale.
    auto& pulse = Place<Image>(root, "Pulse", 780, 270, 120, 120);
    pulse.SetShape(Image::Shape::Circle);
    pulse.SetColor(Color::Hex(0xF2A900));
    // Place leaves the pivot at the top-left corner, and scaling around it would make the dot
    // drift, so the pivot moves to the centre. The offsets then restate the same rectangle with y
    // up: x from 780 to 900 and y from -390 to -270, which is 120 by 120 with its top 270 below
    // the parent's.
    pulse.Layout().pivot = {0.5f, 0.5f};
    pulse.Layout().offsetMin = {780, -390};
    pulse.Layout().offsetMax = {900, -270};
    TweenRunner::Start(pulse,
                       Tween(0.0f, 1.0f, 1.2f).SetLoops(Tween::kLoopForever).OnUpdate([&pulse](float t) {
                           // The scale goes from 1.0 at t = 0 to 0.6 at t = 0.5 and back to 1.0 at
                           // t = 1, so the loop restarts without a jump.
                           const float s = 0.8f + 0.2f * std::cos(t * 6.2831853f);
                           pulse.Layout().scale = {s, s};
                       }));

    // Icons.
    const std::array kinds = {VectorIcon::Kind::Plus,        VectorIcon::Kind::Close,
                              VectorIcon::Kind::BackChevron, VectorIcon::Kind::Today,
                              VectorIcon::Kind::SalaryCoin,  VectorIcon::Kind::MenuDots};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto& icon = Place<VectorIcon>(root, fmt::format("Icon{}", i), 60 + static_cast<float>(i) * 140, 440,
                                       110, 110);
        icon.SetKind(kinds[i]);
        icon.SetColor(Color::Hex(0x1C1C1E));
    }

    // A mask clipping a large circle, and a group at half opacity over two overlapping shapes.
    auto& mask = Place<Mask>(root, "Mask", 60, 580, 300, 180);
    mask.SetCornerRadius(40);
    // The circle spans -60 to 240 on both axes while the mask is 300 by 180, so it is cut at the
    // left, top and bottom.
    auto& clipped = Place<Image>(mask, "Clipped", -60, -60, 300, 300);
    clipped.SetShape(Image::Shape::Circle);
    clipped.SetColor(Color::Hex(0xE0393E));
    auto& group = Place<CanvasGroup>(root, "Group", 400, 580, 320, 180);
    group.SetAlpha(0.5f);
    // A ends at x = 200 and B starts at 120, so 80 units overlap and show how the group's opacity
    // treats stacked shapes.
    Place<Image>(group, "A", 0, 0, 200, 180).SetColor(Color::Hex(0x2563EB));
    Place<Image>(group, "B", 120, 0, 200, 180).SetColor(Color::Hex(0xF0467D));
    auto& rich =
        Label(root, "Rich", "<b>Bold</b> and <color=#E0393E>red</color> text", 760, 580, 280, 180, 36);
    rich.SetRichText(true);
    rich.SetWrap(true);

    // Sprites: a picture made in code, stretched as a nine-slice, shown as it is, and tinted.
    auto badge = BadgePicture();
    auto& wide = Place<Sprite>(root, "NineSlice", 60, 790, 560, 100);
    wide.SetAsset(badge);
    // The badge's rounded corners reach 2 + 18 = 20 pixels in, so a border of 24 keeps them out of
    // the stretched middle.
    wide.SetBorder({24, 24, 24, 24});
    auto& plainSprite = Place<Sprite>(root, "Sprite", 660, 790, 100, 100);
    plainSprite.SetAsset(badge);
    auto& tinted = Place<Sprite>(root, "Tinted", 800, 790, 100, 100);
    tinted.SetAsset(badge);
    tinted.SetTint(Color::Hex(0x0E9F8E));

    // A sliding bar: a tween moving a rectangle back and forth.
    auto& track = Place<Image>(root, "Track", 60, 920, 960, 16);
    track.SetCornerRadius(8);
    track.SetColor(Color::Hex(0xE5E5EA));
    // Centres the knob on the track's height: (16 - 40) / 2 = -12.
    auto& knob = Place<Image>(track, "Knob", 0, -12, 40, 40);
    knob.SetShape(Image::Shape::Circle);
    knob.SetColor(Color::Hex(0xF0467D));
    TweenRunner::Start(knob, Tween(0.0f, 1.0f, 3.0f).SetLoops(Tween::kLoopForever).OnUpdate([&knob](float t) {
        // There and back with an ease-in-out on each way.
        const float way = t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f;
        // The way rises from 0 to 1 at t = 0.5 and falls back, so t = 0.25 and t = 0.75 give the
        // same spot. The travel of 920 is the track's 960 less the knob's 40, which stops the knob
        // flush with the right end.
        knob.Layout().localPosition.x = 920.0f * Easing::Evaluate(Ease::InOutCubic, way);
    }));

    // An input field.
    auto& field = Place<InputField>(root, "Field", 60, 970, 960, 130);
    field.SetPlaceholder("Type a shift name");

    // A scroll view of every language.
    auto& scroll = Place<ScrollView>(root, "Languages", 60, 1140, 960, 1120);
    scroll.SetColor(Color::Hex(0xF2F2F7));
    scroll.SetCornerRadius(32);
    auto& list = scroll.AddChild<VerticalLayoutGroup>("Content");
    list.padding = {30, 30, 20, 20};
    list.spacing = 8;
    // Rows keep their preferred height of 140 instead of sharing spare room. With all 19
    // languages, rows and gaps take 19 * 140 + 18 * 8 = 2804 units, far more than the view's 1120,
    // so the list has to scroll.
    list.forceExpandHeight = false;
    list.Layout().HangFromTop();
    scroll.SetContent(&list);
    for (const auto& [code, text] : texts) {
        auto& row = list.AddChild<Image>("Row " + code);
        row.SetColor(Color::White());
        row.SetCornerRadius(20);
        row.Layout().element.preferredHeight = 140;
        auto& name = row.AddChild<TextLabel>("Code");
        // The code column is pinned to the row's left edge, from 30 to 190. The text beside it is
        // anchored to both edges, so it starts at 200 and follows the row's width.
        name.Layout().SetAnchors({0, 0}, {0, 1});
        name.Layout().offsetMin = {30, 0};
        name.Layout().offsetMax = {190, 0};
        name.SetText(code);
        name.SetFontSize(34);
        name.SetColor(Color::Hex(0x6B6B70));
        name.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
        auto& value = row.AddChild<TextLabel>("Text");
        value.Layout().SetAnchors({0, 0}, {1, 1});
        value.Layout().offsetMin = {200, 0};
        value.Layout().offsetMax = {-30, 0};
        value.SetText(text);
        // Chinese and Japanese share code points that are drawn differently, so the characters
        // alone do not settle which glyphs fit.
        value.SetLanguage(code);
        value.SetFontSize(46);
        value.SetEllipsis(true);
        value.SetVerticalAlignment(TextLabel::VerticalAlignment::Middle);
    }
}

} // namespace

// Returns (language code, text) pairs in the order of kLanguages, with no entry for a language
// that failed; the result may be empty.
std::vector<std::pair<std::string, std::string>>
GalleryScene::SampleTexts(const std::string& assetsDirectory) {
    std::vector<std::pair<std::string, std::string>> texts;
    simdjson::dom::parser parser;
    for (const char* code : kLanguages) {
        const std::string path = fmt::format("{}/Localize/{}.json", assetsDirectory, code);
        simdjson::dom::element document;
        if (parser.load(path).get(document) != simdjson::SUCCESS) {
            Base::Log::Warning(fmt::format("Gallery: cannot read {}", path));
            continue;
        }
        simdjson::dom::array entries;
        // An error from the lookup or the array conversion carries through the chain, so a missing
        // list and one of the wrong type both end here.
        if (document["m_Datas"].get_array().get(entries) != simdjson::SUCCESS) {
            Base::Log::Warning(fmt::format("Gallery: no text list in {}", path));
            continue;
        }
        bool found = false;
        for (simdjson::dom::element entry : entries) {
            std::string_view key;
            std::string_view value;
            // An entry with a missing or non-string field is skipped and the search goes on; the
            // first complete match wins.
            if (entry["key"].get_string().get(key) == simdjson::SUCCESS && key == kSampleKey &&
                entry["value"].get_string().get(value) == simdjson::SUCCESS) {
                // The text is copied because the view points into the parser's memory, which the
                // next load reuses.
                texts.emplace_back(code, std::string(value));
                found = true;
                break;
            }
        }
        if (!found) {
            Base::Log::Warning(fmt::format("Gallery: {} has no {}", path, kSampleKey));
        }
    }
    return texts;
}

void GalleryScene::Register(Runtime& runtime, std::string assetsDirectory) {
    // The builder holds its own copy of the directory, as it can run after Register has returned.
    runtime.RegisterScene(kSceneName,
                          [assetsDirectory](Scene& scene) { Build(scene, SampleTexts(assetsDirectory)); });
}

} // namespace Talvorn::Engine
