// Lays out SizeX by SizeY copies of a template on the editor's centred grid, on its first frame: the copy
// of column i and row j stands at (i - SizeX/2, 0, j - SizeY/2), the halves truncated toward zero, at the
// top of the scene. It keeps no list of them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"

#include <cstdint>

class MapGenerator : public Engine::Component
{
public:
    MapGenerator() { UseFrameHooks(NoFrameHooks); }

    Engine::Template Template;
    std::int32_t SizeX = 0;
    std::int32_t SizeY = 0;

    void Start() override;
};
