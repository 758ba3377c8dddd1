#pragma once
// A routine: a C++20 coroutine that yields wait instructions, nested routines or
// handles of running routines. It runs when a behaviour starts it; until then it is
// suspended before its first statement.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "engine/coroutine/YieldInstructions.h"

namespace engine {

class Coroutine;

// A running routine, as StartCoroutine returns it; yielding it waits for that routine.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

struct NextFrame {};

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The nested routine a promise yielded, kept until the scheduler takes it.
    struct Nested {
        Handle handle;
    };
    using Yielded = std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime,
                                 WaitForEndOfFrame, WaitForFixedUpdate, WaitUntil, WaitWhile,
                                 std::shared_ptr<CustomYieldInstruction>, Nested, CoroutineHandle>;

    struct promise_type {
        Yielded yielded{NextFrame{}};
        std::exception_ptr exception;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return Set(NextFrame{}); }
        std::suspend_always yield_value(WaitForSeconds w) { return Set(w); }
        std::suspend_always yield_value(WaitForSecondsRealtime w) { return Set(w); }
        std::suspend_always yield_value(WaitForEndOfFrame w) { return Set(w); }
        std::suspend_always yield_value(WaitForFixedUpdate w) { return Set(w); }
        std::suspend_always yield_value(WaitUntil w) { return Set(std::move(w)); }
        std::suspend_always yield_value(WaitWhile w) { return Set(std::move(w)); }
        std::suspend_always yield_value(CoroutineHandle h) { return Set(h); }
        template <class T>
        requires std::is_base_of_v<CustomYieldInstruction, T> std::suspend_always yield_value(
            std::shared_ptr<T> instruction) {
            return Set(std::shared_ptr<CustomYieldInstruction>(std::move(instruction)));
        }
        std::suspend_always yield_value(Coroutine&& nested) {
            return Set(Nested{nested.Release()});
        }

    private:
        template <class T>
        std::suspend_always Set(T&& value) {
            yielded = std::forward<T>(value);
            return {};
        }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace engine
