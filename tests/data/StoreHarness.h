#pragma once

// A runtime with the save scheduler and the store, booted against the current data directory. One
// harness is one run of the app: destroying it quits the runtime, which writes the pending saves.

#include "boot/BootInitializeContext.h"
#include "data/Database.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "savedata/SaveDataManager.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

namespace DataTest {

class StoreHarness {
public:
    StoreHarness() {
        runtime.RegisterScene("Store", [](Talvorn::Engine::Scene& scene) {
            auto& root = scene.AddRoot<Talvorn::Engine::ScreenObject>("Services");
            root.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
            root.AddChild<Marrowgate::Data::Database>("Database");
        });
        runtime.LoadScene("Store");
        runtime.Tick();
    }
    ~StoreHarness() {
        if (!runtime.IsQuitting()) {
            runtime.Quit();
        }
        runtime.Tick();
    }
    StoreHarness(const StoreHarness&) = delete;
    StoreHarness& operator=(const StoreHarness&) = delete;

    Marrowgate::Data::Database& database() { return *Marrowgate::Data::Database::Instance(); }
    Marrowgate::SaveData::SaveDataManager& saves() {
        return *Marrowgate::SaveData::SaveDataManager::Instance();
    }

    // Runs the store's boot step; true when it reported no error.
    bool Boot() {
        Marrowgate::Data::Database& store = database();
        const auto handle = store.StartStep(store.Initialize(context));
        EXPECT_TRUE(Talvorn::Testing::TickUntil(runtime, [&] { return !handle.IsRunning(); }));
        return !context.hasError;
    }

    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    Marrowgate::Boot::BootInitializeContext context;
};

} // namespace DataTest
