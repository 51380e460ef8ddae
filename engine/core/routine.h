// Routines: C++20 coroutines that a component starts and the runtime resumes once their wait is over
// (frame step 5). A routine waits with one of four awaiters:
//   co_await WaitForSeconds{s};          // game time (scaled)
//   co_await WaitForSecondsRealtime{s};  // unscaled time
//   co_await WaitUntil{[&] { return ready; }};
//   co_await NextFrame{};
// A routine never resumes in the frame in which it started waiting, and it ends with its component's
// object (destroyed or deactivated).
//
// The awaiters are trivially destructible on purpose: g++ 12 destroys non-trivial temporaries of a
// co_await expression twice. So a WaitUntil predicate may capture only what is trivially copyable
// (references, pointers, numbers); state it needs beyond that lives in the routine's own locals, which
// it captures by reference. The compiler refuses any other predicate.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine
{

using RoutineId = std::uint64_t;

struct WaitForSeconds
{
    double Seconds;
};
struct WaitForSecondsRealtime
{
    double Seconds;
};
class WaitUntil
{
public:
    template <class F>
    requires(std::is_trivially_copyable_v<F> && sizeof(F) <= 4 * sizeof(void*) &&
             alignof(F) <= alignof(std::max_align_t) && std::is_invocable_r_v<bool, const F&>)
        WaitUntil(F predicate)
        : m_Call(&Call<F>)
    {
        std::memcpy(m_Storage, &predicate, sizeof(F));
    }
    bool operator()() const { return m_Call(m_Storage); }

private:
    template <class F>
    static bool Call(const void* storage)
    {
        // A trivially copyable object copied byte for byte is that object.
        return (*std::launder(reinterpret_cast<const F*>(storage)))();
    }
    alignas(std::max_align_t) unsigned char m_Storage[4 * sizeof(void*)];
    bool (*m_Call)(const void*);
};
struct NextFrame
{
};

namespace detail
{
struct RoutineWait
{
    enum class Kind
    {
        None,
        GameTime,
        RealTime,
        Until,
        Frame
    };
    Kind Type = Kind::None;
    double ResumeAt = 0.0;
    std::uint64_t EarliestFrame = 0; // the first frame in which it may resume
    std::function<bool()> Predicate;
};
// Filled from the live Runtime when a routine suspends.
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds);
void ReportRoutineException();
} // namespace detail

class Routine
{
public:
    struct promise_type
    {
        detail::RoutineWait Wait;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { detail::ReportRoutineException(); }

        struct Awaiter
        {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w)
        {
            detail::BeginWait(Wait, detail::RoutineWait::Kind::GameTime, w.Seconds);
            return {};
        }
        Awaiter await_transform(WaitForSecondsRealtime w)
        {
            detail::BeginWait(Wait, detail::RoutineWait::Kind::RealTime, w.Seconds);
            return {};
        }
        Awaiter await_transform(WaitUntil w)
        {
            detail::BeginWait(Wait, detail::RoutineWait::Kind::Until, 0.0);
            Wait.Predicate = w;
            return {};
        }
        Awaiter await_transform(NextFrame)
        {
            detail::BeginWait(Wait, detail::RoutineWait::Kind::Frame, 0.0);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    void Reset()
    {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }
    std::coroutine_handle<promise_type> m_Handle;
};

} // namespace Engine
