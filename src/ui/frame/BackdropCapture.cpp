#include "ui/frame/BackdropCapture.h"

#include "engine/Runtime.h"
#include "engine/ScreenObject.h"
#include "engine/input/HitTest.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisualNode.h"

#include <unordered_set>

namespace Talvorn::Ui {

namespace {

// The renderer's traversal, cut short at `stop`: true once it has been reached (the caller then
// closes its own subtree and draws no more).
bool DrawUntil(Engine::ScreenObject& object, const Engine::ScreenObject& stop,
               const std::unordered_set<const Engine::ScreenObject*>& stopAncestors,
               Engine::DrawContext& context) {
    if (&object == &stop) {
        return true;
    }
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return false;
    }
    const bool holdsStop = stopAncestors.contains(&object);
    auto drawChildren = [&] {
        for (const auto& child : object.Children()) {
            if (DrawUntil(*child, stop, stopAncestors, context)) {
                return true;
            }
        }
        return false;
    };
    auto* visual = dynamic_cast<Engine::VisualNode*>(&object);
    if (visual == nullptr) {
        return drawChildren() || holdsStop;
    }
    if (visual->HidesSubtree()) {
        return holdsStop;
    }
    visual->PrepareBounds();
    if (holdsStop) {
        // An ancestor of the stop is in the middle of its own drawing in the frame being drawn: its
        // group or mask keeps state between BeginSubtree and EndSubtree, so only its own Draw runs
        // here (the copy is blurred; a group's opacity or a mask's edge does not show in it).
        visual->Draw(context);
        drawChildren();
        return true;
    }
    visual->BeginSubtree(context);
    visual->Draw(context);
    if (visual->DrawsChildrenItself()) {
        visual->EndSubtree(context);
        return false; // its Draw drew them (the stop is not among them: it is drawn as usual)
    }
    visual->BeginChildren(context);
    const bool reached = drawChildren();
    visual->EndSubtree(context);
    return reached;
}

} // namespace

void BackdropCapture::Draw(Engine::ScreenObject& stopAt, cairo_surface_t* surface, float pixelsPerUnit,
                           int left, int top, const Engine::Color& background) {
    cairo_t* cairo = cairo_create(surface);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cairo, background.r, background.g, background.b, 1.0);
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);

    cairo_translate(cairo, -left, -top);
    cairo_scale(cairo, pixelsPerUnit, pixelsPerUnit);
    cairo_set_tolerance(cairo, Engine::Renderer::kCurveTolerance);
    Engine::DrawContext context{cairo, pixelsPerUnit};

    std::unordered_set<const Engine::ScreenObject*> ancestors;
    for (const Engine::ScreenObject* node = stopAt.Parent(); node != nullptr; node = node->Parent()) {
        ancestors.insert(node);
    }
    if (stopAt.IsAttached()) {
        for (Engine::ScreenObject* root : Engine::HitTest::RootsOf(stopAt.GetRuntime())) {
            if (DrawUntil(*root, stopAt, ancestors, context)) {
                break;
            }
        }
    }
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
}

} // namespace Talvorn::Ui
