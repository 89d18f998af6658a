#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace quiver::engine {

/// A routine stepped by the scene once per tick, written as a C++20 coroutine:
///
///     FrameTask Blink() { while (true) { co_await WaitSeconds{0.5f}; Toggle(); } }
///
/// The body runs at once up to its first wait. Waits: NextFrame, WaitSeconds (game time, so the
/// time scale slows it) and WaitUntil (a predicate checked once per tick).
class FrameTask {
  public:
    enum class WaitKind { kNone, kNextFrame, kSeconds, kUntil };

    struct promise_type {
        WaitKind wait = WaitKind::kNone;
        double due = 0.0;
        bool (*predicate)(const void*) = nullptr;
        const void* predicateContext = nullptr;

        FrameTask get_return_object() {
            return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle handle) : handle_(handle) {}
    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    /// Hands the coroutine over to its runner.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

/// Resumes on the next tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept {
        handle.promise().wait = FrameTask::WaitKind::kNextFrame;
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first tick at which `seconds` of game time have passed.
struct WaitSeconds {
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first later tick at which the predicate holds. The predicate lives in the
/// suspended coroutine's frame, so waiting allocates nothing.
template <typename Predicate>
struct WaitUntil {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = FrameTask::WaitKind::kUntil;
        promise.predicate = [](const void* context) {
            return static_cast<bool>((*static_cast<const Predicate*>(context))());
        };
        promise.predicateContext = &predicate;
    }
    void await_resume() const noexcept {}
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace quiver::engine
