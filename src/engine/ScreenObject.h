#pragma once

#include "engine/LayoutRect.h"
#include "engine/ObjectId.h"
#include "engine/Step.h"
#include "engine/StepHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Talvorn::Engine {

class Runtime;
class Scene;

// A node of the screen tree. Parents own their children; the order of the children is the drawing
// order (later children draw on top). Everything else refers to an object through Ref<T>.
//
// Lifecycle hooks, called by the runtime on the main thread:
//   Awake        once, when the object is first active in the hierarchy after its creation. Objects
//                made by a scene or template builder (or inside a Runtime::BuildScope) awake when the
//                whole build is done, so their configured fields are set; an object added with
//                AddChild outside a build awakes before AddChild returns.
//   OnEnable     after Awake, and each time it becomes active in the hierarchy again.
//   Start        once, before its first Update (in the next frame's start phase).
//   Update, LateUpdate   every frame while active in the hierarchy.
//   OnDisable    when it stops being active in the hierarchy, and before OnDestroy.
//   OnDestroy    when it actually leaves the tree at the end of the frame (only if it had awoken).
//   OnApplicationPause(bool), OnApplicationQuit   to every awoken object that is not destroyed.
// An exception escaping a hook is logged as an error; the frame loop goes on.
class ScreenObject {
public:
    ScreenObject();
    virtual ~ScreenObject();
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;

    ObjectId Id() const { return m_Id; }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // True from the Destroy() call (on this object or an ancestor) on; the object leaves the tree at
    // the end of the frame. Ref<T> reads null for it from that moment.
    bool IsDestroyed() const { return m_Destroyed; }
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    // Objects live in a runtime once they are in a tree; a free-standing object has none.
    bool IsAttached() const { return m_Runtime != nullptr; }
    Runtime& GetRuntime() const;
    // The scene of its root object; null for a free-standing object.
    Scene* GetScene() const;

    ScreenObject* Parent() const { return m_Parent; }
    ScreenObject& Root();
    const std::vector<std::unique_ptr<ScreenObject>>& Children() const { return m_Children; }
    std::size_t ChildCount() const { return m_Children.size(); }
    ScreenObject& ChildAt(std::size_t index) const;
    // The first direct child with that name, or null.
    ScreenObject* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by '/', e.g. "Header/Title"; null when absent.
    ScreenObject* Find(std::string_view path) const;
    // The first descendant with that name, depth first in sibling order (this object not included, nor what
    // is destroyed and waits to be removed); null when absent.
    ScreenObject* FindDescendant(std::string_view name) const;

    // This object or the first descendant (depth first, in sibling order) that is a T.
    template <class T> T* GetInChildren(bool includeInactive = true);
    template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = true);
    // This object or the nearest ancestor that is a T.
    template <class T> T* GetInParent();

    // Creates a T (constructed from args), names it and appends it as the last child.
    template <class T, class... Args> T& AddChild(std::string name, Args&&... args);

    // Moves this object under another parent (as its last child, or at siblingIndex), keeping its
    // local layout; null makes it a root of its scene. Ownership moves along. Moving an object under
    // itself or its own descendant, or into another runtime, throws std::invalid_argument. A
    // destroyed object does not move; an object moved under a destroyed parent is destroyed with it.
    void SetParent(ScreenObject* parent);
    void SetParent(ScreenObject* parent, std::size_t siblingIndex);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Moves this object's root into the persistent scene, so that it survives plain scene loads.
    void MarkPersistent();

    // Deferred destruction of the object and its subtree: they leave the tree at the end of the frame
    // (children's OnDestroy before their parent's). Safe inside any hook or step; calling it again,
    // or with null, does nothing.
    static void Destroy(ScreenObject* object);
    static void Destroy(ScreenObject& object) { Destroy(&object); }

    // Starts a step that belongs to this object: it runs at once up to its first wait, and is
    // stopped when this object is destroyed. `onEnded` is called once when it ends, however it ends.
    // On a destroyed or free-standing object the step does not run (the handle reads Stopped).
    StepHandle StartStep(Step step, std::function<void(StepStatus)> onEnded = {});
    // Starts the step that `makeStep()` returns and keeps `makeStep` alive until that step ends. Use
    // it for lambda coroutines: their captures live in the lambda object, not in the step's frame,
    // so `StartStep([this]() -> Step {...}())` would read freed captures after the first wait, while
    // `StartStep([this]() -> Step {...})` is safe.
    template <class F>
    requires(std::is_invocable_r_v<Step, F&> && !std::is_same_v<std::remove_cvref_t<F>, Step>) StepHandle
        StartStep(F&& makeStep, std::function<void(StepStatus)> onEnded = {});
    void StopAllSteps();

    LayoutRect& Layout() { return m_Layout; }
    const LayoutRect& Layout() const { return m_Layout; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { static_cast<void>(paused); }
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class Scene;

    void AttachChild(std::unique_ptr<ScreenObject> child, std::string name);
    void RequireAttached(std::string_view operation) const;
    std::vector<std::unique_ptr<ScreenObject>>& SiblingList();
    void MarkSubtreeDestroyed();

    // T may be a screen object class or an interface that screen objects implement.
    template <class T> static T* As(ScreenObject* object) { return dynamic_cast<T*>(object); }
    template <class F> void ForEachPreOrder(bool includeInactive, F&& visit);

    ObjectId m_Id = kNoObject;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    bool m_ActiveSelf = true;

    Runtime* m_Runtime = nullptr;
    Scene* m_Scene = nullptr; // set on roots only
    ScreenObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<ScreenObject>> m_Children;
    LayoutRect m_Layout;

    // Lifecycle bookkeeping, kept by the runtime.
    bool m_Awoken = false;
    bool m_AwakeQueued = false;
    bool m_Enabled = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Destroyed = false;
    bool m_DestroyHooksDone = false;
};

// ---- templates ----

template <class F> void ScreenObject::ForEachPreOrder(bool includeInactive, F&& visit) {
    if (!includeInactive && !m_ActiveSelf) {
        return;
    }
    if (!visit(*this)) {
        return;
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i) {
        m_Children[i]->ForEachPreOrder(includeInactive, visit);
    }
}

template <class T> T* ScreenObject::GetInChildren(bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    T* found = nullptr;
    ForEachPreOrder(includeInactive, [&](ScreenObject& object) {
        if (found != nullptr) {
            return false;
        }
        if (!object.IsDestroyed()) {
            found = As<T>(&object);
        }
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> ScreenObject::GetAllInChildren(bool includeInactive) {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) {
        return found;
    }
    ForEachPreOrder(includeInactive, [&](ScreenObject& object) {
        if (!object.IsDestroyed()) {
            if (T* match = As<T>(&object)) {
                found.push_back(match);
            }
        }
        return true;
    });
    return found;
}

template <class T> T* ScreenObject::GetInParent() {
    for (ScreenObject* object = this; object != nullptr; object = object->m_Parent) {
        if (T* match = As<T>(object); match != nullptr && !object->IsDestroyed()) {
            return match;
        }
    }
    return nullptr;
}

template <class F>
requires(std::is_invocable_r_v<Step, F&> && !std::is_same_v<std::remove_cvref_t<F>, Step>)
    StepHandle ScreenObject::StartStep(F&& makeStep, std::function<void(StepStatus)> onEnded) {
    auto keeper = std::make_shared<std::decay_t<F>>(std::forward<F>(makeStep));
    Step step = (*keeper)();
    return StartStep(std::move(step), [keeper, onEnded = std::move(onEnded)](StepStatus status) {
        if (onEnded) {
            onEnded(status);
        }
    });
}

template <class T, class... Args> T& ScreenObject::AddChild(std::string name, Args&&... args) {
    static_assert(std::is_base_of_v<ScreenObject, T>, "children are screen objects");
    RequireAttached("AddChild");
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *child;
    AttachChild(std::move(child), std::move(name));
    return result;
}

} // namespace Talvorn::Engine
