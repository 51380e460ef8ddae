/*
 * Ends a tweener's play once; a completing kill made inside one of its callbacks is only flagged
 * here.
 */
#include "engine/tween/tweener.h"

namespace Engine
{

void Tweener::Kill(bool complete)
{
    if (m_State != State::Playing)
        return;
    if (!complete)
    {
        m_State = State::Killed;
        return;
    }
    if (m_Depth > 0)
    {
        m_CompleteRequested = true;
        return;
    }
    CompleteNow();
}

} // namespace Engine
