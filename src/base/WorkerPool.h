#pragma once

// A fixed set of worker threads that run submitted tasks in the order they came. Work that is worth
// spreading (parsing large save-file copies, reading a calendar folder of many files) goes through one
// pool instead of starting threads of its own for every call: the threads and whatever they keep per
// thread (parser buffers) live from one call to the next.
//
// The destructor runs every task already submitted and then joins the threads; no thread is ever
// detached, so none is left running while the process tears down its globals.
//
// A new task wakes the worker that went idle last: its caches and per-thread buffers are the warmest, and
// a caller that hands over one task at a time keeps meeting the same thread.
//
// A task must not wait for another task of the same pool (with every worker waiting, nothing would run
// the awaited one). ParallelFor is safe to nest: its caller works through the indexes itself and never
// waits for a helper that has not started.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Talvorn::Base {

class WorkerPool {
public:
    // Starts `threads` threads (at least one). Throws std::system_error when a thread cannot be started;
    // the ones already running are joined first.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool the whole process shares, one thread per hardware thread, started on first use and
    // joined when the process exits. Throws std::system_error when its threads cannot be started (a
    // later call tries again).
    static WorkerPool& Shared();

    unsigned ThreadCount() const { return static_cast<unsigned>(m_Threads.size()); }
    // How many workers wait for work right now (a snapshot: for diagnostics and tests).
    std::size_t IdleCount() const;

    // Queues `task`; the future holds its result or the exception it threw.
    template <class F> std::future<std::invoke_result_t<F&>> Submit(F task) {
        using Result = std::invoke_result_t<F&>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        Enqueue([packaged] { (*packaged)(); });
        return result;
    }

    // Calls `body(i)` once for every i in [0, count), on the calling thread and on up to `maxThreads - 1`
    // workers, and returns when every call has ended. When a call throws, no further index is started
    // and the first exception is rethrown here.
    void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body, unsigned maxThreads);

private:
    struct Worker {
        std::condition_variable wake;
        bool woken = false;
    };

    void Enqueue(std::function<void()> task);
    void Loop(Worker& self);
    void Stop();

    mutable std::mutex m_Mutex;
    std::deque<std::function<void()>> m_Queue;
    std::vector<Worker*> m_Idle; // the one that went idle last at the back
    bool m_Stopping = false;
    std::vector<std::unique_ptr<Worker>> m_Workers;
    std::vector<std::thread> m_Threads;
};

} // namespace Talvorn::Base
