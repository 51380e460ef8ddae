/*
 * Makes tweens and sequences and moves them on once per frame. Register stamps a new tweener with
 * both clocks and parks it in m_New; Update, hooked into the runtime's frame, moves m_New into
 * m_Playing, advances each free-standing tweener by the time since its last stamp, then drops
 * those that finished or joined a sequence.
 */
#include "engine/tween/tween_engine.h"

#include <algorithm>

namespace Engine
{

TweenEngine::TweenEngine(Runtime& runtime) : m_Runtime(runtime)
{
    runtime.AddFrameHook(FramePhase::TimedServices, [this] { Update(); });
}

void TweenEngine::Register(const std::shared_ptr<Tweener>& tweener)
{
    const Time& time = m_Runtime.GetTime();
    tweener->m_LastGameTime = time.GameTime;
    tweener->m_LastUnscaledTime = time.UnscaledTime;
    m_New.push_back(tweener);
}

std::shared_ptr<Tween> TweenEngine::To(Tween::Getter getter, Tween::Setter setter, float endValue,
                                       float duration)
{
    auto tween = std::make_shared<Tween>(std::move(getter), std::move(setter), endValue, duration);
    Register(tween);
    return tween;
}

std::shared_ptr<Sequence> TweenEngine::NewSequence()
{
    auto sequence = std::make_shared<Sequence>();
    Register(sequence);
    return sequence;
}

void TweenEngine::Update()
{
    // A callback that calls Update again would change m_Playing under the loop below, so the inner
    // call does nothing.
    if (m_Updating)
        return;
    m_Updating = true;
    m_Playing.insert(m_Playing.end(), std::make_move_iterator(m_New.begin()),
                     std::make_move_iterator(m_New.end()));
    m_New.clear();

    const Time& time = m_Runtime.GetTime();
    const double gameNow = time.GameTime;
    const double unscaledNow = time.UnscaledTime;
    // Tweeners made during this loop go to m_New, so m_Playing keeps its size and order here.
    for (std::size_t i = 0; i < m_Playing.size(); ++i)
    {
        Tweener& t = *m_Playing[i];
        if (!t.IsPlaying() || t.InSequence())
            continue;
        const double dt = t.Unscaled() ? unscaledNow - t.m_LastUnscaledTime : gameNow - t.m_LastGameTime;
        // Both stamps move whichever clock is in use, so a later SetUnscaled counts only the time
        // since this update.
        t.m_LastGameTime = gameNow;
        t.m_LastUnscaledTime = unscaledNow;
        t.Advance(dt);
    }

    std::erase_if(m_Playing,
                  [](const std::shared_ptr<Tweener>& t)
                  {
                      // No Release here: the sequence now holds the tween and still needs its
                      // callbacks.
                      if (t->InSequence())
                          return true;
                      if (t->IsPlaying())
                          return false;
                      t->Release();
                      return true;
                  });
    m_Updating = false;
}

std::size_t TweenEngine::PlayingCount() const
{
    auto playing = [](const std::shared_ptr<Tweener>& t) { return t->IsPlaying() && !t->InSequence(); };
    return static_cast<std::size_t>(std::count_if(m_Playing.begin(), m_Playing.end(), playing) +
                                    std::count_if(m_New.begin(), m_New.end(), playing));
}

void TweenEngine::KillAll(bool complete)
{
    // Completing one may make others; those are left playing.
    std::vector<std::shared_ptr<Tweener>> all = m_Playing;
    // The copy holds its own references, so callbacks can add to m_New without upsetting the loop.
    all.insert(all.end(), m_New.begin(), m_New.end());
    for (auto& t : all)
        if (!t->InSequence())
            t->Kill(complete);
}

} // namespace Engine
