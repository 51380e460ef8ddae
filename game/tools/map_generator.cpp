/*
 * Fills the grid in one pass of Start; a SizeX of 5 gives x from -2 to 2, a SizeX of 4 from -2 to
 * 1.
 */
#include "game/tools/map_generator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void MapGenerator::Start()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    for (std::int32_t i = 0; i < SizeX; ++i)
        for (std::int32_t j = 0; j < SizeY; ++j)
            runtime.Instantiate(Template).GetTransform().SetPosition(
                {static_cast<float>(i - SizeX / 2), 0.0f, static_cast<float>(j - SizeY / 2)});
}
