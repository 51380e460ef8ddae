// How many draw calls the renderer issued: every glDraw* of the renderer is counted here, so a benchmark
// can show that a frame's calls do not grow with what is on screen.
#pragma once

namespace Render
{

struct DrawStats
{
    int Calls = 0;
};

// The counts since the renderer's frame began.
DrawStats& FrameDrawStats();

} // namespace Render
