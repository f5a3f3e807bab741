#pragma once

// A screen object that writes each hook it receives into a shared journal as "<name>.<hook>", and
// can run a test's code inside its hooks.

#include "engine/Journal.h"
#include "engine/ScreenObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine::Testing {

class HookProbe : public ScreenObject {
public:
    explicit HookProbe(Journal& journal) : m_Journal(journal) {}

    std::function<void(HookProbe&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;
    int configured = 0;         // set by a builder after creation
    int configuredAtAwake = -1; // what Awake saw

protected:
    void Awake() override {
        configuredAtAwake = configured;
        Record("Awake");
        Run(onAwake);
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        Run(onStart);
    }
    void Update() override {
        Record("Update");
        Run(onUpdate);
    }
    void LateUpdate() override {
        Record("LateUpdate");
        Run(onLateUpdate);
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override {
        Record("OnDestroy");
        Run(onDestroy);
    }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const char* hook) { m_Journal.Add(Name() + "." + hook); }
    void Run(const std::function<void(HookProbe&)>& f) {
        if (f) {
            f(*this);
        }
    }
    Journal& m_Journal;
};

} // namespace Talvorn::Engine::Testing
