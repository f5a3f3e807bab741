#pragma once

// A headless host on its own runtime with a full-screen root, and probe nodes that record the pointer
// events they take.

#include "engine/Runtime.h"
#include "engine/TemplateBuilder.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/IKeyHandler.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine::Testing {

// An image that takes every pointer event and writes them into a journal ("Name:click").
class Probe : public Image,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public ILongPressHandler,
              public IDragHandler {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onClick;
    double longPressTime = -1.0;

    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override {
        Write("click");
        if (onClick) {
            onClick();
        }
    }
    void OnLongPress(const PointerEventData&) override { Write("longpress"); }
    double LongPressTime() const override { return longPressTime; }
    void OnBeginDrag(const PointerEventData&) override { Write("begindrag"); }
    void OnDrag(const PointerEventData& event) override {
        lastPixelDelta = event.pixelDelta;
        lastRate = event.screenWidthRate;
        if (!journal->empty() && journal->back() == Name() + ":drag") {
            return; // one entry for a run of drags
        }
        Write("drag");
    }
    void OnEndDrag(const PointerEventData&) override { Write("enddrag"); }

    Vector2 lastPixelDelta{};
    float lastRate = 0.0f;

private:
    void Write(const char* what) {
        if (journal != nullptr) {
            journal->push_back(Name() + ":" + what);
        }
    }
};

// A screen that would take every key: counts what reaches it.
class KeyCounter : public ScreenObject, public IKeyHandler {
public:
    int keys = 0;
    bool OnKeyDown(const KeyEvent&) override {
        ++keys;
        return true;
    }
};

struct HostedScreen {
    explicit HostedScreen(int width = 1080, int height = 2340)
        : host(runtime, width, height), root(runtime.AddRoot<ScreenObject>("Root")) {
        root.Layout().Stretch();
    }

    Probe& PlaceProbe(ScreenObject& parent, std::string name, const TopLeftRect& rect) {
        Probe& probe = Build(parent).Add<Probe>(std::move(name), rect);
        probe.journal = &journal;
        return probe;
    }

    Runtime runtime{ClockMode::Virtual};
    HeadlessHost host;
    ScreenObject& root;
    std::vector<std::string> journal;
};

} // namespace Talvorn::Engine::Testing
