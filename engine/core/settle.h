// Looping decorations come to rest while the player is away, so that a still board is a still picture and
// the frontends draw nothing for it. The rule: once no key or touch has gone down for Runtime::SettleAfter
// seconds of game time (Runtime::Idle), a looping animation that settles runs on to the end of the cycle it
// is in and stands there, in the pose it starts each cycle with; the next key or touch lets it run on from
// that point, so it neither jumps when it stops nor when it starts again. Until the first settling its time
// is the same as without the rule.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine
{

// A settling loop's time after a step from previous to next (seconds into the loop, cycle seconds long).
inline double SettledLoopTime(double previous, double next, double cycle, bool idle)
{
    if (!idle || !(cycle > 0.0) || !(next > previous))
        return next;
    // A time within a millionth of a cycle of a cycle's end stands at that end, so a loop held there stays.
    const double end = std::max(previous, std::ceil(previous / cycle - 1e-6) * cycle);
    return std::min(next, end);
}

} // namespace Engine
