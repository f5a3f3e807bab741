#pragma once

#include "engine/layout/ILayoutElement.h"
#include "engine/render/VisualNode.h"

#include <cstdint>
#include <pango/pango.h>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// Text on Pango, laid out in reference units: font size in units, the node's colour, alignment,
// word wrapping within the rectangle's width, an ellipsis where the text does not fit, line spacing,
// and the rich-text subset of RichText when enabled.
//
// The Pango layout is kept between frames and rebuilt only when the text, font, language or size
// changes. As a layout element it asks for its unwrapped text width and, at its current width, the
// height of its (wrapped) lines; a content-size fitter makes the label hug its text.
class TextLabel : public VisualNode, public ILayoutElement {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    TextLabel();
    ~TextLabel() override;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float units);
    bool Bold() const { return m_Bold; }
    void SetBold(bool bold);
    HorizontalAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(HorizontalAlignment alignment);
    VerticalAlignment GetVerticalAlignment() const { return m_VerticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment alignment);
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap);
    bool Ellipsis() const { return m_Ellipsis; }
    // Shortens text that does not fit the rectangle with "…" at the end.
    void SetEllipsis(bool ellipsis);
    float LineSpacing() const { return m_LineSpacing; }
    // A multiple of the font's normal line height (1 = normal).
    void SetLineSpacing(float factor);
    bool RichTextEnabled() const { return m_RichText; }
    void SetRichText(bool enabled);
    // A language for this label alone (a language list shows each name in its own script); empty
    // follows the UI language.
    const std::string& Language() const { return m_Language; }
    void SetLanguage(std::string_view code);
    // Pixel-exact drawing: outlines hinted to the pixel grid and the text's origin on a whole pixel,
    // for small text that must read sharp; off, text is drawn smooth and placed to the fraction (what
    // keeps slow movements fluid). The layout measures the same either way.
    bool PixelExact() const { return m_PixelExact; }
    void SetPixelExact(bool exact);

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override {
        static_cast<void>(axis);
        return 0.0f;
    }

    // The layout at the label's current width (for measuring and tests); owned by the label.
    PangoLayout* PreparedLayout();
    // Ink and logical extents of the prepared layout, in reference units relative to the layout's
    // origin.
    struct Extents {
        float inkWidth = 0.0f;
        float inkHeight = 0.0f;
        float logicalWidth = 0.0f;
        float logicalHeight = 0.0f;
    };
    Extents MeasureExtents();
    // How many times the layout was rebuilt from its text (for checking the cache).
    std::uint64_t LayoutBuilds() const { return m_LayoutBuilds; }

    ScreenRect VisualBounds() const override;
    ScreenRect PrepareBounds() override;
    void Draw(DrawContext& context) override;

private:
    void Invalidate();
    void EnsureLayout();
    // Applies the width (and, with ellipsis, the height) the text is laid out in.
    void ApplyBox(float width, float height);
    float WidthConstraint() const;
    // Where the prepared layout's origin goes inside the rectangle, and its ink on the canvas.
    struct Placement {
        float x;
        float y;
        ScreenRect ink;
    };
    Placement Place(PangoLayout* layout) const;

    std::string m_Text;
    float m_FontSize = 40.0f;
    bool m_Bold = false;
    HorizontalAlignment m_Alignment = HorizontalAlignment::Left;
    VerticalAlignment m_VerticalAlignment = VerticalAlignment::Top;
    bool m_Wrap = true;
    bool m_Ellipsis = false;
    float m_LineSpacing = 1.0f;
    bool m_RichText = false;
    std::string m_Language;
    bool m_PixelExact = false;

    PangoLayout* m_Layout = nullptr;
    bool m_Stale = true;
    std::uint64_t m_Generation = 0;
    std::uint64_t m_LayoutBuilds = 0;
    int m_AppliedWidth = -2; // Pango units; -1 means unlimited
    int m_AppliedHeight = -2;
    float m_UnwrappedWidth = 0.0f;
    float m_PreferredHeight = 0.0f;
    ScreenRect m_InkBounds{}; // canvas units, of the last draw or PrepareBounds
    // What m_InkBounds was worked out for, so that an unchanged label costs nothing per frame.
    std::uint64_t m_BoundsRevision = 0;
    std::uint64_t m_BoundsGeneration = 0;
    ScreenRect m_BoundsRect{};
    Vector2 m_BoundsScale{};
};

} // namespace Talvorn::Engine
