// The renderer's own test scene: a board of floor tiles with a few balls and the interface's widgets,
// so the frontend can be seen working without the game's scenes. --test-scene opens it; the benchmark
// uses its board at 20 x 20.
#pragma once

namespace Engine
{
class Runtime;
}

namespace Desktop
{

void SetUpTestScene(Engine::Runtime& runtime, int boardSize = 7);

} // namespace Desktop
