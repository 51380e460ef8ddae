#include "app/desktop/desktop_app.h"

#include "app/audio/openal_backend.h"
#include "app/desktop/desktop_services.h"
#include "app/desktop/focus_pause.h"
#include "app/desktop/glfw_keys.h"
#include "app/desktop/memory_report.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/startup_timer.h"
#include "app/harness/editor_commands.h"
#include "app/harness/script.h"
#include "app/render/renderer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/quit_request.h"
#include "engine/ui/utf8.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <sys/resource.h>
#include <utility>

namespace Desktop
{

namespace
{
// The runtime the window's callbacks feed; one window per process.
Engine::Runtime* s_Runtime = nullptr;
// Scripted runs are paused and resumed by their script alone, so they replay the same.
bool s_Scripted = false;
FocusPause s_FocusPause;
// The window system lost the window's picture (it was uncovered, say): the next frame is drawn even if
// nothing in it changed.
bool s_Redraw = false;

// An empty value means the event left the combined state as it was, so the runtime hears only of
// real changes.
void SendPause(std::optional<bool> paused)
{
    if (paused && s_Runtime && !s_Scripted)
        s_Runtime->SetApplicationPaused(*paused);
}

// GLFW may call this before there is a window or a runtime, so it touches nothing but the log.
void OnGlfwError(int code, const char* description)
{
    Engine::Log::Error("window system: " + std::string(description) + " (" + std::to_string(code) + ")");
}

// With an 800x600 window on a 1600x1200 framebuffer, the cursor at (100, 50) becomes (200, 1100):
// x is 100 * 2 and y is (600 - 50) * 2.
glm::vec2 PointerFromWindow(GLFWwindow* window, double x, double y)
{
    // Cursor positions come in window coordinates from the top-left; the engine wants framebuffer pixels
    // from the bottom-left (the two differ on high-DPI screens).
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    // A window of zero size gets a scale of 1 instead of a division by zero.
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    // The flip comes before the scaling because y and wh are both in window units.
    return {static_cast<float>(x * sx), static_cast<float>((wh - y) * sy)};
}
} // namespace

void DesktopApp::InstallCallbacks(GLFWwindow* window)
{
    glfwSetCursorPosCallback(window,
                             [](GLFWwindow* w, double x, double y)
                             {
                                 if (s_Runtime)
                                     s_Runtime->Input().SetPointerPosition(PointerFromWindow(w, x, y));
                             });
    glfwSetMouseButtonCallback(window,
                               [](GLFWwindow* w, int button, int action, int)
                               {
                                   if (!s_Runtime || button != GLFW_MOUSE_BUTTON_LEFT)
                                       return;
                                   double x = 0, y = 0;
                                   glfwGetCursorPos(w, &x, &y);
                                   s_Runtime->Input().SetPointerPosition(PointerFromWindow(w, x, y));
                                   s_Runtime->Input().SetPointerButton(action == GLFW_PRESS);
                               });
    glfwSetKeyCallback(window,
                       [](GLFWwindow*, int key, int, int action, int)
                       {
                           if (!s_Runtime)
                               return;
                           if (action == GLFW_REPEAT)
                           {
                               // Held Backspace keeps deleting in text inputs.
                               if (key == GLFW_KEY_BACKSPACE)
                                   s_Runtime->Input().AddText("\b");
                               return;
                           }
                           s_Runtime->Input().SetKey(KeyFromGlfw(key), action == GLFW_PRESS);
                       });
    glfwSetCharCallback(window,
                        [](GLFWwindow*, unsigned int codepoint)
                        {
                            if (!s_Runtime)
                                return;
                            std::string text;
                            Engine::Utf8::Append(text, static_cast<char32_t>(codepoint));
                            s_Runtime->Input().AddText(text);
                        });
    glfwSetWindowFocusCallback(window, [](GLFWwindow*, int focused)
                               { SendPause(s_FocusPause.SetFocused(focused == GLFW_TRUE)); });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow*, int iconified)
                                 { SendPause(s_FocusPause.SetIconified(iconified == GLFW_TRUE)); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { s_Redraw = true; });
}

// On success the context is current on this thread, which the renderer's Init relies on. On
// failure GLFW is already shut down, so the caller returns without CloseWindow.
bool DesktopApp::OpenWindow()
{
    // Set before glfwInit, which GLFW allows, so that a failing start is logged as well.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit())
    {
        std::cerr << "glidepot: no display to open a window on (is DISPLAY set?). Without one, run it under\n"
                     "  xvfb-run -a glidepot ...   or play headless with   glidepot-cli simulate ...\n";
        return false;
    }
    // Hints act on the next glfwCreateWindow, so all of them must be set before it.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // The renderer smooths the 3D scene's edges in its own multisampled target.
    glfwWindowHint(GLFW_SAMPLES, 0);
    m_Window = glfwCreateWindow(m_Options.Width, m_Options.Height, "Glidepot", nullptr, nullptr);
    if (!m_Window)
    {
        std::cerr << "glidepot: could not create an OpenGL ES 3.0 window\n";
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(m_Window);
    // The swap interval belongs to the current context, so this must follow
    // glfwMakeContextCurrent. With 0 the swap does not wait for the display, and script and
    // benchmark runs go as fast as they can; a run with only a time limit keeps vsync.
    glfwSwapInterval(m_Options.Script.empty() && !m_Options.Bench ? 1 : 0);
    glfwSetWindowSizeLimits(m_Window, 160, 160, GLFW_DONT_CARE, GLFW_DONT_CARE);
    InstallCallbacks(m_Window);
    return true;
}

// The renderer needs the context, so nothing may be drawn after this.
void DesktopApp::CloseWindow()
{
    if (m_Window)
        glfwDestroyWindow(m_Window);
    m_Window = nullptr;
    glfwTerminate();
}

// Called every frame in place of a resize callback. With a zero size the input keeps its last
// usable one, while the members hold the zero that the frame loop tests before drawing.
void DesktopApp::UpdateScreenSize(Engine::Runtime& runtime)
{
    glfwGetFramebufferSize(m_Window, &m_FramebufferWidth, &m_FramebufferHeight);
    if (m_FramebufferWidth > 0 && m_FramebufferHeight > 0)
        runtime.Input().SetScreenSize(m_FramebufferWidth, m_FramebufferHeight);
}

int DesktopApp::RunBench(Engine::Runtime& runtime, Render::Renderer& renderer)
{
    // Game time advances by a fixed step; what is timed is the drawing alone, finished on the GPU. Every
    // frame is drawn here, so the figure is what a frame costs when it is drawn.
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(m_Options.BenchFrames));
    for (int i = 0; i < m_Options.BenchFrames && !glfwWindowShouldClose(m_Window); ++i)
    {
        glfwPollEvents();
        UpdateScreenSize(runtime);
        runtime.Step(1.0 / 60.0);
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(runtime, m_FramebufferWidth, m_FramebufferHeight, true);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        glfwSwapBuffers(m_Window);
    }
    if (millis.empty())
        return 1;
    // The same number of frames again as the game runs them: drawn only when something changed.
    const std::uint64_t drawnBefore = renderer.DrawnFrames(), skippedBefore = renderer.SkippedFrames();
    std::vector<double> skippedMillis;
    for (int i = 0; i < m_Options.BenchFrames && !glfwWindowShouldClose(m_Window); ++i)
    {
        glfwPollEvents();
        UpdateScreenSize(runtime);
        runtime.Step(1.0 / 60.0);
        const auto start = std::chrono::steady_clock::now();
        const bool drawn = renderer.Render(runtime, m_FramebufferWidth, m_FramebufferHeight);
        if (drawn)
        {
            glFinish();
            glfwSwapBuffers(m_Window);
        }
        else
            skippedMillis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    std::sort(skippedMillis.begin(), skippedMillis.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "frames " << millis.size() << " at " << m_FramebufferWidth << "x" << m_FramebufferHeight
              << "\nrender median " << median << " ms, p95 " << p95 << " ms, first " << millis.front()
              << " ms\ndraw calls " << renderer.LastDrawCalls() << " a frame\n";
    std::cout << "frames as played " << (renderer.DrawnFrames() - drawnBefore) << " drawn, "
              << (renderer.SkippedFrames() - skippedBefore) << " skipped";
    if (!skippedMillis.empty())
        std::cout << " (a skipped frame's check: median " << skippedMillis[skippedMillis.size() / 2]
                  << " ms)";
    std::cout << "\npeak memory " << usage.ru_maxrss / 1024.0 << " MiB\n";
    PrintMemory(std::cout, MeasureMemory());
    return 0;
}

int DesktopApp::Run(const std::function<int(Engine::Runtime&)>& setUpScenes)
{
    std::vector<Harness::ScriptCommand> commands;
    if (const int problem = ReadInputs(commands); problem != 0)
        return problem;
    StartupTimer startup;
    if (!OpenWindow())
        return 1;
    startup.Mark("window");
    int exitCode = 0;
    {
        Render::Renderer renderer;
        if (!renderer.Init())
        {
            CloseWindow();
            return 1;
        }
        renderer.SetMultisampling(m_Options.Multisampling);
        startup.Mark("renderer");
        Engine::Runtime runtime;
        s_Runtime = &runtime;

        const bool scripted = !m_Options.Script.empty() || m_Options.Seconds.has_value();
        const Frontend::Supplies supplies = Supplies(m_Options, scripted);
        Frontend::SetUp(runtime, supplies);
        s_Scripted = scripted;

        auto audio = std::make_shared<AppAudio::OpenAlBackend>();
        if (audio->Available())
            runtime.Service<Engine::AudioOutput>().SetBackend(audio);

        startup.Mark("services");
        UpdateScreenSize(runtime);
        const int first = setUpScenes(runtime);
        runtime.Scenes().LoadSceneNow(first);
        startup.Mark("scene");
        if (m_Options.Editor)
            runtime.Step(0.0); // the editor's grid stands before the script's first command

        Harness::ScriptPlayer player = MakeScriptPlayer(runtime, std::move(commands));
        if (m_Options.Bench)
        {
            exitCode = RunBench(runtime, renderer);
            s_Runtime = nullptr;
            CloseWindow();
            return exitCode;
        }
        RunFrames(runtime, renderer, player, startup, scripted);
        if (scripted && !m_Options.Screenshot.empty() && !WriteFinalScreenshot(runtime, renderer))
            exitCode = 1;
        if (supplies.Prefs)
            supplies.Prefs->Save();
        s_Runtime = nullptr;
    }
    CloseWindow();
    return exitCode;
}

int DesktopApp::ReadInputs(std::vector<Harness::ScriptCommand>& commands) const
{
    if (!m_Options.Script.empty())
    {
        try
        {
            commands =
                Harness::ParseScript(Engine::Files::ReadText(m_Options.Script, Harness::MaxScriptBytes),
                                     m_Options.Script, m_Options.Editor);
        }
        catch (const std::exception& e)
        {
            std::cerr << "glidepot: " << e.what() << "\n";
            return 2;
        }
    }
    // A path given by hand that holds something else is refused, never set aside and replaced: only the
    // game's own file in its data folder is moved aside when it is corrupt.
    if (!m_Options.Prefs.empty())
        if (const std::string problem = Engine::FileKeyValueStore::CheckFile(m_Options.Prefs);
            !problem.empty())
        {
            std::cerr << "glidepot: --prefs: " << problem << "\n";
            return 2;
        }
    if (const std::string problem = CheckRemoteConfigOption(m_Options); !problem.empty())
    {
        std::cerr << "glidepot: --remote-config: " << problem << "\n";
        return 2;
    }
    return 0;
}

Harness::ScriptPlayer DesktopApp::MakeScriptPlayer(Engine::Runtime& runtime,
                                                   std::vector<Harness::ScriptCommand> commands)
{
    Harness::ScriptPlayer player(
        std::move(commands),
        [&runtime](int x, int y)
        {
            // A grid cell's centre is the world point (x, 0, y).
            if (Engine::Camera* camera = Engine::Camera::Main())
            {
                const glm::vec3 p = camera->WorldToScreenPoint({x, 0.0f, y});
                return glm::vec2(p.x, p.y);
            }
            return glm::vec2(runtime.Input().ScreenWidth(), runtime.Input().ScreenHeight()) * 0.5f;
        });
    player.SetEditorHandler(Harness::ApplyEditorCommand);
    return player;
}

void DesktopApp::RunFrames(Engine::Runtime& runtime, Render::Renderer& renderer,
                           Harness::ScriptPlayer& player, StartupTimer& startup, bool scripted)
{
    const double fixed = 1.0 / 60.0;
    const double runFor = m_Options.Seconds ? *m_Options.Seconds : player.LastTime() + 1.0;
    double last = glfwGetTime();
    // A frame that shows nothing new is neither drawn nor swapped, and an interactive run then waits for
    // the window's events up to one step's time instead of spinning, so a still board costs a step and
    // a look at what changed, 60 times a second. Routines and tweens that wait for time still run at
    // their time: the game is stepped after every wait.
    constexpr double kIdleStep = 1.0 / 60.0;
    bool drewLast = true;
    while (!glfwWindowShouldClose(m_Window) && !Engine::QuitRequest::Of(runtime).Requested())
    {
        if (scripted || drewLast)
            glfwPollEvents();
        else
            glfwWaitEventsTimeout(kIdleStep);
        UpdateScreenSize(runtime);
        if (scripted)
        {
            if (runtime.GetTime().GameTime + 1e-9 >= runFor)
                break;
            player.BeforeStep(runtime, fixed);
            runtime.Step(fixed);
        }
        else
        {
            const double now = glfwGetTime();
            // A stall (window dragged, machine asleep) must not arrive as one giant step.
            const double dt = std::clamp(now - last, 0.0, 0.1);
            last = now;
            runtime.Step(dt);
        }
        if (m_Options.FirstFrame)
            startup.Mark("step");
        drewLast =
            m_FramebufferWidth > 0 && m_FramebufferHeight > 0 &&
            renderer.Render(runtime, m_FramebufferWidth, m_FramebufferHeight, std::exchange(s_Redraw, false));
        if (drewLast)
            glfwSwapBuffers(m_Window);
        if (m_Options.FirstFrame)
        {
            // The swap hands the frame over; finishing it makes sure it was drawn.
            glFinish();
            startup.Mark("draw");
            startup.Print(std::cout);
            PrintMemory(std::cout, MeasureMemory());
            break;
        }
    }
}

bool DesktopApp::WriteFinalScreenshot(Engine::Runtime& runtime, Render::Renderer& renderer)
{
    // The back buffer was swapped away (or never drawn); draw the final frame once more and read it.
    renderer.Render(runtime, m_FramebufferWidth, m_FramebufferHeight, true);
    glFinish();
    return WriteScreenshot(m_Options.Screenshot, m_FramebufferWidth, m_FramebufferHeight);
}

} // namespace Desktop
