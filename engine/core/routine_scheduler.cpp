/*
 * Drives component-owned coroutines from one wait to the next. Start runs a routine to its first
 * wait and Resume, called once per Runtime::Step, continues those whose wait is over; both then
 * have Suspended copy the new wait from the promise into the entry. Stopping only marks an entry,
 * and Prune destroys its frame once the routine is no longer on m_Running, the stack of routines
 * being executed.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine
{

namespace detail
{
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds)
{
    Runtime& r = Runtime::Current();
    wait.Type = kind;
    // FrameCount goes up at the end of Step, so between frames it already names the next one. A
    // wait begun during frame 7 stores 7 + 1 = 8; one begun just after frame 7 reads 8 and adds
    // nothing. Both resume in frame 8 at the earliest.
    wait.EarliestFrame = r.GetTime().FrameCount + (r.InStep() ? 1 : 0);
    wait.Predicate = nullptr;
    // GameTime advances by dt * TimeScale, so at scale 0.5 a 2 second wait lasts 4 unscaled
    // seconds, and at scale 0 it never ends.
    if (kind == RoutineWait::Kind::GameTime)
        wait.ResumeAt = r.GetTime().GameTime + seconds;
    else if (kind == RoutineWait::Kind::RealTime)
        wait.ResumeAt = r.GetTime().UnscaledTime + seconds;
}

void ReportRoutineException()
{
    try
    {
        // Rethrows the exception being handled so its type can be told apart; outside a catch
        // handler this would terminate the program.
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("A routine failed: ") + e.what());
    }
    catch (...)
    {
        Log::Error("A routine failed.");
    }
}
} // namespace detail

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

void RoutineScheduler::Clear()
{
    for (auto& r : m_Routines)
        if (r.Frame)
            r.Frame.destroy();
    m_Routines.clear();
    m_MayPrune = false;
}

void RoutineScheduler::Suspended(Entry& entry)
{
    if (entry.Frame.done())
    {
        m_MayPrune = true;
        return;
    }
    const detail::RoutineWait& wait = entry.Frame.promise().Wait;
    entry.Wait = wait.Type;
    entry.EarliestFrame = wait.EarliestFrame;
    entry.ResumeAt = wait.ResumeAt;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine)
{
    auto frame = routine.Release();
    if (!frame)
        return 0;
    if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy())
    {
        frame.destroy();
        return 0;
    }
    // Counting up before use makes 1 the first id, which leaves 0 to mean that nothing was
    // started.
    const RoutineId id = ++m_NextId;
    const std::size_t index = m_Routines.size();
    m_Routines.push_back({id, &owner, frame});
    // Runs at once up to its first wait.
    m_Running.push_back(id);
    frame.resume(); // may start routines: m_Routines may grow
    m_Running.pop_back();
    // Looked up again by index, since a nested Start may have reallocated the vector.
    Suspended(m_Routines[index]);
    Prune();
    return id;
}

void RoutineScheduler::Stop(RoutineId id)
{
    for (auto& r : m_Routines)
        if (r.Id == id)
            r.Stopped = m_MayPrune = true;
    Prune();
}

void RoutineScheduler::StopAllOfOwner(const Component& owner)
{
    bool any = false;
    for (auto& r : m_Routines)
        if (r.Owner == &owner)
            r.Stopped = any = true;
    if (any)
    {
        m_MayPrune = true;
        Prune();
    }
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(
        m_Routines.begin(), m_Routines.end(), [](const Entry& r) { return !r.Stopped && !r.Frame.done(); }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const
{
    for (const Entry& r : m_Routines)
        if (r.Id == id)
            return !r.Stopped && r.Frame && !r.Frame.done();
    return false;
}

void RoutineScheduler::Prune()
{
    // A routine that is running (it stopped itself, or its owner died under it) is freed once it suspends;
    // entries are only erased when no routine is running, so indices stay valid while resuming.
    if (!m_MayPrune)
        return;
    for (auto& r : m_Routines)
    {
        // Destroying a coroutine that is not suspended is undefined behaviour, so running ones are
        // left for a later Prune. An empty handle was already freed by a nested call.
        if (!r.Frame || std::find(m_Running.begin(), m_Running.end(), r.Id) != m_Running.end())
            continue;
        if (r.Stopped || r.Frame.done())
        {
            r.Frame.destroy();
            r.Frame = {};
        }
    }
    // m_MayPrune stays set while anything runs, so the outermost call still erases the emptied
    // entries.
    if (m_Running.empty())
    {
        std::erase_if(m_Routines, [](const Entry& r) { return !r.Frame; });
        m_MayPrune = false;
    }
}

void RoutineScheduler::Resume(const Time& time)
{
    using Kind = detail::RoutineWait::Kind;
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count && i < m_Routines.size(); ++i)
    {
        Entry& r = m_Routines[i];
        if (!r.Frame || r.Stopped)
            continue;
        if (!r.Owner->IsAlive() || !r.Owner->Object().ActiveInHierarchy())
        {
            r.Stopped = m_MayPrune = true;
            continue;
        }
        // Tested before the wait itself, so even a wait of zero seconds lasts until a later frame.
        if (time.FrameCount < r.EarliestFrame)
            continue;
        bool ready = false;
        switch (r.Wait)
        {
        case Kind::GameTime:
            // The slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, which
            // would delay a 1 second wait by a frame.
            ready = time.GameTime + 1e-9 >= r.ResumeAt;
            break;
        case Kind::RealTime:
            ready = time.UnscaledTime + 1e-9 >= r.ResumeAt;
            break;
        case Kind::Until:
        {
            const auto& predicate = r.Frame.promise().Wait.Predicate;
            ready = !predicate || predicate();
            break;
        }
        case Kind::Frame:
        case Kind::None:
            ready = true;
            break;
        }
        if (!ready || r.Frame.done())
            continue;
        const RoutineId id = r.Id;
        auto frame = r.Frame;
        m_Running.push_back(id);
        frame.resume(); // may start routines: m_Routines may grow, so r is not used after this
        m_Running.pop_back();
        Suspended(m_Routines[i]);
    }
    Prune();
}

} // namespace Engine
