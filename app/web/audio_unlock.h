// Browsers keep a page silent until the player has touched it: a Web Audio context made before that
// starts suspended (and making one costs the first frame time). So the sound device, the OpenAL backend
// that Emscripten maps to Web Audio, is opened on the first touch, click or key, inside that gesture.
// Until then the game's sources keep their state without a backend, as on a machine without sound.
#pragma once

namespace Engine
{
class Runtime;
}

namespace Web
{

void OpenAudioOnFirstGesture(Engine::Runtime& runtime);

} // namespace Web
