#pragma once

// The one current instance of a process-wide service (the clock, the text source, the dialog service, ...)
// that code reaches without being handed it, and that the app at start or a test for a while replaces.
//
// Current() answers the installed service, else the default: made by the default maker on first need and
// kept for the life of the slot, so that every caller sees the same default object. SetCurrent(nullptr)
// goes back to the default. A slot without a default maker answers nullptr while nothing is installed.
// ScopedOverride installs a service for its lifetime and then puts back exactly what was installed before
// (nothing, if the default was current). Every operation is safe from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace Talvorn::Base {

template <class T> class ServiceSlot {
public:
    using Pointer = std::shared_ptr<T>;
    using DefaultMaker = std::function<Pointer()>;
    // Hears every change with what is now installed (nullptr: back to the default). It runs under the
    // slot's lock, so that it hears the changes in the order they took effect; it must not use the slot.
    using ChangeHandler = std::function<void(const Pointer& installed)>;

    explicit ServiceSlot(DefaultMaker makeDefault = {}, ChangeHandler onChange = {})
        : m_MakeDefault(std::move(makeDefault)), m_OnChange(std::move(onChange)) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    Pointer Current() const {
        if (Pointer installed = Installed()) {
            return installed;
        }
        return Default();
    }

    // nullptr restores the default.
    void SetCurrent(Pointer service) { Exchange(std::move(service)); }

    // Rises by one whenever what is installed changes (scoped overrides and their ends included), so that a
    // reader that keeps what it once read from the service (a label's text) sees a change with one atomic
    // load instead of taking the lock every frame. Read it before Current().
    std::uint64_t Generation() const { return m_Generation.load(std::memory_order_acquire); }

    class ScopedOverride {
    public:
        ScopedOverride(ServiceSlot& slot, Pointer service)
            : m_Slot(slot), m_Previous(slot.Exchange(std::move(service))) {}
        ~ScopedOverride() { m_Slot.Exchange(std::move(m_Previous)); }
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        ServiceSlot& m_Slot;
        Pointer m_Previous;
    };

private:
    Pointer Installed() const {
        std::lock_guard lock(m_Mutex);
        return m_Installed;
    }

    // Installs `service` and hands back what was installed before. The replaced service is released by the
    // caller, outside the lock, so that its destructor may use the slot.
    Pointer Exchange(Pointer service) {
        std::lock_guard lock(m_Mutex);
        std::swap(m_Installed, service);
        m_Generation.fetch_add(1, std::memory_order_release);
        if (m_OnChange) {
            m_OnChange(m_Installed);
        }
        return service;
    }

    Pointer Default() const {
        if (!m_MakeDefault) {
            return nullptr;
        }
        std::call_once(m_DefaultOnce, [this] { m_Default = m_MakeDefault(); });
        return m_Default;
    }

    mutable std::mutex m_Mutex;
    Pointer m_Installed;
    std::atomic<std::uint64_t> m_Generation{0};
    const DefaultMaker m_MakeDefault;
    const ChangeHandler m_OnChange;
    mutable std::once_flag m_DefaultOnce;
    mutable Pointer m_Default;
};

} // namespace Talvorn::Base
