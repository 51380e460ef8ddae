// Browsers keep a page silent until the player has touched it: a Web Audio context made before that
// starts suspended (and making one costs the first frame time). So the sound device, the OpenAL backend
// that Emscripten maps to Web Audio, is opened on the first touch, click or key, inside that gesture.
// Until then the game's sources keep their state without a backend, as on a machine without sound.
// A hidden page holds its sound (the context suspended) until it is shown again: the game stands still
// meanwhile, and a looping sound would go on and on.
#pragma once

namespace Engine
{
class Runtime;
}

namespace Web
{

void OpenAudioOnFirstGesture(Engine::Runtime& runtime);
// Suspends (held) or resumes the sound device's Web Audio context; nothing before the device is open.
void HoldAudio(bool held);

} // namespace Web
