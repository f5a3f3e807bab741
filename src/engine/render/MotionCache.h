#pragma once

#include "engine/render/VisualNode.h"

#include <cairo.h>
#include <cstdint>

namespace Talvorn::Engine {

// A subtree that, while it moves, is drawn from a picture of itself. In a frame in which the node's
// position changed and its size and scale did not, what shows of the subtree is drawn into a picture
// of the node's rectangle, which then follows the node, put down on whole pixels, for as long as
// nothing inside changes; a part that comes into view is added to the picture then. A sliding page
// thus costs a copy and the strip it uncovers, not its text and shapes again. While something inside
// changes from one frame to the next (a fade), the subtree is drawn as usual until it holds still.
//
// Come to rest, the node goes on being drawn from its picture while that is up to date and the node
// lies at the fraction of a pixel the picture was drawn for, where it last rested (the picture is then
// exactly what drawing the subtree there gives), and whenever it was
// last found out of view; else the children are drawn as usual, so that a small change inside redraws
// only its own area. A frame with nothing to draw is used to bring the picture of a node at rest up to
// date, so that its next move starts from a finished picture. What the children paint outside the
// node's rectangle shows only when they are drawn as usual.
class MotionCache : public VisualNode {
public:
    MotionCache() { SetRaycastTarget(false); }
    ~MotionCache() override;
    MotionCache(const MotionCache&) = delete;
    MotionCache& operator=(const MotionCache&) = delete;

    // True when the frame last drawn took the subtree from the picture.
    bool FromPicture() const { return m_FromPicture; }
    // How many times a picture was begun afresh (the subtree changed, or it first moved), and how many
    // times a part of the subtree was drawn into it (for checking the cache).
    std::uint64_t PicturesBegun() const { return m_PicturesBegun; }
    std::uint64_t PictureDraws() const { return m_PictureDraws; }

    ScreenRect VisualBounds() const override;
    ScreenRect PrepareBounds() override;
    bool DrawsChildrenItself() const override { return m_FromPicture; }
    bool UseIdleFrame(float pixelsPerUnit) override;
    void Draw(DrawContext& context) override;

    // A rectangle of the picture's pixels, [x0, x1) x [y0, y1).
    struct PixelArea {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
        bool Contains(const PixelArea& other) const {
            return other.IsEmpty() || (x0 <= other.x0 && y0 <= other.y0 && other.x1 <= x1 && other.y1 <= y1);
        }
        // The smallest area holding both.
        PixelArea United(const PixelArea& other) const;
        // What of this area lies outside `part` (which it holds), as one area: a strip when `part`
        // spans it one way, all of it otherwise.
        PixelArea Outside(const PixelArea& part) const;
    };

private:
    // What the picture depends on: every node below with its revision, place, size and scale, and
    // the node's own size and scale.
    std::uint64_t SubtreeSignature() const;
    // The same with the scale the picture is drawn at.
    std::uint64_t PictureSignature(const cairo_matrix_t& matrix) const;
    // True when the node's corner, drawn with the last picture's transformation, lies at the fraction
    // of a pixel the picture was drawn for.
    bool OnPicturePixels(const ScreenRect& rect) const;
    void DrawChildren(DrawContext& context);
    // A picture of the given size, kept or made; false when none can be had.
    bool EnsurePicture(int width, int height);
    // Draws the subtree into one area of the picture, `matrix` taking canvas units to its pixels.
    void DrawIntoPicture(const PixelArea& area, const cairo_matrix_t& matrix, float pixelsPerUnit);

    bool m_FromPicture = false;
    bool m_Seen = false;
    std::uint64_t m_PreparedFrame = 0;
    ScreenRect m_LastRect{};
    Vector2 m_LastScale{};
    bool m_LastOutOfView = false;
    ScreenRect m_RestRect{}; // where the node last stood still
    bool m_HasRest = false;
    float m_MarginUnits = 2.0f; // two device pixels, for the picture's edge and anti-aliasing

    cairo_surface_t* m_Picture = nullptr;
    std::uint64_t m_PictureSignature = 0;
    std::uint64_t m_LastSignature = 0; // of the subtree when last drawn moving
    bool m_HasLastSignature = false;
    cairo_matrix_t m_PictureMatrix{}; // the target's transformation when the picture was last drawn
    PixelArea m_Drawn{};              // the part of the picture that holds the subtree
    // The fraction of a device pixel at which the node's corner lies in the picture.
    double m_PhaseX = 0.0;
    double m_PhaseY = 0.0;
    std::uint64_t m_PicturesBegun = 0;
    std::uint64_t m_PictureDraws = 0;
};

} // namespace Talvorn::Engine
