#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/Step.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Marrowgate::Boot {

// The way back to the main thread: any thread enqueues an action; once per frame, in its Update, the
// dispatcher runs every action queued so far, in order, each as a step of its own (an exception ends
// only that action, and is logged). Actions enqueued while the queue runs wait for the next frame.
// The first dispatcher to awake is the one Instance() returns, and it makes itself persistent.
class MainThreadDispatcher : public Talvorn::Engine::ScreenObjectBase {
public:
    // The live dispatcher; throws std::logic_error naming the missing object when there is none.
    static MainThreadDispatcher& Instance();
    static bool Exists();
    // For threads that may outlive the dispatcher: enqueues on the live one, if any, in one locked
    // operation, and tells whether there was one.
    static bool TryEnqueue(std::function<void()> action);

    // Callable from any thread.
    void Enqueue(std::function<void()> action);
    // Enqueues a routine that may run over several frames: `routine()` is started on the main thread.
    void EnqueueStep(std::function<Talvorn::Engine::Step()> routine);

    ~MainThreadDispatcher() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Release();

    std::mutex m_Mutex;
    std::deque<std::function<Talvorn::Engine::Step()>> m_Queue;

    static inline std::mutex s_InstanceMutex;
    static inline MainThreadDispatcher* s_Instance = nullptr;
};

} // namespace Marrowgate::Boot
