#pragma once

#include "engine/Step.h"

#include <functional>

namespace Talvorn::Engine {

// What a Step can wait for. Each resumes the step in a fixed place of the frame (see Runtime::Tick):
//
// NextFrame   - the steps phase of the next frame (after Update).
// EndOfFrame  - the end-of-frame phase of this frame (after LateUpdate, before destroyed objects
//               leave and pending scene loads happen); awaited inside that phase, of the next frame.
// Seconds(s)  - the steps phase of the first later frame at which the runtime clock has advanced by
//               at least s seconds since the wait began (always at least one frame).
// Until(pred) - at once when pred() already holds; otherwise the first steps phase in which it holds.
//               pred is evaluated once per frame; an exception from it fails the step.
//
// Compiler note (GCC 12): a temporary that owns memory and is created while building the operand of
// a co_await is destroyed twice. `co_await Until([&] {...})`, `co_await Until([this] {...})` and
// `co_await Inner(std::move(text))` are fine; a lambda that captures a string, vector or shared_ptr
// by value is not. Name such an awaitable first:
//     Until allSaved([pending = m_Pending] { return pending.empty(); });
//     co_await allSaved;

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle step) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle step) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(double seconds) : seconds(seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle step) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> predicate);
    std::function<bool()> predicate;

    bool await_ready() const { return predicate(); }
    void await_suspend(Step::Handle step);
    void await_resume() const noexcept {}
};

} // namespace Talvorn::Engine
