// A timeline of float tweens and callbacks placed at times, with a completion callback. Its length is the
// end of its latest item (or interval). Made by TweenEngine::NewSequence; it starts playing by itself at
// the engine's next update (see tween_engine.h for when that is).
//
// An update runs everything its time span passed, in time order: a long frame stops at every inserted
// time on the way, brings the tweens already running to that moment, then runs what is due there (tween
// starts and callbacks, in insertion order), and goes on. The completion callback runs after every item has
// run. A callback may kill the sequence (nothing more of it runs), insert into it, or make new sequences.
#pragma once

#include "engine/tween/tween.h"
#include "engine/tween/tweener.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine
{

class Sequence : public Tweener
{
public:
    using Callback = std::function<void()>;

    // The sequence takes over the tween: it no longer plays by itself and starts when the sequence
    // reaches atTime. A tween that already finished, or already belongs to a sequence, is refused with an
    // error in the log. Negative times count as 0.
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& InsertCallback(float atTime, Callback callback);
    // At the current end of the sequence.
    Sequence& Append(Tween& tween);
    Sequence& AppendCallback(Callback callback);
    Sequence& AppendInterval(float seconds);
    Sequence& OnComplete(Callback callback);
    // The sequence is killed (without completing) as soon as the owner is destroyed.
    Sequence& SetOwner(const Object& owner);
    Sequence& SetUnscaled(bool unscaled);

    double Duration() const override { return m_Duration; }
    std::size_t ItemCount() const { return m_Items.size(); }
    // Whether its first update has happened.
    bool Started() const { return m_Started; }

private:
    struct Item
    {
        double At;
        std::shared_ptr<Tween> Drive; // null for a callback
        Callback Call;
        bool Done = false;
    };

    void Advance(double dt) override;
    void CompleteNow() override;
    void Release() override;
    void Run();
    void RunItem(std::size_t index, double now);
    // The earliest moment at which something is still due: a callback, a tween's start or its end.
    double NextEventTime() const;
    // Whether a callback or a tween that has not started is due at the moment now.
    bool AnythingStartsAt(double now) const;
    // Moves m_FirstLive past the items that have run.
    void SkipDone();
    // Works m_CallbackDue out again from the callbacks left, and drops the finished tweens from m_Tweens.
    void RefreshLive();
    void Extend(double end) { m_Duration = std::max(m_Duration, end); }

    std::vector<Item> m_Items;
    std::size_t m_FirstLive = 0; // every item before it has run
    // A long slide holds a callback per cell, and an update looks at the timeline once or twice a frame:
    // what it needs of the callbacks is kept instead of read from every one each time. Only a run of the
    // callback changes it (an insert lowers it). Tweens are few and can change from outside (a Kill of
    // one of them), so they are read each time; m_Tweens lists the items that hold one and have not run
    // out, in insertion order.
    // The earliest time of a callback that has not run (infinity if none).
    double m_CallbackDue = std::numeric_limits<double>::infinity();
    std::vector<std::size_t> m_Tweens;
    Callback m_OnComplete;
    double m_Duration = 0.0;
    double m_Target = 0.0; // where the running update is heading
    bool m_Started = false;
};

} // namespace Engine
