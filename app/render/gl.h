// The one place that includes the GL headers: OpenGL ES 3.0 on the desktop (EGL) and WebGL2 on the web.
#pragma once

#include <GLES3/gl3.h>
