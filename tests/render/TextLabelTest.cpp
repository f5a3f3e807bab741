/*
 * Checks text from markup to pixels. Labels are placed on a DrawnScreen and a frame is run, which
 * gives them their rectangles; the tests then read the Pango layout, the measured extents, the
 * layout rectangles or the captured picture. The markup translation is also tested on its own, as
 * text in and text out. The UI language in TextContext is shared by the whole process, so the
 * tests that change it set it back to "en" at the end.
 */
#include "engine/render/TextLabel.h"

#include "engine/layout/LinearLayoutGroup.h"
#include "engine/render/RichText.h"
#include "engine/render/TextContext.h"
#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <pango/pango.h>
#include <set>
#include <string>

using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;

namespace {

// The font families Pango chose for the runs of the layout's first line.
std::set<std::string> FamiliesOfFirstLine(PangoLayout* layout) {
    std::set<std::string> families;
    // The line and its runs belong to the layout, so nothing here releases them.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* run = line->runs; run != nullptr; run = run->next) {
        auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
        // pango_font_describe returns a new description that the caller must free. The family name
        // points into it, so it is copied into the set before the free.
        PangoFontDescription* font = pango_font_describe(glyphs->item->analysis.font);
        families.insert(pango_font_description_get_family(font));
        pango_font_description_free(font);
    }
    return families;
}

// Adds a label whose box starts at (40, 40). Font size, wrapping and language keep their defaults
// unless the test changes them.
TextLabel& Label(DrawnScreen& screen, std::string text, float width = 1000, float height = 200) {
    auto& label = Build(screen.root).Add<TextLabel>("Label", {40, 40, width, height});
    label.SetText(text);
    return label;
}

} // namespace

TEST(TextLabel, EveryScriptIsShapedWithRealGlyphs) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"ja", "シフトを登録しました。給料日は25日です"},     {"th", "บันทึกกะการทำงานแล้ว วันจ่ายเงินเดือน"},
        {"hi", "शिफ्ट सहेजी गई। वेतन दिवस २५ तारीख है"},          {"ru", "Смена сохранена. День зарплаты — 25-е"},
        {"zh-Hans", "班次已保存。发薪日是每月25日"},          {"zh-Hant", "班次已儲存。發薪日是每月25日"},
        {"ko", "근무가 저장되었습니다. 급여일은 25일입니다"}, {"en", "Shift saved. Payday is the 25th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DrawnScreen screen;
        auto& label = Label(screen, c.text);
        // The language is set on the label itself here, so the shared UI language is left alone.
        label.SetLanguage(c.language);
        label.SetFontSize(40);
        screen.Frame();
        PangoLayout* layout = label.PreparedLayout();
        // Pango counts the characters for which it found no font, so zero means that no
        // placeholder boxes are drawn.
        EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
        TextLabel::Extents extents = label.MeasureExtents();
        // The lower bounds catch a layout that came out empty or nearly so; the upper one catches
        // text that broke into several lines.
        EXPECT_GT(extents.inkWidth, 100.0f);
        EXPECT_GT(extents.inkHeight, 20.0f);
        EXPECT_LT(extents.inkHeight, 120.0f) << "one line at 40 units";
    }
}

TEST(TextLabel, LanguageChoosesTheCjkGlyphForms) {
    struct Case {
        const char* language;
        const char* family;
    };
    const Case cases[] = {
        {"ja", "Noto Sans CJK JP"},
        {"zh-Hans", "Noto Sans CJK SC"},
        {"zh-Hant", "Noto Sans CJK TC"},
        {"ko", "Noto Sans CJK KR"},
    };
    for (const Case& c : cases) {
        DrawnScreen screen;
        auto& label = Label(screen, "直骨"); // shapes that differ between the CJK regions
        // The label has no language of its own, so it must follow the UI language, even though
        // that is set after the text.
        TextContext::Instance().SetLanguage(c.language);
        screen.Frame();
        // The whole set is compared: if one of the two characters came from a fallback font, a
        // second family would appear and fail the test.
        EXPECT_EQ(FamiliesOfFirstLine(label.PreparedLayout()), (std::set<std::string>{c.family}))
            << c.language;
    }
    // The setting outlives this test. The loop uses EXPECT and not ASSERT, so a failing case still
    // reaches this line; an ASSERT would return before it.
    TextContext::Instance().SetLanguage("en");
}

TEST(TextLabel, WrapsEllipsizesAndSpacesLines) {
    DrawnScreen screen;
    const std::string text = "Night shift at the hospital from ten until six, then the morning handover";
    auto& wrapped = Label(screen, text, 300, 400);
    wrapped.SetFontSize(40);
    // The frame comes first because the label gets its width from layout, and the line count
    // depends on that width.
    screen.Frame();
    int lines = pango_layout_get_line_count(wrapped.PreparedLayout());
    EXPECT_GT(lines, 2);
    EXPECT_LE(wrapped.MeasureExtents().logicalWidth, 300.0f);
    float normalHeight = wrapped.MeasureExtents().logicalHeight;
    wrapped.SetLineSpacing(1.5f);
    // No frame is run after SetLineSpacing, so measuring must pick up the new spacing by itself.
    // The tolerance accepts 1.35 to 1.65 times the normal height.
    EXPECT_NEAR(wrapped.MeasureExtents().logicalHeight, normalHeight * 1.5f, normalHeight * 0.15f);

    // The three labels of this test share a name and a corner. They may overlap, since no pixels
    // are probed.
    auto& single = Label(screen, text, 300, 60);
    single.SetWrap(false);
    single.SetEllipsis(true);
    screen.Frame();
    EXPECT_TRUE(pango_layout_is_ellipsized(single.PreparedLayout()));
    EXPECT_EQ(pango_layout_get_line_count(single.PreparedLayout()), 1);
    EXPECT_LE(single.MeasureExtents().logicalWidth, 300.0f);

    // Wrapped and ellipsized: as many lines as fit the height, the last one shortened.
    auto& box = Label(screen, text, 300, 100);
    // Wrapping stays on here, so the limit comes from the height of the box and not from a single
    // line.
    box.SetEllipsis(true);
    box.SetFontSize(40);
    screen.Frame();
    EXPECT_TRUE(pango_layout_is_ellipsized(box.PreparedLayout()));
    EXPECT_LE(box.MeasureExtents().logicalHeight, 100.0f);
}

TEST(TextLabel, FitterAndLayoutGroupSizeLabelsToTheirText) {
    DrawnScreen screen;
    // The column starts with height 0 and the fitter supplies the real one from its children. With
    // forceExpandHeight off, the labels keep the height their text needs.
    auto& column = Build(screen.root).Add<VerticalLayoutGroup>("Column", {0, 0, 400, 0});
    column.Layout().fitter.verticalFit = FitMode::PreferredSize;
    column.forceExpandHeight = false;
    column.spacing = 10;
    auto& shortLabel = column.AddChild<TextLabel>("Short");
    shortLabel.SetText("Early");
    auto& longLabel = column.AddChild<TextLabel>("Long");
    longLabel.SetText("A long note that needs several lines in a column four hundred units wide");
    auto& hugging = Build(screen.root).Add<TextLabel>("Hugging", {500, 0, 0, 0});
    hugging.SetText("Payday");
    // Without wrapping the preferred width is that of the whole line, so a box that starts at 0 x
    // 0 can grow to fit the word.
    hugging.SetWrap(false);
    hugging.Layout().fitter = {FitMode::PreferredSize, FitMode::PreferredSize};
    screen.Frame();

    float shortHeight = shortLabel.Layout().screenRect.height;
    float longHeight = longLabel.Layout().screenRect.height;
    EXPECT_GT(shortHeight, 40.0f);
    EXPECT_GT(longHeight, 2.5f * shortHeight) << "wrapped at the column's width";
    // The column starts at y = 0, so the second label begins after the first one's height and the
    // spacing of 10. Two children have one gap between them, hence the single 10 in the total
    // height below.
    EXPECT_FLOAT_EQ(longLabel.Layout().screenRect.y, shortHeight + 10);
    EXPECT_FLOAT_EQ(column.Layout().screenRect.height, shortHeight + 10 + longHeight);
    EXPECT_EQ(longLabel.Layout().screenRect.width, 400.0f);

    TextLabel::Extents extents = hugging.MeasureExtents();
    EXPECT_NEAR(hugging.Layout().screenRect.width, extents.logicalWidth, 0.01f);
    EXPECT_NEAR(hugging.Layout().screenRect.height, extents.logicalHeight, 0.01f);
}

TEST(TextLabel, LayoutIsRebuiltOnlyWhenTextOrFontChanges) {
    DrawnScreen screen;
    auto& label = Label(screen, "Morning");
    screen.Frame();
    // Ten further frames with nothing changed must not build the layout again.
    Talvorn::Testing::TickFrames(screen.runtime, 10);
    EXPECT_EQ(label.LayoutBuilds(), 1u);
    // Taken after the idle frames, so that the check below counts just the frame caused by the
    // wider box.
    std::uint64_t drawn = screen.renderer.FramesDrawn();

    label.SetText("Morning");          // the same text
    label.Layout().offsetMax.x += 200; // a wider box re-wraps the kept layout
    screen.Frame();
    EXPECT_EQ(label.LayoutBuilds(), 1u);
    EXPECT_EQ(screen.renderer.FramesDrawn(), drawn + 1);

    label.SetText("Evening");
    label.SetBold(true);
    screen.Frame();
    // Two changes before one frame cost one build, from 1 to 2: the setters mark the layout as
    // outdated and the build waits until the layout is needed.
    EXPECT_EQ(label.LayoutBuilds(), 2u);
    TextContext::Instance().SetLanguage("ja");
    screen.Frame();
    // Nothing on the label itself was changed; the new shared language alone must make its layout
    // outdated.
    EXPECT_EQ(label.LayoutBuilds(), 3u) << "a new UI language rebuilds";
    TextContext::Instance().SetLanguage("en");
}

TEST(TextLabel, AlignmentPlacesTheInkInTheRectangle) {
    using H = TextLabel::HorizontalAlignment;
    using V = TextLabel::VerticalAlignment;
    struct Case {
        H horizontal;
        V vertical;
        bool wrap;
        // Ranges for the leftmost and topmost ink pixel. Centred, 100 + (600 - 140) / 2 = 330 lies
        // in 300 to 360; right-aligned, 700 - 140 = 560 lies in 540 to 600; in the middle, 100 +
        // (300 - 45) / 2 = 227 lies in 210 to 250.
        int minLeft, maxLeft, minTop, maxTop;
    };
    // A 600 x 300 box at (100, 100); "Shift" at 60 units is about 140 wide and 45 high in ink.
    const Case cases[] = {
        {H::Left, V::Top, false, 100, 110, 100, 130},     {H::Center, V::Middle, false, 300, 360, 210, 250},
        {H::Right, V::Bottom, false, 540, 600, 330, 380}, {H::Left, V::Top, true, 100, 110, 100, 130},
        {H::Center, V::Top, true, 300, 360, 100, 130},    {H::Right, V::Top, true, 540, 600, 100, 130},
    };
    for (const Case& c : cases) {
        DrawnScreen screen;
        auto& label = Build(screen.root).Add<TextLabel>("Label", {100, 100, 600, 300});
        label.SetText("Shift");
        label.SetFontSize(60);
        label.SetColor(Color::Black());
        label.SetAlignment(c.horizontal);
        label.SetVerticalAlignment(c.vertical);
        // Each horizontal alignment is tried with and without wrapping, and text shorter than the
        // box must land in the same range either way.
        label.SetWrap(c.wrap);
        CapturedImage frame = screen.Frame();
        // Starting from the far edges makes a picture without ink fail: left would stay at 1080,
        // above every maxLeft.
        int left = frame.Width();
        int top = frame.Height();
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                // Black text on a white background: a red channel below 128 means the pixel is at
                // least half covered, so faint antialiased edges do not count.
                if (frame.PixelAt(x, y).r < 128) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        }
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.horizontal) << "/"
                                        << static_cast<int>(c.vertical) << " wrap " << c.wrap);
        EXPECT_GE(left, c.minLeft);
        EXPECT_LE(left, c.maxLeft);
        EXPECT_GE(top, c.minTop);
        EXPECT_LE(top, c.maxTop);
    }
}

TEST(RichText, TranslatesTheSubsetAndEscapesEverythingElse) {
    struct Case {
        const char* text;
        const char* markup;
    };
    // Bold and hexadecimal colour tags are translated; other markup is escaped and shown as text.
    // A closing tag counts only if it matches the innermost open one. In the crossed case "</b>"
    // meets an open colour and is escaped, "</color>" then closes the colour, and the bold still
    // open is closed at the end.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>Bold</b> day", "<b>Bold</b> day"},
        {"<color=#E0393E>Sun</color>", "<span foreground=\"#E0393E\">Sun</span>"},
        {"<color=#E0393E80>faint</color>", "<span foreground=\"#E0393E80\">faint</span>"},
        {"<b><color=#2563EB>Sat</color></b>", "<b><span foreground=\"#2563EB\">Sat</span></b>"},
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"<i>not ours</i>", "&lt;i&gt;not ours&lt;/i&gt;"},
        {"<color=red>named</color>", "&lt;color=red&gt;named&lt;/color&gt;"},
        {"stray </b> close", "stray &lt;/b&gt; close"},
        {"<b>left open", "<b>left open</b>"},
        {"<b><color=#000000>crossed</b></color>",
         "<b><span foreground=\"#000000\">crossed&lt;/b&gt;</span></b>"},
        {"quote \" and '", "quote &quot; and &apos;"},
        {"<span foreground='red'>x</span>", "&lt;span foreground=&apos;red&apos;&gt;x&lt;/span&gt;"},
    };
    for (const Case& c : cases) {
        std::string markup = RichText::ToPangoMarkup(c.text);
        EXPECT_EQ(markup, c.markup) << c.text;
        // With no output arguments this only asks whether Pango accepts the markup. -1 means the
        // text ends at its null character, and 0 means no accelerator marker.
        EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) << c.text;
    }
}

TEST(RichText, LabelsShowColourAndBoldOnlyWhenEnabled) {
    auto render = [](bool rich) {
        DrawnScreen screen;
        auto& label = Build(screen.root).Add<TextLabel>("Label", {0, 0, 1080, 200});
        label.SetText("<color=#FF0000>MMMM</color>");
        label.SetFontSize(80);
        // The label's own colour is black, so red pixels can come only from the tag.
        label.SetColor(Color::Black());
        label.SetRichText(rich);
        CapturedImage frame = screen.Frame();
        int red = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 1080; ++x) {
                red += IsColor(frame.PixelAt(x, y), 255, 0, 0, 10) ? 1 : 0;
            }
        }
        // Both numbers are returned by value, because the screen ends with this call.
        return std::pair{red, label.MeasureExtents().logicalWidth};
    };
    auto [redPixels, richWidth] = render(true);
    auto [plainRed, plainWidth] = render(false);
    EXPECT_GT(redPixels, 500);
    EXPECT_EQ(plainRed, 0);
    EXPECT_GT(plainWidth, richWidth) << "plain text shows the tags";

    DrawnScreen screen;
    auto& regular = Build(screen.root).Add<TextLabel>("Regular", {0, 0, 1080, 100});
    regular.SetText("Overtime");
    // Rich text is on for both labels, so the difference in width comes from the bold glyphs and
    // not from visible tags.
    regular.SetRichText(true);
    auto& bold = Build(screen.root).Add<TextLabel>("Bold", {0, 100, 1080, 100});
    bold.SetText("<b>Overtime</b>");
    bold.SetRichText(true);
    screen.Frame();
    EXPECT_GT(bold.MeasureExtents().logicalWidth, regular.MeasureExtents().logicalWidth);
}

TEST(TextLabel, TextFollowsTheScaleOfItsAncestors) {
    DrawnScreen screen;
    auto& plain = Build(screen.root).Add<TextLabel>("Plain", {0, 0, 600, 100});
    auto& parent = Build(screen.root).Add<ScreenObject>("Parent", {0, 200, 600, 100});
    parent.Layout().scale = {0.5f, 0.5f};
    auto& scaled = Build(parent).Add<TextLabel>("Scaled", {0, 0, 600, 100});
    for (TextLabel* label : {&plain, &scaled}) {
        label->SetText("Overtime");
        label->SetWrap(false);
    }
    screen.Frame();
    // The same layout, drawn at half size from the parent's top-left pivot: its ink is half as wide.
    float inkWidth = plain.MeasureExtents().inkWidth;
    ASSERT_GT(inkWidth, 100.0f);
    EXPECT_EQ(scaled.LayoutBuilds(), 1u);
    // Extents are in the label's own units, before any scale. screenRect does include the
    // ancestors' scale: 600 * 0.5 = 300 wide, and y stays at 200 because the parent shrinks
    // towards its top-left corner.
    EXPECT_NEAR(scaled.MeasureExtents().inkWidth, inkWidth, 0.01f);
    EXPECT_NEAR(scaled.Layout().screenRect.y, 200.0f, 0.01f);
    EXPECT_NEAR(scaled.Layout().screenRect.width, 300.0f, 0.01f);
    // Reads the picture of the frame just run, without another tick.
    CapturedImage frame = screen.renderer.Capture();
    auto inkSpan = [&](int top, int bottom) {
        int left = frame.Width();
        // If no ink is found, the span becomes -1 - 1080 + 1 = -1080 and the check fails.
        int right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (frame.PixelAt(x, y).r < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Both ends are ink pixels, hence the + 1: columns 10 to 19 make a span of 10.
        return right - left + 1;
    };
    EXPECT_NEAR(inkSpan(0, 100), inkWidth, 3.0f);
    EXPECT_NEAR(inkSpan(200, 300), inkWidth / 2, 3.0f);
}
