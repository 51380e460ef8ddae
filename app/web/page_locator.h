// Where the game's things are on the page, for the browser tests and for a developer at the console:
//   Module.glidepotLocateCell(x, y)      the centre of grid cell (x, y)
//   Module.glidepotLocateWidget(name)    the centre of the active interface object of that name
// Each answers {x, y} in CSS pixels from the page's top-left (what touch and mouse events carry), or null.
#pragma once

namespace Engine
{
class Runtime;
}

namespace Web
{

class CanvasSize;

void InstallPageLocator(Engine::Runtime& runtime, const CanvasSize& canvas);

} // namespace Web
