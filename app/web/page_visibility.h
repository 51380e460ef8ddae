// A hidden page (another tab, the phone's home screen, a locked screen) pauses the game through the
// engine's application pause, and showing it again resumes it. While paused, the frame loop neither steps
// nor draws the game (WebApp::Frame), and the sound is held (HoldAudio).
#pragma once

namespace Engine
{
class Runtime;
}

namespace Web
{

void InstallVisibilityPause(Engine::Runtime& runtime);

} // namespace Web
