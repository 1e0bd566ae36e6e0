#pragma once
// Timed sequences: C++20 coroutines started on a component. A sequence awaits
// game-time waits, the next frame or a condition; the runtime resumes it in the
// sequence phase of the frame and never resumes one whose component is gone.
//
//   kb::Sequence Blink(kb::GameObject* lamp) {
//       for (;;) { lamp->setActive(!lamp->activeSelf()); co_await kb::waitSeconds(0.5); }
//   }
//   startSequence("Blink", Blink(lamp));

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace kb {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;               ///< for Seconds: game seconds to wait (set by the awaiter)
    double due = 0;                   ///< for Seconds: game time at which to resume (set by the runtime)
    bool armed = false;               ///< the runtime has turned seconds into a due time
    long long frame = 0;              ///< for NextFrame: frame number after which to resume
    std::function<bool()> condition;  ///< for Until
};

/// The coroutine type of a timed sequence. Move-only; owns its coroutine frame.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(HandleType h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    HandleType handle() const { return h_; }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    HandleType h_;
};

namespace detail {

/// Awaiter that records a wait in the promise and suspends.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Waits the given game seconds (scaled by the time scale).
inline detail::WaitAwaiter waitSeconds(double seconds) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    w.seconds = seconds;
    return {std::move(w)};
}

/// Waits until the next frame's sequence phase.
inline detail::WaitAwaiter nextFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::NextFrame;
    return {std::move(w)};
}

/// Waits until the condition holds (checked once per frame, first on the next frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace kb
