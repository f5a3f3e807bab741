/*
 * Keeps the tree's ownership, parent links and destroyed flags in step. An attached object is
 * owned by exactly one list, its scene's roots or its parent's children, and a move carries the
 * unique_ptr from one to the other. Once the links are right, the runtime is told through
 * OnObjectAttached, SyncActivation or QueueDestroy. Free-standing objects have no runtime, so
 * calls that need one either throw through RequireAttached or leave the runtime out.
 */
#include "engine/ScreenObject.h"

#include "base/Log.h"
#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Talvorn::Engine {

ScreenObject::ScreenObject() : m_Id(ObjectRegistry::Register(this)) {}

ScreenObject::~ScreenObject() {
    ObjectRegistry::Unregister(m_Id);
}

bool ScreenObject::ActiveInHierarchy() const {
    for (const ScreenObject* object = this; object != nullptr; object = object->m_Parent) {
        if (!object->m_ActiveSelf) {
            return false;
        }
    }
    return true;
}

void ScreenObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    // A free-standing object only keeps the flag; there is no runtime to bring up to date.
    if (m_Runtime != nullptr) {
        m_Runtime->SyncActivation(*this);
    }
}

Runtime& ScreenObject::GetRuntime() const {
    RequireAttached("GetRuntime");
    return *m_Runtime;
}

Scene* ScreenObject::GetScene() const {
    const ScreenObject* root = this;
    while (root->m_Parent != nullptr) {
        root = root->m_Parent;
    }
    return root->m_Scene;
}

ScreenObject& ScreenObject::Root() {
    ScreenObject* root = this;
    while (root->m_Parent != nullptr) {
        root = root->m_Parent;
    }
    return *root;
}

ScreenObject& ScreenObject::ChildAt(std::size_t index) const {
    if (index >= m_Children.size()) {
        throw std::out_of_range("\"" + m_Name + "\" has no child at index " + std::to_string(index));
    }
    return *m_Children[index];
}

ScreenObject* ScreenObject::FindChild(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

ScreenObject* ScreenObject::FindDescendant(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Destroyed) {
            continue;
        }
        if (child->m_Name == name) {
            return child.get();
        }
        if (ScreenObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Takes one name off the path per round: "Header/Title" looks up "Header" with "Title" left over,
// then "Title" with nothing left, which ends the loop. An empty path gives this object itself, and
// a missing name ends the walk with null.
ScreenObject* ScreenObject::Find(std::string_view path) const {
    const ScreenObject* current = this;
    while (current != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        current = current->FindChild(name);
    }
    return const_cast<ScreenObject*>(current);
}

void ScreenObject::RequireAttached(std::string_view operation) const {
    if (m_Runtime == nullptr) {
        throw std::logic_error(std::string(operation) + " needs an object that is in a runtime's tree (\"" +
                               m_Name + "\" is free-standing)");
    }
}

// Dereferences m_Runtime unchecked, so the caller must have made sure that this object is
// attached, as AddChild does. Name, runtime and parent are all set before the runtime hears of the
// child.
void ScreenObject::AttachChild(std::unique_ptr<ScreenObject> child, std::string name) {
    ScreenObject& ref = *child;
    ref.m_Name = std::move(name);
    ref.m_Runtime = m_Runtime;
    ref.m_Parent = this;
    m_Children.push_back(std::move(child));
    m_Runtime->OnObjectAttached(ref);
}

// The list that owns this object. Without a parent it reads m_Scene, so the object must be
// attached.
std::vector<std::unique_ptr<ScreenObject>>& ScreenObject::SiblingList() {
    return m_Parent != nullptr ? m_Parent->m_Children : m_Scene->m_Roots;
}

void ScreenObject::SetParent(ScreenObject* parent) {
    // The largest size_t stands for "no index given": under a new parent it is clamped to the end,
    // under the same parent the object keeps its place.
    SetParent(parent, static_cast<std::size_t>(-1));
}

void ScreenObject::SetParent(ScreenObject* parent, std::size_t siblingIndex) {
    RequireAttached("SetParent");
    if (m_Destroyed) {
        return;
    }
    if (parent != nullptr) {
        if (parent->m_Runtime != m_Runtime) {
            throw std::invalid_argument("cannot move \"" + m_Name + "\" under an object of another runtime");
        }
        // Climbs from the new parent to its root; meeting this object on the way means the move
        // would make it own itself through its children.
        for (const ScreenObject* p = parent; p != nullptr; p = p->m_Parent) {
            if (p == this) {
                throw std::invalid_argument("cannot move \"" + m_Name +
                                            "\" under itself or its own descendant");
            }
        }
    }
    if (parent == m_Parent) {
        if (siblingIndex != static_cast<std::size_t>(-1)) {
            SetSiblingIndex(siblingIndex);
        }
        return;
    }

    // Read before the links change, because GetScene climbs through m_Parent to the root.
    Scene* scene = GetScene();
    auto& siblings = SiblingList();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    // Ownership moves to a local first; erasing the entry while it still held the pointer would
    // delete this object in the middle of its own method.
    std::unique_ptr<ScreenObject> self = std::move(*it);
    siblings.erase(it);

    if (parent != nullptr) {
        m_Scene = nullptr;
        m_Parent = parent;
        auto& children = parent->m_Children;
        // An index past the end becomes an append: 9 with 3 children gives 3.
        std::size_t index = std::min(siblingIndex, children.size());
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
        if (parent->m_Destroyed) {
            // It now goes with the destroyed parent at the end of the frame.
            MarkSubtreeDestroyed();
            return;
        }
    } else {
        m_Parent = nullptr;
        scene->AdoptRoot(std::move(self), siblingIndex);
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so activation
    // is settled only after the object is in place.
    m_Runtime->SyncActivation(*this);
}

std::size_t ScreenObject::SiblingIndex() const {
    if (m_Runtime == nullptr) {
        return 0;
    }
    const auto& siblings = const_cast<ScreenObject*>(this)->SiblingList();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void ScreenObject::SetSiblingIndex(std::size_t index) {
    RequireAttached("SetSiblingIndex");
    auto& siblings = SiblingList();
    std::size_t from = SiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap below zero.
    std::size_t to = std::min(index, siblings.size() - 1);
    auto first = siblings.begin();
    // Rotating only the span between both places keeps the others in order: in A B C D, moving B
    // from 1 to 3 gives A C D B.
    if (from < to) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // The same towards the front: moving D from 3 to 1 gives A D B C.
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void ScreenObject::SetAsLastSibling() {
    RequireAttached("SetAsLastSibling");
    SetSiblingIndex(SiblingList().size() - 1);
}

void ScreenObject::MarkPersistent() {
    RequireAttached("MarkPersistent");
    m_Runtime->MarkPersistent(*this);
}

// Sets flags only; the objects stay in their lists and no hooks run here.
void ScreenObject::MarkSubtreeDestroyed() {
    m_Destroyed = true;
    for (auto& child : m_Children) {
        child->MarkSubtreeDestroyed();
    }
}

void ScreenObject::Destroy(ScreenObject* object) {
    if (object == nullptr || object->m_Destroyed) {
        return;
    }
    // Marks the whole subtree first, so a later Destroy on a descendant returns early and is not
    // queued a second time. A free-standing object is only marked, and its owner still has to free
    // it.
    object->MarkSubtreeDestroyed();
    if (object->m_Runtime != nullptr) {
        object->m_Runtime->QueueDestroy(*object);
    }
}

StepHandle ScreenObject::StartStep(Step step, std::function<void(StepStatus)> onEnded) {
    if (m_Runtime == nullptr || m_Destroyed) {
        Base::Log::Warning("[ScreenObject.StartStep] \"" + m_Name + "\" is " +
                           (m_Destroyed ? "destroyed" : "not in a runtime") + "; the step does not run.");
        // The caller still gets a handle, and onEnded is passed on with the Stopped status instead
        // of being dropped.
        return Detail::StepScheduler::EndedHandle(StepStatus::Stopped, std::move(onEnded));
    }
    // The step is filed under this object's id, the same key that StopAllSteps uses to find it.
    return m_Runtime->m_Steps.Start(std::move(step), m_Id, std::move(onEnded));
}

void ScreenObject::StopAllSteps() {
    if (m_Runtime != nullptr) {
        m_Runtime->m_Steps.StopOwnedBy(m_Id);
    }
}

} // namespace Talvorn::Engine
