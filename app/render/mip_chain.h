// The smaller levels of a picture for mipmapping, each half the size of the one before (rounded down, at
// least one pixel), every pixel the average of the 2 x 2 (or fewer, at an odd edge) pixels under it.
// Made on the CPU: a software driver's glGenerateMipmap compiles a blit shader on first use, which
// costs the first frame tens of milliseconds.
#pragma once

#include <vector>

namespace Render
{

struct MipLevel
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;
};

// Levels 1 .. down to 1 x 1 of an RGBA picture (level 0, the picture itself, is not repeated).
std::vector<MipLevel> MipChain(int width, int height, const std::vector<unsigned char>& rgba);

} // namespace Render
