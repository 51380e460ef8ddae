/*
 * Plays a timeline of tweens and callbacks in time order, however long the frame. The Insert and
 * Append calls add to m_Items and push m_Duration out; Advance and CompleteNow then hand over to
 * Run, which hops from one event time to the next and lets RunItem drive what is due. m_Items only
 * grows until Release, so the indices in m_Tweens and m_FirstLive stay good while callbacks insert
 * more.
 */
#include "engine/tween/sequence.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{
// NaN, infinite and negative times become 0, so one bad time can't spoil m_Duration or the
// comparisons in Run.
double CleanTime(float t)
{
    return std::isfinite(t) ? std::max(0.0, static_cast<double>(t)) : 0.0;
}
} // namespace

Sequence& Sequence::Insert(float atTime, Tween& tween)
{
    if (tween.InSequence() || !tween.IsPlaying())
    {
        Log::Error("Sequence::Insert: the tween already belongs to a sequence or has finished; ignored.");
        return *this;
    }
    std::shared_ptr<Tween> owned = std::static_pointer_cast<Tween>(tween.shared_from_this());
    // From here the engine skips the tween and drops it from its own list, leaving the item's
    // pointer to keep it alive.
    owned->m_InSequence = true;
    owned->Restart();
    const double at = CleanTime(atTime);
    Extend(at + owned->Duration());
    m_Tweens.push_back(m_Items.size());
    m_Items.push_back(Item{at, std::move(owned), nullptr});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback)
{
    const double at = CleanTime(atTime);
    Extend(at);
    m_CallbackDue = std::min(m_CallbackDue, at);
    m_Items.push_back(Item{at, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::Append(Tween& tween)
{
    return Insert(static_cast<float>(m_Duration), tween);
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    return InsertCallback(static_cast<float>(m_Duration), std::move(callback));
}

Sequence& Sequence::AppendInterval(float seconds)
{
    Extend(m_Duration + CleanTime(seconds));
    return *this;
}

Sequence& Sequence::OnComplete(Callback callback)
{
    m_OnComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::SetOwner(const Object& owner)
{
    BindOwner(owner);
    return *this;
}

Sequence& Sequence::SetUnscaled(bool unscaled)
{
    SetUnscaledClock(unscaled);
    return *this;
}

void Sequence::Advance(double dt)
{
    if (m_State != State::Playing)
        return;
    m_Target = m_Elapsed + std::max(0.0, dt);
    ++m_Depth;
    Run();
    --m_Depth;
}

void Sequence::CompleteNow()
{
    m_CompleteRequested = true;
    ++m_Depth;
    Run();
    --m_Depth;
}

double Sequence::NextEventTime() const
{
    double next = m_CallbackDue;
    for (std::size_t i : m_Tweens)
    {
        const Item& item = m_Items[i];
        if (item.Done)
            continue;
        double at = item.At;
        // A tween at 1.0 lasting 0.5 gives 1.0 until it starts and 1.5 afterwards, so Run stops at
        // both.
        if (item.Drive->Started())
            at += item.Drive->Duration();
        next = std::min(next, at);
    }
    return next;
}

bool Sequence::AnythingStartsAt(double now) const
{
    if (m_CallbackDue <= now + TimeEpsilon)
        return true;
    for (std::size_t i : m_Tweens)
    {
        const Item& item = m_Items[i];
        if (!item.Done && item.At <= now + TimeEpsilon && !item.Drive->Started())
            return true;
    }
    return false;
}

void Sequence::RefreshLive()
{
    m_CallbackDue = std::numeric_limits<double>::infinity();
    for (std::size_t i = m_FirstLive; i < m_Items.size(); ++i)
        if (!m_Items[i].Done && !m_Items[i].Drive)
            m_CallbackDue = std::min(m_CallbackDue, m_Items[i].At);
    std::erase_if(m_Tweens, [this](std::size_t i) { return m_Items[i].Done; });
}

void Sequence::SkipDone()
{
    while (m_FirstLive < m_Items.size() && m_Items[m_FirstLive].Done)
        ++m_FirstLive;
}

void Sequence::Run()
{
    m_Started = true;
    while (m_State == State::Playing)
    {
        if (OwnerDead())
        {
            m_State = State::Killed;
            return;
        }
        // Worked out anew on each pass, so a completion requested or an item added by a callback
        // moves the goal for the next pass.
        const double target = m_CompleteRequested ? std::max(m_Duration, m_Elapsed) : m_Target;
        SkipDone();
        double stop = NextEventTime();
        bool last = false;
        // With callbacks at 0.2 and 0.5 in a longer sequence, an update from 0.1 to 0.6 makes
        // passes at 0.2, 0.5 and 0.6, the last one only moving running tweens.
        if (stop > target + TimeEpsilon)
        {
            stop = target;
            last = true;
        }
        // An item inserted at a time already passed runs now; the clock never goes back.
        stop = std::max(stop, m_Elapsed);
        m_Elapsed = stop;

        // Tweens already running reach this moment first, so whatever runs here sees them there; then
        // the items due now run in insertion order. Callbacks may insert items: indices stay valid, and
        // a tween inserted on the way is listed at the end of m_Tweens.
        for (std::size_t k = 0; k < m_Tweens.size() && m_State == State::Playing; ++k)
        {
            const std::size_t i = m_Tweens[k];
            if (!m_Items[i].Done && m_Items[i].Drive->Started())
                RunItem(i, stop);
        }
        // Asked after the running tweens have moved, since their callbacks may insert something
        // due at this moment.
        const bool starts = m_State == State::Playing && AnythingStartsAt(stop);
        for (std::size_t i = m_FirstLive; starts && i < m_Items.size() && m_State == State::Playing; ++i)
            if (!m_Items[i].Done && m_Items[i].At <= stop + TimeEpsilon &&
                !(m_Items[i].Drive && m_Items[i].Drive->Started()))
                RunItem(i, stop);
        if (m_State != State::Playing)
            return;

        SkipDone();
        // Callbacks run only when something starts, so m_CallbackDue needs no rescan otherwise;
        // tweens can finish on either kind of pass.
        if (starts)
            RefreshLive();
        else
            std::erase_if(m_Tweens, [this](std::size_t i) { return m_Items[i].Done; });
        // Both tests are needed: a trailing interval has no item, so the items may be done before
        // the length is reached. An empty sequence passes both and completes in its first update.
        if (m_FirstLive == m_Items.size() && m_Elapsed + TimeEpsilon >= m_Duration)
        {
            m_Elapsed = m_Duration;
            m_State = State::Complete;
            if (m_OnComplete)
            {
                Callback done = std::move(m_OnComplete);
                done();
            }
            return;
        }
        if (last)
            return;
    }
}

void Sequence::RunItem(std::size_t index, double now)
{
    if (m_Items[index].Drive)
    {
        // The item keeps the tween alive: items go only in Release, once the sequence has finished. An
        // insert from the tween's callbacks may move the items, so the item is looked up again after.
        Tween* drive = m_Items[index].Drive.get();
        if (drive->IsPlaying() && drive->OwnerDead())
            drive->m_State = State::Killed;
        if (drive->IsPlaying())
            drive->GoTo(now - m_Items[index].At);
        // A killed tween counts as done too, so it doesn't hold up the sequence's completion.
        if (!drive->IsPlaying())
            m_Items[index].Done = true;
    }
    else
    {
        // Marked done and moved out before the call, because the callback may insert and
        // reallocate m_Items.
        m_Items[index].Done = true;
        Callback call = std::move(m_Items[index].Call);
        if (call)
            call();
    }
    if (OwnerDead())
        m_State = State::Killed;
}

void Sequence::Release()
{
    for (Item& item : m_Items)
        if (item.Drive && !item.Drive->IsPlaying())
            item.Drive->Release();
    m_Items.clear();
    m_Tweens.clear();
    m_CallbackDue = std::numeric_limits<double>::infinity();
    m_FirstLive = 0;
    m_OnComplete = nullptr;
}

} // namespace Engine
