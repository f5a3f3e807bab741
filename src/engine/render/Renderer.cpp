#include "engine/render/Renderer.h"

#include "engine/ScreenObject.h"
#include "engine/render/VisualNode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace Talvorn::Engine {

Renderer::Renderer(int pixelWidth, int pixelHeight)
    : m_PixelWidth(pixelWidth), m_PixelHeight(pixelHeight),
      m_PixelsPerUnit(static_cast<float>(pixelWidth) / kReferenceWidth) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        throw std::invalid_argument("a renderer needs a positive size");
    }
    m_Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    if (cairo_surface_status(m_Surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_Surface);
        throw std::runtime_error("cannot create a drawing surface of that size");
    }
    m_Cairo = cairo_create(m_Surface);
}

Renderer::Renderer(Runtime& runtime, int pixelWidth, int pixelHeight) : Renderer(pixelWidth, pixelHeight) {
    m_Runtime = &runtime;
    m_Callback = runtime.AddPhaseCallback(FramePhase::Draw, [this] { RenderScenes(*m_Runtime); });
}

Renderer::~Renderer() {
    if (m_Runtime != nullptr) {
        m_Runtime->RemovePhaseCallback(m_Callback);
    }
    cairo_destroy(m_Cairo);
    cairo_surface_destroy(m_Surface);
}

void Renderer::SetBackground(const Color& color) {
    if (!(color == m_Background)) {
        m_Background = color;
        m_Valid = false;
    }
}

void Renderer::Collect(ScreenObject& object, std::vector<Record>& records, bool passedThrough) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    std::optional<std::size_t> own;
    if (auto* visual = dynamic_cast<VisualNode*>(&object)) {
        own = records.size();
        records.push_back({object.Id(), visual->Revision(), object.Layout().screenRect,
                           visual->PrepareBounds(), visual->ChangesAffectSubtree(), passedThrough, visual});
        records.back().subtreeEnd = records.size();
        if (visual->HidesSubtree() || visual->DrawsChildrenItself()) {
            return;
        }
        passedThrough = passedThrough && visual->PassesChildrenThrough();
    }
    for (const auto& child : object.Children()) {
        Collect(*child, records, passedThrough);
    }
    if (own) {
        records[*own].subtreeEnd = records.size();
    }
}

namespace {

bool IsAncestorOf(const ScreenObject& ancestor, const ScreenObject& node) {
    for (const ScreenObject* parent = node.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

void Renderer::DrawTree(ScreenObject& object, DrawContext& context) {
    if (!object.ActiveSelf() || object.IsDestroyed() || context.stopped) {
        return;
    }
    if (&object == context.stopAt) {
        context.stopped = true;
        return;
    }
    // Before a cover, only the cover's ancestors are visited (to open and close their subtrees);
    // their own pictures, like everything else before the cover, would be painted over.
    bool covered = false;
    if (context.cover != nullptr) {
        if (&object == context.cover) {
            context.cover = nullptr;
        } else if (!IsAncestorOf(object, *context.cover)) {
            return;
        } else {
            covered = true;
        }
    }
    auto* visual = dynamic_cast<VisualNode*>(&object);
    if (visual == nullptr) {
        for (const auto& child : object.Children()) {
            DrawTree(*child, context);
        }
        return;
    }
    if (visual->HidesSubtree()) {
        return;
    }
    visual->BeginSubtree(context);
    if (!covered && (!context.culling || visual->VisualBounds().Intersects(context.damage))) {
        visual->Draw(context);
    }
    if (visual->DrawsChildrenItself()) {
        visual->EndSubtree(context);
        return;
    }
    visual->BeginChildren(context);
    for (const auto& child : object.Children()) {
        DrawTree(*child, context);
    }
    visual->EndSubtree(context);
}

void Renderer::ClipTo(cairo_t* cairo, const ScreenRect& area, DrawContext& context) const {
    double left = std::max(0.0, std::floor(area.x * m_PixelsPerUnit) - 1.0);
    double top = std::max(0.0, std::floor(area.y * m_PixelsPerUnit) - 1.0);
    double right = std::min<double>(m_PixelWidth, std::ceil(area.Right() * m_PixelsPerUnit) + 1.0);
    double bottom = std::min<double>(m_PixelHeight, std::ceil(area.Bottom() * m_PixelsPerUnit) + 1.0);
    cairo_rectangle(cairo, left, top, right - left, bottom - top);
    cairo_clip(cairo);
    context.culling = true;
    context.damage = {static_cast<float>(left / m_PixelsPerUnit), static_cast<float>(top / m_PixelsPerUnit),
                      static_cast<float>((right - left) / m_PixelsPerUnit),
                      static_cast<float>((bottom - top) / m_PixelsPerUnit)};
}

void Renderer::Paint(cairo_t* cairo, std::span<ScreenObject* const> roots, const ScreenRect* area,
                     const Cover& cover) const {
    auto paintBackground = [&] {
        cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cairo, m_Background.r, m_Background.g, m_Background.b, m_Background.a);
        cairo_paint(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
        cairo_scale(cairo, m_PixelsPerUnit, m_PixelsPerUnit);
        // Curves flattened to a quarter pixel: indistinguishable from the default tenth, and far fewer
        // segments to rasterise on a screen full of rounded shapes.
        cairo_set_tolerance(cairo, kCurveTolerance);
    };
    if (cover.node != nullptr && cover.behindChanges) {
        // The cover reads the target, which still shows the last frame: what changed before the cover
        // is brought up to date there first, the rest of it is as it was.
        cairo_save(cairo);
        DrawContext context{cairo, m_PixelsPerUnit};
        ClipTo(cairo, *cover.behindChanges, context);
        context.stopAt = cover.node;
        paintBackground();
        for (ScreenObject* root : roots) {
            if (root != nullptr) {
                DrawTree(*root, context);
            }
        }
        cairo_restore(cairo);
    }
    cairo_save(cairo);
    DrawContext context{cairo, m_PixelsPerUnit};
    context.cover = cover.node;
    if (area != nullptr) {
        ClipTo(cairo, *area, context);
    }
    if (cover.node == nullptr) {
        paintBackground();
    } else {
        cairo_scale(cairo, m_PixelsPerUnit, m_PixelsPerUnit);
        cairo_set_tolerance(cairo, kCurveTolerance);
    }
    for (ScreenObject* root : roots) {
        if (root != nullptr) {
            DrawTree(*root, context);
        }
    }
    cairo_restore(cairo);
}

Renderer::Cover Renderer::FindCover() const {
    CoverQuery query{m_PixelWidth, m_PixelHeight, m_PixelsPerUnit, m_FramesDrawn + 1, false, false};
    bool same = m_Valid;    // every record before i as in the last frame drawn
    bool sameIds = m_Valid; // the same nodes before i, changed in place only (what a partial redraw mends)
    ScreenRect changes{};   // where those before i changed
    Cover cover;
    for (std::size_t i = 0; i < m_Current.size(); ++i) {
        const Record& record = m_Current[i];
        if (record.passedThrough) {
            query.behindUnchanged = same;
            query.behindOnTarget = sameIds && i == m_Drawn.size();
            if (record.node->CoversCanvasOpaquely(query)) {
                cover.node = record.node;
                cover.behindChanges.reset();
                if (query.behindOnTarget && !changes.IsEmpty()) {
                    cover.behindChanges = changes;
                }
            }
        }
        const Record* before = i < m_Drawn.size() ? &m_Drawn[i] : nullptr;
        same = same && before != nullptr && record.SameAs(*before);
        sameIds = sameIds && before != nullptr && record.id == before->id &&
                  (record.SameAs(*before) || !record.affectsSubtree);
        if (sameIds && !record.SameAs(*before)) {
            changes = changes.United(before->bounds).United(record.bounds);
        }
    }
    return cover;
}

std::optional<ScreenRect> Renderer::ChangedArea() const {
    if (!m_Valid) {
        return std::nullopt;
    }
    // Only what lies on the canvas counts (the neighbour pages of a carousel change out of view).
    const Vector2 canvas = CanvasSize();
    const ScreenRect onCanvas{0.0f, 0.0f, canvas.x, canvas.y};
    ScreenRect area{};
    const auto add = [&](const ScreenRect& bounds) { area = area.United(bounds.Intersected(onCanvas)); };
    const auto changed = [&add](const Record& before, const Record& now) {
        if (!now.SameAs(before)) {
            if (now.affectsSubtree) {
                return false;
            }
            add(before.bounds);
            add(now.bounds);
        }
        return true;
    };
    if (m_Current.size() == m_Drawn.size()) {
        bool sameNodes = true;
        for (std::size_t i = 0; i < m_Current.size() && sameNodes; ++i) {
            sameNodes = m_Current[i].id == m_Drawn[i].id;
        }
        if (sameNodes) {
            for (std::size_t i = 0; i < m_Current.size(); ++i) {
                const Record& now = m_Current[i];
                const Record& before = m_Drawn[i];
                if (now.SameAs(before)) {
                    continue;
                }
                if (!now.affectsSubtree) {
                    add(before.bounds);
                    add(now.bounds);
                    continue;
                }
                // A group or mask that changed (a fade, a moved clip) changes how its whole subtree is
                // drawn: the area is everything that subtree paints, as it was and as it is.
                for (std::size_t j = i; j < before.subtreeEnd && j < m_Drawn.size(); ++j) {
                    add(m_Drawn[j].bounds);
                }
                for (std::size_t j = i; j < now.subtreeEnd && j < m_Current.size(); ++j) {
                    add(m_Current[j].bounds);
                }
            }
            return area;
        }
    }
    // Nodes were added, removed, shown or hidden (a row's bars built again): the area is where they were
    // and are, as long as the nodes on both sides keep their order and none of the nodes that came or went
    // changes how its subtree is drawn (a group, a mask). Reordered nodes need a full redraw.
    std::unordered_map<ObjectId, std::size_t> drawnAt;
    drawnAt.reserve(m_Drawn.size());
    for (std::size_t i = 0; i < m_Drawn.size(); ++i) {
        drawnAt.emplace(m_Drawn[i].id, i);
    }
    std::vector<bool> kept(m_Drawn.size(), false);
    std::size_t lastKept = 0;
    bool anyKept = false;
    for (const Record& now : m_Current) {
        const auto found = drawnAt.find(now.id);
        if (found == drawnAt.end()) {
            if (now.affectsSubtree) {
                return std::nullopt;
            }
            add(now.bounds);
            continue;
        }
        const std::size_t at = found->second;
        if (anyKept && at <= lastKept) {
            return std::nullopt;
        }
        anyKept = true;
        lastKept = at;
        kept[at] = true;
        if (!changed(m_Drawn[at], now)) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < m_Drawn.size(); ++i) {
        if (!kept[i]) {
            if (m_Drawn[i].affectsSubtree) {
                return std::nullopt;
            }
            add(m_Drawn[i].bounds);
        }
    }
    return area;
}

bool Renderer::Render(std::span<ScreenObject* const> roots) {
    // Pass 1: what would be drawn, and what differs from what was drawn?
    m_Current.clear();
    for (ScreenObject* root : roots) {
        if (root != nullptr) {
            Collect(*root, m_Current, true);
        }
    }
    std::optional<ScreenRect> area = ChangedArea();
    if (area && area->IsEmpty()) {
        // Offered until no node wants it, then not again before something is drawn.
        if (!m_IdleSettled) {
            m_IdleSettled = std::none_of(m_Current.begin(), m_Current.end(), [this](const Record& record) {
                return record.node->UseIdleFrame(m_PixelsPerUnit);
            });
        }
        return false;
    }
    m_IdleSettled = false;
    // Pass 2: draw the changed area, or everything when that is most of the screen anyway.
    Vector2 canvas = CanvasSize();
    constexpr float kPartialLimit = 0.5f;
    bool partial = area && area->width * area->height < kPartialLimit * canvas.x * canvas.y;
    Paint(m_Cairo, roots, partial ? &*area : nullptr, FindCover());
    cairo_surface_flush(m_Surface);
    std::swap(m_Drawn, m_Current);
    m_Valid = true;
    ++m_FramesDrawn;
    if (partial) {
        ++m_PartialFrames;
        m_LastDamage = *area;
    } else {
        m_LastDamage = {0.0f, 0.0f, canvas.x, canvas.y};
    }
    return true;
}

bool Renderer::RenderScenes(Runtime& runtime) {
    m_Roots.clear();
    for (Scene* scene : runtime.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            m_Roots.push_back(root.get());
        }
    }
    for (const auto& root : runtime.PersistentScene().Roots()) {
        m_Roots.push_back(root.get());
    }
    return Render(m_Roots);
}

CapturedImage Renderer::Capture() const {
    return CapturedImage::FromSurface(m_Surface);
}

CapturedImage Renderer::Capture(ScreenObject& root) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_PixelWidth, m_PixelHeight);
    cairo_t* cairo = cairo_create(surface);
    ScreenObject* roots[] = {&root};
    Paint(cairo, roots, nullptr, Cover{});
    cairo_destroy(cairo);
    CapturedImage image = CapturedImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

} // namespace Talvorn::Engine

namespace Talvorn::Engine {

CapturedImage Renderer::CaptureTree(ScreenObject& root, int pixelWidth, int pixelHeight,
                                    const Color& background) {
    Renderer renderer(pixelWidth, pixelHeight);
    renderer.SetBackground(background);
    return renderer.Capture(root);
}

} // namespace Talvorn::Engine
