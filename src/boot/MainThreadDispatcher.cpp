#include "boot/MainThreadDispatcher.h"

#include "base/Log.h"

#include <stdexcept>

namespace Marrowgate::Boot {

using Talvorn::Engine::Step;

namespace {

// A coroutine parameter lives in the frame, so the action stays alive while its step runs.
Step RunOnce(std::function<void()> action) {
    action();
    co_return;
}

} // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    std::lock_guard lock(s_InstanceMutex);
    if (s_Instance == nullptr) {
        throw std::logic_error("MainThreadDispatcher.Instance: there is no \"MainThreadDispatcher\" object. "
                               "Add a MainThreadDispatcher to the boot scene.");
    }
    return *s_Instance;
}

bool MainThreadDispatcher::Exists() {
    std::lock_guard lock(s_InstanceMutex);
    return s_Instance != nullptr;
}

bool MainThreadDispatcher::TryEnqueue(std::function<void()> action) {
    std::lock_guard lock(s_InstanceMutex);
    if (s_Instance == nullptr) {
        return false;
    }
    s_Instance->Enqueue(std::move(action));
    return true;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) {
        throw std::invalid_argument("MainThreadDispatcher.Enqueue needs an action");
    }
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back([action = std::move(action)]() { return RunOnce(action); });
}

void MainThreadDispatcher::EnqueueStep(std::function<Step()> routine) {
    if (!routine) {
        throw std::invalid_argument("MainThreadDispatcher.EnqueueStep needs a routine");
    }
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(routine));
}

MainThreadDispatcher::~MainThreadDispatcher() {
    Release();
}

void MainThreadDispatcher::Awake() {
    bool first = false;
    {
        std::lock_guard lock(s_InstanceMutex);
        if (s_Instance == nullptr) {
            s_Instance = this;
            first = true;
        }
    }
    if (first) {
        MarkPersistent();
    }
}

void MainThreadDispatcher::Update() {
    // Take the whole batch and run it outside the lock: other threads are never blocked by a long
    // action, and an action may enqueue more without deadlocking.
    std::deque<std::function<Step()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        batch.swap(m_Queue);
    }
    for (auto& routine : batch) {
        try {
            // Keeps the routine (it may be a capturing lambda coroutine) alive while its step runs.
            StartStep(std::move(routine));
        } catch (const std::exception& e) {
            Talvorn::Base::Log::Error(
                std::string("[MainThreadDispatcher.Update] An enqueued routine failed: ") + e.what());
        }
    }
}

void MainThreadDispatcher::OnDestroy() {
    Release();
}

void MainThreadDispatcher::Release() {
    std::lock_guard lock(s_InstanceMutex);
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

} // namespace Marrowgate::Boot
