// The desktop frontend: a GLFW window with a GLES 3.0 context (EGL), the frame loop, and the bridge from
// window events to the engine's input. Interactive runs step the runtime with the real frame time at
// vsync; script runs step it by a fixed 1/60 s so they replay the same every time.
#pragma once

#include "app/desktop/options.h"
#include "app/desktop/startup_timer.h"
#include "app/harness/script.h"

#include <functional>
#include <vector>

struct GLFWwindow;

namespace Engine
{
class Runtime;
}
namespace Render
{
class Renderer;
}

namespace Desktop
{

class DesktopApp
{
public:
    explicit DesktopApp(Options options) : m_Options(std::move(options)) {}

    // setUpScenes fills the runtime's build list and answers the build index to open first. Returns the
    // exit code.
    int Run(const std::function<int(Engine::Runtime&)>& setUpScenes);

private:
    bool OpenWindow();
    void CloseWindow();
    void UpdateScreenSize(Engine::Runtime& runtime);
    static void InstallCallbacks(GLFWwindow* window);
    // --bench: draws frames of the open scene and prints the drawing time, the draw calls and the memory.
    int RunBench(Engine::Runtime& runtime, Render::Renderer& renderer);
    // Reads the script and checks the files the command line names, before the window opens: 0, or the
    // exit code with the problem told on stderr.
    int ReadInputs(std::vector<Harness::ScriptCommand>& commands) const;
    Harness::ScriptPlayer MakeScriptPlayer(Engine::Runtime& runtime,
                                           std::vector<Harness::ScriptCommand> commands);
    // The frame loop, until the window closes, the game quits, a script's run is over or --first-frame's
    // first frame is drawn.
    void RunFrames(Engine::Runtime& runtime, Render::Renderer& renderer, Harness::ScriptPlayer& player,
                   StartupTimer& startup, bool scripted);
    // Draws the last frame once more for --screenshot and writes it; false when it could not be written.
    bool WriteFinalScreenshot(Engine::Runtime& runtime, Render::Renderer& renderer);

    Options m_Options;
    GLFWwindow* m_Window = nullptr;
    int m_FramebufferWidth = 0, m_FramebufferHeight = 0;
};

} // namespace Desktop
