// What float tweens and sequences share: a life that ends in completion or a kill, an optional owner that
// it dies with, and the clock it runs on (game time, or unscaled time).
//
// The TweenEngine owns every tweener that plays by itself and advances it in frame step 6. Callers keep a
// std::shared_ptr when they want to ask about it or kill it later; once a tweener has finished, the engine
// drops the callbacks it holds, so whatever they captured is released even while a caller keeps it.
#pragma once

#include "engine/core/object.h"

#include <memory>

namespace Engine
{

class TweenEngine;
class Sequence;

class Tweener : public std::enable_shared_from_this<Tweener>
{
public:
    // Times closer than this count as the same moment: insert times computed in float and a clock summed
    // from frame lengths in double then agree (six frames of 1/60 s reach 0.1 s).
    static constexpr double TimeEpsilon = 1e-5;

    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    virtual ~Tweener() = default;

    // Neither complete nor killed; a new tweener plays from the engine's next update.
    bool IsPlaying() const { return m_State == State::Playing; }
    // Ran to its end, and its completion callback was called.
    bool IsComplete() const { return m_State == State::Complete; }
    bool IsKilled() const { return m_State == State::Killed; }

    // Seconds played so far, and the length (a float tween's duration, a sequence's latest item end).
    double Elapsed() const { return m_Elapsed; }
    virtual double Duration() const = 0;

    // Stops it for good. With complete false nothing more runs, the completion callback neither; with
    // complete true it jumps to its end at once, running on the way what a long frame would run. Safe from
    // inside its own callbacks: the kill takes effect when the running callback returns.
    void Kill(bool complete = false);

    bool InSequence() const { return m_InSequence; }
    bool Unscaled() const { return m_Unscaled; }

protected:
    enum class State
    {
        Playing,
        Complete,
        Killed,
    };

    void BindOwner(const Object& owner) { m_Owner = owner.LifeToken(); }
    void SetUnscaledClock(bool unscaled) { m_Unscaled = unscaled; }
    bool OwnerDead() const { return m_Owner && !m_Owner.IsAlive(); }
    // Advances a tweener that plays by itself by dt seconds of its clock.
    virtual void Advance(double dt) = 0;
    // Jumps to the end (Kill(true) outside any of its callbacks).
    virtual void CompleteNow() = 0;
    // Drops the callbacks once finished, so what they captured is released.
    virtual void Release() = 0;

    State m_State = State::Playing;
    double m_Elapsed = 0.0;
    int m_Depth = 0;                  // > 0 while one of its callbacks runs
    bool m_CompleteRequested = false; // Kill(true) from inside a callback

private:
    friend class TweenEngine;
    friend class Sequence;

    LifeRef m_Owner;
    bool m_Unscaled = false;
    bool m_InSequence = false;
    // The engine's clocks when it last advanced this tweener (its creation time before the first update).
    double m_LastGameTime = 0.0;
    double m_LastUnscaledTime = 0.0;
};

} // namespace Engine
