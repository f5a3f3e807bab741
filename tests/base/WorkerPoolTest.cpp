#include "base/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Talvorn::Base;

TEST(WorkerPool, SubmittedTasksAllRunAndHandBackTheirResults) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 200; ++i) {
        results.push_back(pool.Submit([i] { return i * i; }));
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
    }
}

TEST(WorkerPool, ExceptionsReachTheCaller) {
    WorkerPool pool(2);
    std::future<int> failed = pool.Submit([]() -> int { throw std::runtime_error("task failed"); });
    std::future<int> fine = pool.Submit([] { return 7; });
    EXPECT_THROW(
        {
            try {
                failed.get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "task failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(fine.get(), 7) << "a failing task must not take the pool down";

    auto failAt10 = [](std::atomic<int>& calls) {
        return [&calls](std::size_t i) {
            ++calls;
            if (i == 10) {
                throw std::logic_error("index 10");
            }
        };
    };
    std::atomic<int> spread{0};
    EXPECT_THROW(pool.ParallelFor(1000, failAt10(spread), 4), std::logic_error);
    // On the calling thread alone the indexes go in order, so the ones after the failure are seen not to
    // start.
    std::atomic<int> alone{0};
    EXPECT_THROW(pool.ParallelFor(1000, failAt10(alone), 1), std::logic_error);
    EXPECT_EQ(alone.load(), 11);
    // The pool still works after a failed run.
    std::atomic<int> after{0};
    pool.ParallelFor(
        50, [&](std::size_t) { ++after; }, 4);
    EXPECT_EQ(after.load(), 50);
}

TEST(WorkerPool, DestructionRunsTheQueuedWorkAndJoins) {
    std::atomic<int> done{0};
    std::vector<std::future<void>> results;
    {
        WorkerPool pool(2);
        for (int i = 0; i < 40; ++i) {
            results.push_back(pool.Submit([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++done;
            }));
        }
        // Most of the tasks are still queued when the pool goes.
    }
    EXPECT_EQ(done.load(), 40);
    for (auto& result : results) {
        EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    }
}

TEST(WorkerPool, ParallelForVisitsEveryIndexExactlyOnce) {
    WorkerPool pool(4);
    struct Case {
        std::size_t count;
        unsigned maxThreads;
    };
    const Case cases[] = {{0, 4}, {1, 4}, {7, 1}, {7, 0}, {1000, 4}, {1000, 64}, {3, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " indexes on up to " << c.maxThreads << " threads");
        std::vector<std::atomic<int>> visits(c.count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.ParallelFor(
            c.count,
            [&](std::size_t i) {
                ++visits[i];
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            },
            c.maxThreads);
        for (std::size_t i = 0; i < c.count; ++i) {
            ASSERT_EQ(visits[i].load(), 1) << "index " << i;
        }
        EXPECT_LE(threads.size(), std::max(1u, c.maxThreads));
    }
}

TEST(WorkerPool, NestedParallelForsFinishOnABusyPool) {
    // Every worker runs an outer index that starts an inner run of its own: the inner runs must not wait
    // for helpers that cannot start.
    WorkerPool pool(2);
    std::atomic<int> inner{0};
    pool.ParallelFor(
        8,
        [&](std::size_t) {
            pool.ParallelFor(
                100, [&](std::size_t) { ++inner; }, 8);
        },
        8);
    EXPECT_EQ(inner.load(), 800);

    // The same from inside submitted tasks.
    std::vector<std::future<void>> tasks;
    std::atomic<int> fromTasks{0};
    for (int t = 0; t < 4; ++t) {
        tasks.push_back(pool.Submit([&] {
            pool.ParallelFor(
                50, [&](std::size_t) { ++fromTasks; }, 4);
        }));
    }
    for (auto& task : tasks) {
        task.get();
    }
    EXPECT_EQ(fromTasks.load(), 200);
}

TEST(WorkerPool, TheSharedPoolIsOneInstanceWithThreads) {
    WorkerPool& shared = WorkerPool::Shared();
    EXPECT_EQ(&shared, &WorkerPool::Shared());
    EXPECT_GE(shared.ThreadCount(), 1u);
    EXPECT_EQ(shared.Submit([] { return 5; }).get(), 5);
}

TEST(WorkerPool, TasksHandedOverOneAtATimeKeepMeetingTheSameThreads) {
    // Per-thread buffers (the JSON parser's) stay warm only if one caller's tasks do not wander over the
    // whole pool.
    // Each task is handed over only once every worker is idle again, so that a loaded machine (a worker
    // descheduled between its task and going idle) cannot make the test wander; then the worker that went
    // idle last, the one that ran the previous task, is the one woken every time.
    WorkerPool pool(16);
    const auto allIdle = [&pool] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pool.IdleCount() < pool.ThreadCount()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    };
    std::set<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(allIdle());
        threads.insert(pool.Submit([] { return std::this_thread::get_id(); }).get());
    }
    EXPECT_EQ(threads.size(), 1u);
}
