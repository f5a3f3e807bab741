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
    m_Workers.reserve(threads);
    m_Threads.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i) {
            Worker& worker = *m_Workers.emplace_back(std::make_unique<Worker>());
            m_Threads.emplace_back([this, &worker] { Loop(worker); });
        }
    } catch (...) {
        // Not every thread could start: stop and join those that did, then report the failure.
        Stop();
        throw;
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

void WorkerPool::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        for (Worker* idle : m_Idle) {
            idle->woken = true;
            idle->wake.notify_one();
        }
        m_Idle.clear();
    }
    for (std::thread& thread : m_Threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

std::size_t WorkerPool::IdleCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Idle.size();
}

void WorkerPool::Enqueue(std::function<void()> task) {
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(task));
    if (!m_Idle.empty()) {
        Worker* next = m_Idle.back();
        m_Idle.pop_back();
        next->woken = true;
        next->wake.notify_one();
    }
}

void WorkerPool::Loop(Worker& self) {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        if (!m_Queue.empty()) {
            std::function<void()> next = std::move(m_Queue.front());
            m_Queue.pop_front();
            lock.unlock();
            next();         // submitted tasks keep their exceptions in their futures; helpers catch their own
            next = nullptr; // what the task holds goes before the lock is taken again
            lock.lock();
            continue;
        }
        if (m_Stopping) {
            return; // and everything submitted has run
        }
        self.woken = false;
        m_Idle.push_back(&self);
        self.wake.wait(lock, [&self] { return self.woken; });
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
