#pragma once

#include "engine/ObjectId.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/layout/ScreenRect.h"
#include "engine/render/CapturedImage.h"
#include "engine/render/Color.h"
#include "engine/render/DrawContext.h"

#include <cairo.h>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Talvorn::Engine {

class ScreenObject;
class VisualNode;

// Draws trees of visual nodes onto one image surface, 1080 reference units wide, in a single
// traversal per frame. A frame in which no drawn node changed (same nodes in the same order, same
// revisions and rectangles) draws nothing and keeps the last picture. When the same nodes are drawn
// and only some of them changed, only the area they covered before and cover now is redrawn (nodes
// outside it are skipped); a change of structure, of a group's opacity or a mask, or of a large part of
// the screen redraws everything. A node that paints the whole canvas opaquely (see
// VisualNode::CoversCanvasOpaquely) hides everything drawn before it: that is not drawn at all. A frame
// with nothing to draw is offered to the nodes to get ready for later ones (VisualNode::UseIdleFrame).
class Renderer {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr double kCurveTolerance = 0.25; // device pixels

    Renderer(int pixelWidth, int pixelHeight);
    // Draws the runtime's scenes in its Draw phase for as long as this object lives.
    Renderer(Runtime& runtime, int pixelWidth, int pixelHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int PixelWidth() const { return m_PixelWidth; }
    int PixelHeight() const { return m_PixelHeight; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    // The canvas in reference units: 1080 wide, as high as the target's proportions make it.
    Vector2 CanvasSize() const {
        return {kReferenceWidth, static_cast<float>(m_PixelHeight) / m_PixelsPerUnit};
    }

    const Color& Background() const { return m_Background; }
    void SetBackground(const Color& color);

    // Draws the roots (in order, later on top) if anything changed; true when it drew.
    bool Render(std::span<ScreenObject* const> roots);
    // Draws every root of the loaded scenes, then of the persistent scene.
    bool RenderScenes(Runtime& runtime);
    // Makes the next Render draw even if nothing changed.
    void Invalidate() { m_Valid = false; }
    std::uint64_t FramesDrawn() const { return m_FramesDrawn; }
    // Frames of those that redrew only the changed area, and that area (canvas units) of the last one.
    std::uint64_t PartialFramesDrawn() const { return m_PartialFrames; }
    const ScreenRect& LastDamage() const { return m_LastDamage; }

    cairo_surface_t* Surface() const { return m_Surface; }
    // The last drawn frame.
    CapturedImage Capture() const;
    // A fresh picture of one subtree alone at this renderer's size (the frame is not touched).
    CapturedImage Capture(ScreenObject& root) const;

    // A picture of a subtree alone at any size, without a renderer at hand (a shared schedule image).
    static CapturedImage CaptureTree(ScreenObject& root, int pixelWidth, int pixelHeight,
                                     const Color& background = Color::White());

    // Draws a subtree with a context whose user space is the canvas in reference units.
    static void DrawTree(ScreenObject& object, DrawContext& context);

private:
    struct Record {
        ObjectId id;
        std::uint64_t revision;
        ScreenRect rect;
        ScreenRect bounds; // what it paints
        bool affectsSubtree;
        bool passedThrough;         // no clip or group above it
        VisualNode* node;           // for the frame being drawn only
        std::size_t subtreeEnd = 0; // the index after its last descendant's record
        bool SameAs(const Record& other) const {
            return id == other.id && revision == other.revision && rect == other.rect;
        }
    };
    static void Collect(ScreenObject& object, std::vector<Record>& records, bool passedThrough);
    // The area to redraw when only some nodes changed; nullopt when everything must be drawn.
    std::optional<ScreenRect> ChangedArea() const;
    struct Cover {
        const ScreenObject* node = nullptr; // the last node that paints the whole canvas opaquely
        // What changed before it, to redraw on the target before it draws, when it was told that the
        // target holds what lies before it.
        std::optional<ScreenRect> behindChanges;
    };
    Cover FindCover() const;
    void Paint(cairo_t* cairo, std::span<ScreenObject* const> roots, const ScreenRect* area,
               const Cover& cover) const;
    // Clips to whole device pixels around the area (one more for anti-aliased edges) and culls there.
    void ClipTo(cairo_t* cairo, const ScreenRect& area, DrawContext& context) const;

    int m_PixelWidth;
    int m_PixelHeight;
    float m_PixelsPerUnit;
    Color m_Background = Color::White();
    cairo_surface_t* m_Surface = nullptr;
    cairo_t* m_Cairo = nullptr;
    bool m_Valid = false;
    bool m_IdleSettled = false; // no node wanted an idle frame since the last frame drawn
    std::uint64_t m_FramesDrawn = 0;
    std::uint64_t m_PartialFrames = 0;
    ScreenRect m_LastDamage{};
    std::vector<Record> m_Drawn;
    std::vector<Record> m_Current;
    std::vector<ScreenObject*> m_Roots;

    Runtime* m_Runtime = nullptr;
    Runtime::PhaseCallbackId m_Callback = 0;
};

} // namespace Talvorn::Engine
