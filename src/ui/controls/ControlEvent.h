#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Talvorn::Ui {

// What a control reports to the screen that configured it: any number of listeners, called in the
// order they were added. A listener may add further listeners; they hear the next raise.
template <class... Args> class ControlEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) {
            m_Listeners.push_back(std::move(listener));
        }
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    bool HasListeners() const { return !m_Listeners.empty(); }

    void Invoke(Args... args) const {
        // A copy, so that a listener that reconfigures the control cannot pull the list from under us.
        const std::vector<Listener> listeners = m_Listeners;
        for (const Listener& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> m_Listeners;
};

} // namespace Talvorn::Ui
