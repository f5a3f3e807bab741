#include "engine/layout/LayoutSystem.h"

#include "engine/layout/ILayoutElement.h"
#include "engine/layout/LayoutUtility.h"

namespace Talvorn::Engine {

namespace {

bool Takes(const ScreenObject& object) {
    return object.ActiveSelf() && !object.IsDestroyed();
}

// Pass 1 and 3: measure, children before parents, so that a group sums sizes its children have just
// worked out. Horizontal runs before vertical: a wrapped text needs its width to know its height.
void MeasurePass(ScreenObject& object, int axis) {
    for (const auto& child : object.Children()) {
        if (Takes(*child)) {
            MeasurePass(*child, axis);
        }
    }
    if (auto* measured = dynamic_cast<ILayoutElement*>(&object)) {
        measured->CalculateLayoutInput(axis);
    }
}

// Pass 2 and 4: place, parents before children. A node resolves its extent from its parent's size
// (which the parent's group may just have set through the node's offsets), applies its own fitter,
// then, if it is a group, sets its children's offsets along the axis.
void PlacePass(ScreenObject& object, int axis, float parentSize) {
    LayoutRect& layout = object.Layout();
    LayoutUtility::ResolveAxis(layout, axis, parentSize);
    FitMode fit = axis == 0 ? layout.fitter.horizontalFit : layout.fitter.verticalFit;
    if (fit != FitMode::Unconstrained) {
        float size = fit == FitMode::MinSize ? LayoutUtility::MinSize(object, axis)
                                             : LayoutUtility::PreferredSize(object, axis);
        LayoutUtility::SetSizeKeepingPivot(layout, axis, size);
        LayoutUtility::ResolveAxis(layout, axis, parentSize);
    }
    if (auto* controller = dynamic_cast<ILayoutController*>(&object)) {
        controller->SetLayout(axis);
    }
    float ownSize = LayoutUtility::At(layout.rect.size, axis);
    for (const auto& child : object.Children()) {
        if (Takes(*child)) {
            PlacePass(*child, axis, ownSize);
        }
    }
}

// Pass 5: to the canvas. The parent's local space has y up from its lower-left corner; the canvas
// has y down. Scale applies around the pivot and accumulates down the tree.
void ScreenPass(ScreenObject& object, const ScreenRect& parentScreen, Vector2 parentScale) {
    LayoutRect& layout = object.Layout();
    Vector2 size = layout.rect.size;
    Vector2 pivotLocal{layout.rect.position.x + size.x * layout.pivot.x,
                       layout.rect.position.y + size.y * layout.pivot.y};
    Vector2 pivotScreen{parentScreen.x + pivotLocal.x * parentScale.x,
                        parentScreen.Bottom() - pivotLocal.y * parentScale.y};
    Vector2 scale{parentScale.x * layout.scale.x, parentScale.y * layout.scale.y};
    layout.screenScale = scale;
    layout.screenRect = {pivotScreen.x - size.x * layout.pivot.x * scale.x,
                         pivotScreen.y - size.y * (1.0f - layout.pivot.y) * scale.y, size.x * scale.x,
                         size.y * scale.y};
    for (const auto& child : object.Children()) {
        if (Takes(*child)) {
            ScreenPass(*child, layout.screenRect, scale);
        }
    }
}

} // namespace

LayoutSystem::LayoutSystem(Vector2 canvasSize) : m_CanvasSize(canvasSize) {}

LayoutSystem::LayoutSystem(Runtime& runtime) : m_Runtime(&runtime), m_CanvasSize(kDefaultCanvasSize) {
    m_Callback = runtime.AddPhaseCallback(FramePhase::Layout, [this] { RebuildAll(); });
}

LayoutSystem::~LayoutSystem() {
    if (m_Runtime != nullptr) {
        m_Runtime->RemovePhaseCallback(m_Callback);
    }
}

void LayoutSystem::RebuildNow(ScreenObject& object) {
    LayoutSystem* system = object.IsAttached() ? object.GetRuntime().FindSubsystem<LayoutSystem>() : nullptr;
    if (system != nullptr) {
        system->RebuildImmediate(object);
        return;
    }
    LayoutSystem standalone;
    standalone.RebuildImmediate(object);
}

void LayoutSystem::RebuildAll() {
    if (m_Runtime == nullptr) {
        return;
    }
    auto layOutScene = [&](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (Takes(*root)) {
                RebuildRoot(*root);
            }
        }
    };
    for (Scene* scene : m_Runtime->LoadedScenes()) {
        layOutScene(*scene);
    }
    layOutScene(m_Runtime->PersistentScene());
}

void LayoutSystem::RebuildRoot(ScreenObject& root) {
    LayOut(root, m_CanvasSize, ScreenRect{0.0f, 0.0f, m_CanvasSize.x, m_CanvasSize.y}, Vector2{1.0f, 1.0f});
}

void LayoutSystem::RebuildImmediate(ScreenObject& object) {
    ScreenObject* parent = object.Parent();
    if (parent == nullptr) {
        RebuildRoot(object);
        return;
    }
    const LayoutRect& parentLayout = parent->Layout();
    LayOut(object, parentLayout.rect.size, parentLayout.screenRect, parentLayout.screenScale);
}

void LayoutSystem::LayOut(ScreenObject& top, Vector2 parentSize, const ScreenRect& parentScreen,
                          Vector2 parentScale) {
    for (int axis : {kHorizontal, kVertical}) {
        MeasurePass(top, axis);
        PlacePass(top, axis, LayoutUtility::At(parentSize, axis));
    }
    ScreenPass(top, parentScreen, parentScale);
}

} // namespace Talvorn::Engine
