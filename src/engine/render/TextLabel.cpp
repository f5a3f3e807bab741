/*
 * Turns a label's text and style into a cached Pango layout, measures it for the layout system and
 * paints it with cairo. Setters that affect shaping mark the layout stale, and EnsureLayout
 * rebuilds it on the next use, also when the shared TextContext has moved to a new generation.
 * ApplyBox then fits the layout to the rectangle, and Place works out its origin and ink area.
 * PrepareBounds and Draw share that path, so the reported bounds match what is painted.
 */
#include "engine/render/TextLabel.h"

#include "engine/render/RichText.h"
#include "engine/render/TextContext.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace Talvorn::Engine {

namespace {

// Pango counts in 1/PANGO_SCALE (1/1024) of a unit, so 2.5 units become 2560.
int ToPango(float units) {
    return static_cast<int>(std::lround(units * PANGO_SCALE));
}
float FromPango(int value) {
    return static_cast<float>(value) / PANGO_SCALE;
}

} // namespace

// Plain black until a theme says otherwise: the engine knows no design colours.
TextLabel::TextLabel() {
    SetColor(Color::Black());
}

TextLabel::~TextLabel() {
    if (m_Layout != nullptr) {
        g_object_unref(m_Layout);
    }
}

void TextLabel::Invalidate() {
    m_Stale = true;
    MarkChanged();
}

void TextLabel::SetText(std::string_view text) {
    if (text != m_Text) {
        m_Text = std::string(text);
        Invalidate();
    }
}

void TextLabel::SetFontSize(float units) {
    // Clamped before the comparison, so setting 0.2 and then 0.5 stores 1 once and the second call
    // changes nothing.
    units = std::max(1.0f, units);
    if (units != m_FontSize) {
        m_FontSize = units;
        Invalidate();
    }
}

void TextLabel::SetBold(bool bold) {
    if (bold != m_Bold) {
        m_Bold = bold;
        Invalidate();
    }
}

void TextLabel::SetAlignment(HorizontalAlignment alignment) {
    if (alignment != m_Alignment) {
        m_Alignment = alignment;
        Invalidate();
    }
}

void TextLabel::SetVerticalAlignment(VerticalAlignment alignment) {
    if (alignment != m_VerticalAlignment) {
        m_VerticalAlignment = alignment;
        // Vertical alignment is read only in Place, so the layout itself stays valid and needs no
        // rebuild.
        MarkChanged();
    }
}

void TextLabel::SetWrap(bool wrap) {
    if (wrap != m_Wrap) {
        m_Wrap = wrap;
        Invalidate();
    }
}

void TextLabel::SetEllipsis(bool ellipsis) {
    if (ellipsis != m_Ellipsis) {
        m_Ellipsis = ellipsis;
        Invalidate();
    }
}

void TextLabel::SetLineSpacing(float factor) {
    factor = std::max(0.0f, factor);
    if (factor != m_LineSpacing) {
        m_LineSpacing = factor;
        Invalidate();
    }
}

void TextLabel::SetRichText(bool enabled) {
    if (enabled != m_RichText) {
        m_RichText = enabled;
        Invalidate();
    }
}

void TextLabel::SetLanguage(std::string_view code) {
    if (code != m_Language) {
        m_Language = std::string(code);
        Invalidate();
    }
}

void TextLabel::SetPixelExact(bool exact) {
    if (exact != m_PixelExact) {
        m_PixelExact = exact;
        // A layout belongs to one context: the other context's fonts need a new one.
        if (m_Layout != nullptr) {
            g_object_unref(m_Layout);
            m_Layout = nullptr;
        }
        Invalidate();
    }
}

// Rebuilds the layout when there is none, when a setter marked it stale, or when the shared
// language or font changed. It leaves the width and height unlimited, so ApplyBox must follow
// before the lines are used.
void TextLabel::EnsureLayout() {
    TextContext& text = TextContext::Instance();
    if (m_Layout != nullptr && !m_Stale && m_Generation == text.Generation()) {
        return;
    }
    if (m_Layout == nullptr) {
        m_Layout = pango_layout_new(m_PixelExact ? text.PixelExactContext() : text.Context());
    } else {
        // A kept layout caches results from its context, so Pango has to be told that the
        // context's language may have changed.
        pango_layout_context_changed(m_Layout);
    }

    PangoFontDescription* font = pango_font_description_from_string(text.FamilyFor(m_Language).c_str());
    // An absolute size is not scaled by the font map's resolution, so a font size of 40 means 40
    // layout units.
    pango_font_description_set_absolute_size(font, m_FontSize * PANGO_SCALE);
    pango_font_description_set_weight(font, m_Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(m_Layout, font);
    pango_font_description_free(font);

    if (m_RichText) {
        std::string markup = RichText::ToPangoMarkup(m_Text);
        pango_layout_set_markup(m_Layout, markup.c_str(), static_cast<int>(markup.size()));
    } else {
        // Plain text must drop the attributes that earlier markup or a label language left on the
        // layout.
        pango_layout_set_attributes(m_Layout, nullptr);
        pango_layout_set_text(m_Layout, m_Text.c_str(), static_cast<int>(m_Text.size()));
    }
    // The label's language is added as an attribute over the whole text, on a copy of the list
    // because the layout owns the existing one. The list takes over the new attribute, so only the
    // list is released here.
    if (!m_Language.empty()) {
        PangoAttrList* existing = pango_layout_get_attributes(m_Layout);
        PangoAttrList* attributes =
            existing != nullptr ? pango_attr_list_copy(existing) : pango_attr_list_new();
        pango_attr_list_insert_before(attributes,
                                      pango_attr_language_new(TextContext::ToPangoLanguage(m_Language)));
        pango_layout_set_attributes(m_Layout, attributes);
        pango_attr_list_unref(attributes);
    }

    PangoAlignment alignment = m_Alignment == HorizontalAlignment::Left     ? PANGO_ALIGN_LEFT
                               : m_Alignment == HorizontalAlignment::Center ? PANGO_ALIGN_CENTER
                                                                            : PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(m_Layout, alignment);
    pango_layout_set_wrap(m_Layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(m_Layout, m_Ellipsis ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    // Zero selects Pango's default spacing, which is what a factor of 1 stands for.
    pango_layout_set_line_spacing(m_Layout, m_LineSpacing == 1.0f ? 0.0f : m_LineSpacing);

    // Measured without a width limit to get the widest line before wrapping. Recording -1 as
    // applied matches the layout's real state, so ApplyBox sets the box again after a rebuild.
    pango_layout_set_width(m_Layout, -1);
    pango_layout_set_height(m_Layout, -1);
    m_AppliedWidth = -1;
    m_AppliedHeight = -1;
    PangoRectangle logical;
    pango_layout_get_extents(m_Layout, nullptr, &logical);
    m_UnwrappedWidth = FromPango(logical.width);

    m_Stale = false;
    m_Generation = text.Generation();
    ++m_LayoutBuilds;
}

float TextLabel::WidthConstraint() const {
    return Layout().rect.size.x;
}

// A width of 100 units becomes 102400 when wrapping or ellipsis is on; otherwise -1 leaves the
// lines unlimited. The height counts only with both on. With ellipsis alone it stays -1, which
// Pango reads as one line per paragraph. Negative sizes are clamped to 0 because a negative value
// has that special meaning.
void TextLabel::ApplyBox(float width, float height) {
    int pangoWidth = (m_Wrap || m_Ellipsis) ? std::max(0, ToPango(width)) : -1;
    int pangoHeight = (m_Wrap && m_Ellipsis) ? std::max(0, ToPango(height)) : -1;
    if (pangoWidth != m_AppliedWidth) {
        pango_layout_set_width(m_Layout, pangoWidth);
        m_AppliedWidth = pangoWidth;
    }
    if (pangoHeight != m_AppliedHeight) {
        pango_layout_set_height(m_Layout, pangoHeight);
        m_AppliedHeight = pangoHeight;
    }
}

// The horizontal pass needs only the unwrapped width from EnsureLayout. The vertical pass wraps at
// the rectangle's current width, so that width must be settled first or the height belongs to the
// wrong line breaks.
void TextLabel::CalculateLayoutInput(int axis) {
    EnsureLayout();
    if (axis == kVertical) {
        ApplyBox(WidthConstraint(), Layout().rect.size.y);
        PangoRectangle logical;
        pango_layout_get_extents(m_Layout, nullptr, &logical);
        m_PreferredHeight = FromPango(logical.height);
    }
}

float TextLabel::MinSize(int axis) const {
    static_cast<void>(axis);
    return 0.0f;
}

// Returns the values stored by CalculateLayoutInput, which has to run for the axis beforehand.
float TextLabel::PreferredSize(int axis) const {
    return axis == kHorizontal ? m_UnwrappedWidth : m_PreferredHeight;
}

PangoLayout* TextLabel::PreparedLayout() {
    EnsureLayout();
    ApplyBox(Layout().rect.size.x, Layout().rect.size.y);
    return m_Layout;
}

TextLabel::Extents TextLabel::MeasureExtents() {
    PangoLayout* layout = PreparedLayout();
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
    return {FromPango(ink.width), FromPango(ink.height), FromPango(logical.width), FromPango(logical.height)};
}

ScreenRect TextLabel::VisualBounds() const {
    return Layout().screenRect.United(m_InkBounds);
}

// Expects a layout that has been through ApplyBox, as m_AppliedWidth decides who aligns it. With a
// width set, Pango aligns the lines and x stays 0.
TextLabel::Placement TextLabel::Place(PangoLayout* pango) const {
    const LayoutRect& layout = Layout();
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(pango, &ink, &logical);
    float x = 0.0f;
    if (m_AppliedWidth < 0) {
        // Unlimited width: Pango cannot align, so place the single run ourselves.
        float align = m_Alignment == HorizontalAlignment::Left     ? 0.0f
                      : m_Alignment == HorizontalAlignment::Center ? 0.5f
                                                                   : 1.0f;
        // For a 200-unit rectangle and centred text 80 wide starting at 0, x is (200 - 80) * 0.5 =
        // 60.
        x = (layout.rect.size.x - FromPango(logical.width)) * align - FromPango(logical.x);
    }
    float verticalAlign = m_VerticalAlignment == VerticalAlignment::Top      ? 0.0f
                          : m_VerticalAlignment == VerticalAlignment::Middle ? 0.5f
                                                                             : 1.0f;
    // Text taller than the rectangle gives a negative y: 60 units centred in 40 start at -10 and
    // spill equally above and below.
    float y = (layout.rect.size.y - FromPango(logical.height)) * verticalAlign;
    const ScreenRect& rect = layout.screenRect;
    Vector2 scale = layout.screenScale;
    // Offsets are in layout units and rect.x is on the canvas, so only the offsets are scaled: 10
    // + (60 + 1) * 2 = 132.
    ScreenRect inkRect{rect.x + (x + FromPango(ink.x)) * scale.x, rect.y + (y + FromPango(ink.y)) * scale.y,
                       FromPango(ink.width) * scale.x, FromPango(ink.height) * scale.y};
    if (m_PixelExact) {
        // Drawing snaps the origin by up to half a pixel either way.
        inkRect = {inkRect.x - 1.0f, inkRect.y - 1.0f, inkRect.width + 2.0f, inkRect.height + 2.0f};
    }
    return {x, y, inkRect};
}

ScreenRect TextLabel::PrepareBounds() {
    const LayoutRect& layout = Layout();
    std::uint64_t generation = TextContext::Instance().Generation();
    // The ink is reused only if revision, text generation, screen rectangle and scale all match
    // the last calculation; otherwise it is placed again.
    if (m_BoundsRevision == Revision() && m_BoundsGeneration == generation &&
        m_BoundsRect == layout.screenRect && m_BoundsScale == layout.screenScale) {
        return VisualBounds();
    }
    m_BoundsRevision = Revision();
    m_BoundsGeneration = generation;
    m_BoundsRect = layout.screenRect;
    m_BoundsScale = layout.screenScale;
    if (m_Text.empty() || GetColor().a <= 0.0f) {
        m_InkBounds = {};
    } else {
        m_InkBounds = Place(PreparedLayout()).ink;
    }
    return VisualBounds();
}

void TextLabel::Draw(DrawContext& context) {
    if (m_Text.empty() || GetColor().a <= 0.0f) {
        m_InkBounds = {};
        return;
    }
    const LayoutRect& layout = Layout();
    const ScreenRect& rect = layout.screenRect;
    Vector2 scale = layout.screenScale;
    if (scale.x == 0.0f || scale.y == 0.0f) {
        m_InkBounds = {};
        return; // a degenerate matrix would put the whole context in an error state
    }
    PangoLayout* pango = PreparedLayout();
    Placement placement = Place(pango);
    m_InkBounds = placement.ink;

    cairo_t* cairo = context.cairo;
    cairo_save(cairo);
    if (m_PixelExact) {
        // The origin on a whole device pixel, so the hinted outlines land on the grid they were
        // hinted for.
        double x = rect.x + placement.x * scale.x;
        // The scale is applied by hand because cairo's own scaling is set only after the origin is
        // snapped.
        double y = rect.y + placement.y * scale.y;
        // Rounding has to happen in device space, where the surrounding transform is included. A
        // device position of 12.4 becomes 12 and is then mapped back to user space.
        cairo_user_to_device(cairo, &x, &y);
        x = std::round(x);
        y = std::round(y);
        cairo_device_to_user(cairo, &x, &y);
        cairo_translate(cairo, x, y);
        cairo_scale(cairo, scale.x, scale.y);
        cairo_move_to(cairo, 0.0, 0.0);
    } else {
        cairo_translate(cairo, rect.x, rect.y);
        cairo_scale(cairo, scale.x, scale.y);
        // The move comes after the scale, so the placement is given in layout units and lands at
        // rect.x + placement.x * scale.x.
        cairo_move_to(cairo, placement.x, placement.y);
    }
    context.SetSource(GetColor());
    pango_cairo_show_layout(cairo, pango);
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
