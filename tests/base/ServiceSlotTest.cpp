/*
 * Drives a slot that hands out the current service: the installed one, or else a default built by
 * the function given at construction. The tests install and reset through SetCurrent, nest scoped
 * overrides that put the earlier state back, and listen through the optional change handler. The
 * last two deal with locking and threads: destructors that call back into the slot, and readers
 * that run while another thread swaps services.
 */
#include "base/ServiceSlot.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Talvorn::Base::ServiceSlot;

namespace {

struct Service {
    explicit Service(std::string name) : name(std::move(name)) {}
    std::string name;
};

using Slot = ServiceSlot<const Service>;

std::shared_ptr<const Service> Make(std::string name) {
    return std::make_shared<const Service>(std::move(name));
}

} // namespace

TEST(ServiceSlot, DefaultIsMadeOnFirstNeedAndKept) {
    int made = 0;
    Slot slot([&] {
        ++made;
        return Make("default");
    });
    const auto installed = Make("installed");
    slot.SetCurrent(installed);
    EXPECT_EQ(slot.Current(), installed);
    EXPECT_EQ(made, 0); // nothing asked for the default yet

    // Null means that nothing is installed, so the read that follows is the first to need the
    // maker.
    slot.SetCurrent(nullptr);
    const auto first = slot.Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "default");
    slot.SetCurrent(installed);
    slot.SetCurrent(nullptr);
    EXPECT_EQ(slot.Current(), first); // the same default object, not a new one per reset
    EXPECT_EQ(made, 1);
}

TEST(ServiceSlot, WithoutDefaultMakerNothingIsCurrentUntilInstalled) {
    Slot slot;
    EXPECT_EQ(slot.Current(), nullptr);
    const auto installed = Make("installed");
    slot.SetCurrent(installed);
    EXPECT_EQ(slot.Current(), installed);
    slot.SetCurrent(nullptr);
    EXPECT_EQ(slot.Current(), nullptr);
}

TEST(ServiceSlot, ScopedOverridesNestAndPutBackWhatWasInstalled) {
    Slot slot([] { return Make("default"); });
    // Read before any override, so that the later comparisons ask for this same default object and
    // not just for an equal name.
    const auto defaultService = slot.Current();
    const auto outer = Make("outer");
    const auto inner = Make("inner");
    {
        Slot::ScopedOverride outerScope(slot, outer);
        EXPECT_EQ(slot.Current(), outer);
        {
            Slot::ScopedOverride innerScope(slot, inner);
            EXPECT_EQ(slot.Current(), inner);
            // A change made inside the scope ends with it.
            slot.SetCurrent(Make("changed inside"));
        }
        EXPECT_EQ(slot.Current(), outer);
        {
            // Null is an override too: it hides "outer" and shows the default until the scope
            // ends.
            Slot::ScopedOverride backToDefault(slot, nullptr);
            EXPECT_EQ(slot.Current(), defaultService);
        }
        EXPECT_EQ(slot.Current(), outer);
    }
    EXPECT_EQ(slot.Current(), defaultService);
    // The default was current before the scopes, not installed: a later default reset still works.
    slot.SetCurrent(inner);
    slot.SetCurrent(nullptr);
    EXPECT_EQ(slot.Current(), defaultService);
}

TEST(ServiceSlot, ChangeHandlerHearsEveryChangeInOrder) {
    std::vector<std::string> heard;
    Slot slot({}, [&](const std::shared_ptr<const Service>& installed) {
        heard.push_back(installed ? installed->name : "(none)");
    });
    slot.SetCurrent(Make("a"));
    { Slot::ScopedOverride scope(slot, Make("b")); }
    slot.SetCurrent(nullptr);
    // SetCurrent gives "a", the override "b" on entry and "a" again on exit, and the reset
    // "(none)". Leaving a scope is reported like any other change.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a", "(none)"}));
}

TEST(ServiceSlot, ReplacedServiceIsReleasedOutsideTheLock) {
    // A service whose destructor asks for the current one (a scheduler that flushes through the current
    // clock, say) would deadlock if the slot let it go while holding its own lock.
    struct Asking {
        // A plain pointer, so the slot has to outlive the service; the reset at the end of the
        // test lets the last one go while the slot still exists.
        ServiceSlot<Asking>* slot = nullptr;
        ~Asking() { static_cast<void>(slot->Current()); }
    };
    ServiceSlot<Asking> slot;
    const auto make = [&] {
        auto service = std::make_shared<Asking>();
        service->slot = &slot;
        return service;
    };
    // From here the slot drops a service in three ways: at the end of an override, on replacement
    // and on reset. A deadlock would show as a test that never returns.
    slot.SetCurrent(make());
    { ServiceSlot<Asking>::ScopedOverride scope(slot, make()); }
    slot.SetCurrent(make());
    slot.SetCurrent(nullptr);
    EXPECT_EQ(slot.Current(), nullptr);
}

TEST(ServiceSlot, ReadersOnOtherThreadsAlwaysSeeAWholeService) {
    Slot slot([] { return Make("default"); });
    std::atomic<bool> stop = false;
    std::atomic<int> broken = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const auto service = slot.Current();
                // A null here would mean that a swap has a moment with neither an installed
                // service nor the default.
                if (!service ||
                    (service->name != "default" && service->name != "a" && service->name != "b")) {
                    ++broken;
                }
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        Slot::ScopedOverride scope(slot, Make(i % 2 == 0 ? "a" : "b"));
        // Every third round also resets inside the scope, so the default shows there too and the
        // override's exit has to cope with a changed slot.
        if (i % 3 == 0) {
            slot.SetCurrent(nullptr);
        }
    }
    // Must come before the joins, as the readers loop until they see it.
    stop = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(slot.Current()->name, "default");
}
