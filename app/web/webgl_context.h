// The page canvas's WebGL2 context, which the renderer's OpenGL ES 3.0 calls draw into.
#pragma once

namespace Web
{

// Creates the context on "#canvas" and makes it current; false when the browser offers no WebGL2.
bool CreateWebGl2Context();

} // namespace Web
