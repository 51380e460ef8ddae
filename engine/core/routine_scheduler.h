// The routines of a runtime (routine.h): started on a component, resumed in step 5 of a frame once their
// wait is over, stopped when asked or when their component's object is destroyed or deactivated.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/time.h"

#include <coroutine>
#include <cstddef>
#include <vector>

namespace Engine
{

class Component;

class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; 0 (and nothing runs) for an owner that is dead or
    // inactive.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    // Routines that have neither finished nor been stopped.
    std::size_t Count() const;
    // Step 5: resumes every routine whose wait is over at this time; routines started meanwhile wait for
    // the next frame.
    void Resume(const Time& time);
    // Destroys every routine without resuming it (the runtime ends).
    void Clear();

private:
    struct Entry
    {
        RoutineId Id;
        Component* Owner;
        std::coroutine_handle<Routine::promise_type> Frame;
        bool Stopped = false;
    };

    void Prune();

    std::vector<Entry> m_Routines;
    RoutineId m_NextId = 0;
    std::vector<RoutineId> m_Running; // innermost last
};

} // namespace Engine
