#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Identifies a started routine; a default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables of a timed routine.
struct NextFrame {};
struct WaitSeconds {  // game (scaled) time
    float seconds;
};
struct WaitRealSeconds {  // real (unscaled) time
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine;

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Until, Child } kind = Kind::None;
    int64_t setFrame = 0;  // never resumed in the frame the wait was set
    double until = 0;
    std::function<bool()> condition;
    uint64_t child = 0;

    // Cheaper than assigning a fresh wait: most waits never had a condition to drop.
    void Reset(Kind k, int64_t frame) {
        kind = k;
        setFrame = frame;
        until = 0;
        child = 0;
        if (condition) condition = nullptr;
    }
};

// A C++20 coroutine run by the engine's scheduler on the main thread. Write routines as functions returning
// Routine; pass values, not references, and await one of the awaitables above or another Routine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a free list, so starting a routine in play allocates nothing once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        struct Awaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(WaitRealSeconds w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(Routine child);
        Awaiter await_transform(RoutineHandle running);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_{};
};

}  // namespace engine
