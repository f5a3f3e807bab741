#pragma once

#include "engine/ObjectId.h"
#include "engine/ObjectRegistry.h"
#include "engine/ScreenObject.h"

#include <compare>
#include <cstddef>
#include <type_traits>

namespace Talvorn::Engine {

// A weak handle to a screen object: its id, looked up in the registry on each access. It reads null
// as soon as the object is destroyed - from the Destroy() call on, not only once the object has left
// the tree at the end of the frame - so code never acts on an object that is on its way out. Cheap to
// copy; compares by id. T may be a screen object class or an interface screen objects implement.
//
//     Ref<Panel> panel = Ref<Panel>::From(created);
//     ...
//     if (Panel* p = panel.Get()) { p->Close(); }
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    static Ref From(T* object) {
        Ref ref;
        if (ScreenObject* screenObject = object != nullptr ? ToScreenObject(object) : nullptr) {
            ref.m_Id = screenObject->Id();
        }
        return ref;
    }
    static Ref From(T& object) { return From(&object); }

    // Implicit from a Ref of a derived class.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_Id(other.Id()) {}

    // A Ref of another type to the same object; null when the object is not a U.
    template <class U> Ref<U> Cast() const { return Ref<U>::From(dynamic_cast<U*>(Get())); }

    T* Get() const {
        ScreenObject* object = ObjectRegistry::Find(m_Id);
        if (object == nullptr || object->IsDestroyed()) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<ScreenObject, T>) {
            return static_cast<T*>(object); // ids are never reused, so the type is the one From() saw
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_Id; }
    // True when the Ref was never set (not when the object is gone: use Get() or bool for that).
    bool IsUnset() const { return m_Id == kNoObject; }
    void Reset() { m_Id = kNoObject; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Id == b.m_Id; }
    friend auto operator<=>(const Ref& a, const Ref& b) { return a.m_Id <=> b.m_Id; }
    // `ref == nullptr` asks whether the object is gone (or was never set).
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* object) { return a.Get() == object; }

private:
    static ScreenObject* ToScreenObject(T* object) {
        if constexpr (std::is_base_of_v<ScreenObject, T>) {
            return object;
        } else {
            return dynamic_cast<ScreenObject*>(object);
        }
    }

    ObjectId m_Id = kNoObject;
};

} // namespace Talvorn::Engine
