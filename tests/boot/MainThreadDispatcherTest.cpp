/*
 * Checks that work queued on the dispatcher from whichever thread runs on the main thread, inside
 * Runtime::Tick. Apart from the first, the tests build a Runtime, add a dispatcher, queue actions
 * and tick by hand, so what has run can be checked between frames. Instance, Exists and TryEnqueue
 * are static and work without a reference to the dispatcher, so its creation and destruction are
 * tested through them.
 */
#include "boot/MainThreadDispatcher.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/Runtime.h"
#include "support/RuntimeDriver.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace Marrowgate::Boot;
using namespace Talvorn::Base;
using namespace Talvorn::Engine;

TEST(MainThreadDispatcher, InstanceWithoutDispatcherNamesTheMissingObject) {
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    try {
        // With no Runtime alive Instance throws, while TryEnqueue below reports the same absence
        // by returning false.
        MainThreadDispatcher::Instance();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"MainThreadDispatcher\" object"), std::string::npos);
    }
    EXPECT_FALSE(MainThreadDispatcher::TryEnqueue([] {}));
}

TEST(MainThreadDispatcher, FirstDispatcherRecordsItselfAndPersists) {
    Runtime runtime;
    // This one hangs below a root, so the scene check also covers a dispatcher that is not a root
    // itself.
    auto& first = runtime.AddRoot<ScreenObject>("Root").AddChild<MainThreadDispatcher>("Dispatcher");
    auto& second = runtime.AddRoot<MainThreadDispatcher>("Second");
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &first);
    EXPECT_EQ(first.GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(second.GetScene(), &runtime.ActiveScene());

    ScreenObject::Destroy(second);
    runtime.Tick();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &first); // the second never held the record
    ScreenObject::Destroy(first);
    runtime.Tick();
    EXPECT_FALSE(MainThreadDispatcher::Exists());
}

TEST(MainThreadDispatcher, ActionFromAnotherThreadRunsNextFrameOnTheMainThread) {
    Runtime runtime;
    auto& dispatcher = runtime.AddRoot<MainThreadDispatcher>("Dispatcher");
    runtime.Tick();

    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // i is copied because the action runs in a later Tick, after the loop variable is
            // gone. order needs no lock, since the worker only queues and is joined before the
            // main thread reads it.
            MainThreadDispatcher::Instance().Enqueue([&, i] {
                offMain = offMain || std::this_thread::get_id() != mainThread;
                order.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    runtime.Tick();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(offMain);
    static_cast<void>(dispatcher);
}

TEST(MainThreadDispatcher, ManyThreadsKeepTheirOwnOrder) {
    Runtime runtime;
    runtime.AddRoot<MainThreadDispatcher>("Dispatcher");
    constexpr int kThreads = 4;
    constexpr int kActions = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kActions; ++i) {
                MainThreadDispatcher::TryEnqueue([&, t, i] { seen[t].push_back(i); });
            }
        });
    }
    // Frames run while the threads are still enqueueing.
    for (int frame = 0; frame < 50; ++frame) {
        runtime.Tick();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // After the joins nothing more can arrive, so one frame must drain whatever is left, up to all
    // 2000 actions.
    runtime.Tick();
    for (int t = 0; t < kThreads; ++t) {
        // A lost action would leave the rest still sorted, so the count is checked first.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kActions));
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
}

TEST(MainThreadDispatcher, QueueRunsOncePerFrameAndSurvivesFailures) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& dispatcher = runtime.AddRoot<MainThreadDispatcher>("Dispatcher");
    std::vector<std::string> trace;
    dispatcher.Enqueue([&] {
        trace.push_back("first");
        // Waits for the next frame, so an action that keeps queueing itself cannot hold up the
        // current one.
        dispatcher.Enqueue([&] { trace.push_back("enqueued while running"); });
    });
    dispatcher.Enqueue([] { throw std::runtime_error("callback failed"); });
    // Queued behind the throwing action, so "step begins" in the trace proves the failure did not
    // stop the queue. The step reads trace through the lambda's captures after NextFrame, so the
    // lambda has to stay alive until then.
    dispatcher.EnqueueStep([&]() -> Step {
        trace.push_back("step begins");
        co_await NextFrame{};
        trace.push_back("step ends");
    });
    runtime.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "step begins"}));
    EXPECT_TRUE(
        capture.ContainsPrefix(LogLevel::Error, "[Step] A step of \"Dispatcher\" failed: callback failed"));
    runtime.Tick();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"first", "step begins", "enqueued while running", "step ends"}));
    EXPECT_THROW(dispatcher.Enqueue(nullptr), std::invalid_argument);
}
