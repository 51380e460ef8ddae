/*
 * Holds one shared count that callers read and change by reference.
 */
#include "app/render/draw_stats.h"

namespace Render
{

DrawStats& FrameDrawStats()
{
    static DrawStats s_Stats;
    return s_Stats;
}

} // namespace Render
