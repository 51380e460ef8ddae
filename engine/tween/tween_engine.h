// The runtime's tween engine: owns every tween and sequence that plays by itself and advances them once a
// frame, in frame step 6, by game time (or unscaled time for those set so).
//
// When a new tweener starts. Its clock starts at the moment it is made, read from the runtime's clock,
// and every update advances it to the runtime's clock of that frame. So a sequence built before step 6
// of a frame (in an Input hook, Start, Update or a routine) gets its first update in that same frame's
// step 6, at its time 0: what is inserted at 0 runs then, and it has not yet lost any time. One built in
// or after step 6 (inside a tween callback, in LateUpdate, between frames) gets its first update in the
// next frame's step 6, advanced by that frame's length, since that much game time passed after it was made.
// Either way no time before its creation counts, and it never runs inside the engine step that made it.
#pragma once

#include "engine/core/runtime.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <memory>
#include <vector>

namespace Engine
{

class TweenEngine : public RuntimeService
{
public:
    explicit TweenEngine(Runtime& runtime);
    // The runtime's engine, created (and hooked into frame step 6) on first use.
    static TweenEngine& Of(Runtime& runtime) { return runtime.Service<TweenEngine>(); }
    static TweenEngine& Current() { return Of(Runtime::Current()); }

    std::shared_ptr<Tween> To(Tween::Getter getter, Tween::Setter setter, float endValue, float duration);
    std::shared_ptr<Sequence> NewSequence();

    // Frame step 6; runs from the runtime's Tweens hook.
    void Update();

    // Tweens and sequences that play by themselves and have not finished (those inside a sequence are
    // counted with it).
    std::size_t PlayingCount() const;
    void KillAll(bool complete = false);

private:
    void Register(const std::shared_ptr<Tweener>& tweener);

    Runtime& m_Runtime;
    std::vector<std::shared_ptr<Tweener>> m_Playing;
    std::vector<std::shared_ptr<Tweener>> m_New; // made since the last update began
    bool m_Updating = false;
};

} // namespace Engine
