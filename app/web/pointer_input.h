// Touches and the mouse as the engine's one pointer. The first finger down is the pointer until it lifts;
// other fingers are ignored meanwhile. The page's own reactions to touches (scrolling, zooming,
// pull-to-refresh, the mouse events a browser makes up from a touch) are prevented on the canvas.
#pragma once

namespace Engine
{
class Runtime;
}

namespace Web
{

class CanvasSize;

// The canvas size must outlive the listeners (they stay for the page's life).
void InstallPointerInput(Engine::Runtime& runtime, const CanvasSize& canvas);

} // namespace Web
