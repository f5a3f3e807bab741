#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace Talvorn::Engine {

struct NextFrame;
struct EndOfFrame;
struct Seconds;
struct Until;
class StepHandle;
class Step;

namespace Detail {
class StepTask;

template <class A>
inline constexpr bool IsStepAwaitable =
    std::is_same_v<A, NextFrame> || std::is_same_v<A, EndOfFrame> || std::is_same_v<A, Seconds> ||
    std::is_same_v<A, Until> || std::is_same_v<A, Step> || std::is_same_v<A, StepHandle>;
} // namespace Detail

// A resumable step: a coroutine driven by the frame loop.
//
//     Step Blink(Label& label) {
//         for (int i = 0; i < 3; ++i) {
//             label.SetActive(false);
//             co_await Seconds(0.5);
//             label.SetActive(true);
//             co_await NextFrame{};
//         }
//     }
//     owner.StartStep(Blink(label));
//
// A Step starts suspended and does nothing until it is started on an owner (ScreenObject::StartStep,
// which runs it at once up to its first wait) or awaited from another step. `co_await Inner()` runs the
// inner step as part of the awaiting one: the awaiting step continues the moment the inner one ends,
// in the same frame, and an exception escaping the inner step is rethrown at the co_await. Inside a
// step only NextFrame, EndOfFrame, Seconds, Until, another Step and a StepHandle can be awaited.
//
// Steps that are member functions capture `this`: start them on that object (or one that dies with
// it), so that they are stopped when it is destroyed. Parameters are copied into the frame, so pass
// values, not references to things that may go first. A lambda coroutine keeps its captures in the
// lambda object, not in the frame: keep the lambda alive while the step runs, or hand the lambda
// itself to StartStep (`owner.StartStep([this]() -> Step {...})`), which does that for you.
class [[nodiscard]] Step {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    class promise_type {
    public:
        Step get_return_object() noexcept { return Step(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { m_Exception = std::current_exception(); }

        template <class A> A&& await_transform(A&& awaitable) const noexcept {
            static_assert(
                Detail::IsStepAwaitable<std::remove_cvref_t<A>>,
                "a Step can await only NextFrame, EndOfFrame, Seconds, Until, a Step or a StepHandle");
            return std::forward<A>(awaitable);
        }

        Detail::StepTask* Task() const noexcept { return m_Task; }
        void SetTask(Detail::StepTask* task) noexcept { m_Task = task; }
        const std::exception_ptr& Exception() const noexcept { return m_Exception; }

    private:
        friend class Step;
        std::coroutine_handle<> m_Continuation;
        std::exception_ptr m_Exception;
        Detail::StepTask* m_Task = nullptr;
    };

    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) const noexcept;
        void await_resume() const;
    };

    // An empty step: starting or awaiting it finishes at once.
    Step() noexcept = default;
    Step(Step&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Step& operator=(Step&& other) noexcept;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step();

    bool IsEmpty() const noexcept { return !m_Handle; }

    Awaiter operator co_await() const& noexcept { return Awaiter{m_Handle}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{m_Handle}; }

    // Hands the coroutine frame over to the caller (the scheduler), which then owns it.
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }

private:
    explicit Step(Handle handle) noexcept : m_Handle(handle) {}
    Handle m_Handle;
};

} // namespace Talvorn::Engine
