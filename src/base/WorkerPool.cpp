#include "base/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace Talvorn::Base {

namespace {

// What the caller of ParallelFor and its helpers share. Helpers may start after the caller has
// finished (they were queued behind other work); they then find `finished` set and leave without
// touching `body`, which only lives as long as the call.
struct ParallelRun {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* body = nullptr;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t active = 0;
    bool finished = false;
    std::exception_ptr error;

    void Drain() {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                (*body)(i);
            } catch (...) {
                // Kept for the caller, which rethrows it; the remaining indexes are given up.
                std::lock_guard lock(mutex);
                if (!error) {
                    error = std::current_exception();
                }
                next.store(count);
            }
        }
    }

    void Help() {
        {
            std::lock_guard lock(mutex);
            if (finished) {
                return;
            }
            ++active;
        }
        Drain();
        std::lock_guard lock(mutex);
        if (--active == 0) {
            idle.notify_all();
        }
    }
};

} // namespace

WorkerPool::WorkerPool(unsigned threads) {
    threads = std::max(1u, threads);
    m_Threads.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i) {
            m_Threads.emplace_back([this] { Loop(); });
        }
    } catch (...) {
        // Not every thread could start: stop and join those that did, then report the failure.
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads) {
            thread.join();
        }
        throw;
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

void WorkerPool::Enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(task));
    }
    m_Wake.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
            if (m_Queue.empty()) {
                return; // stopping, and everything submitted has run
            }
            next = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        next(); // submitted tasks keep their exceptions in their futures; helpers catch their own
    }
}

void WorkerPool::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body,
                             unsigned maxThreads) {
    if (count == 0) {
        return;
    }
    auto run = std::make_shared<ParallelRun>();
    run->count = count;
    run->body = &body;
    const std::size_t helpers =
        std::min<std::size_t>({count - 1, maxThreads > 0 ? maxThreads - 1 : 0, m_Threads.size()});
    for (std::size_t i = 0; i < helpers; ++i) {
        Enqueue([run] { run->Help(); });
    }
    run->Drain();
    std::unique_lock lock(run->mutex);
    run->finished = true;
    run->idle.wait(lock, [&] { return run->active == 0; });
    if (run->error) {
        std::rethrow_exception(run->error);
    }
}

} // namespace Talvorn::Base
