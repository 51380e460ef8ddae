// The routines of a runtime (routine.h): started on a component, resumed in step 5 of a frame once their
// wait is over, stopped when asked or when their component's object is destroyed or deactivated.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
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
    // Asked of every component that dies, most of which never started one: nothing to look at then.
    void StopAllOf(const Component& owner)
    {
        if (!m_Routines.empty())
            StopAllOfOwner(owner);
    }
    // Routines that have neither finished nor been stopped.
    std::size_t Count() const;
    // Whether routine id is one of them.
    bool IsRunning(RoutineId id) const;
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
        // What the routine waits for, copied from its frame when it suspends, so that a frame's pass over
        // the routines reads their frames only to resume them (Until's predicate stays in the frame).
        detail::RoutineWait::Kind Wait = detail::RoutineWait::Kind::None;
        std::uint64_t EarliestFrame = 0;
        double ResumeAt = 0.0;
    };

    void StopAllOfOwner(const Component& owner);
    // After a routine has suspended or finished in Start or Resume.
    void Suspended(Entry& entry);
    // Frees the routines that finished or were stopped; nothing to do unless m_MayPrune.
    void Prune();

    std::vector<Entry> m_Routines;
    bool m_MayPrune = false; // a routine may have finished or been stopped since the last full Prune
    RoutineId m_NextId = 0;
    std::vector<RoutineId> m_Running; // innermost last
};

} // namespace Engine
