/*
 * Plays the game without a window at a fixed time step and writes what happens to out as trace
 * lines. Inputs are parsed and checked first; then the trace and log sinks, the key-value store,
 * the screen and the scene list are put in place, a scene is loaded, and a loop alternates between
 * the script and the game's steps. The sinks come before the rest so that events during set-up are
 * traced as well. The store is shared with the game and is asked at the end whether saves failed.
 */
#include "app/cli/simulate.h"

#include "app/frontend/frontend.h"
#include "app/frontend/values.h"
#include "app/harness/editor_commands.h"
#include "app/harness/script.h"
#include "app/native/remote_config_file_client.h"
#include "engine/clients/ads/ad_network_simulation.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_serializer.h"
#include "game/scenes/game_scenes.h"

#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>

namespace Cli
{

namespace
{
namespace Scenes = Ostrin::Glidepot::Scenes;

// An empty string means that the flag was not given. Seconds is optional instead, because an
// explicit 0 is a valid value and must differ from no value at all.
struct Options
{
    std::vector<std::string> LevelFiles;
    std::string Prefs;
    std::string Script;
    int Width = 1080, Height = 1920;
    double Dt = 1.0 / 60.0;
    std::optional<double> Seconds;
    bool Full = false;
    std::string RemoteConfig;
    bool NoRemote = false;
    std::string Ads;
    bool Editor = false;
    std::string LevelsDir;
    bool Overwrite = false;
};

// Keeps a wrong flag or combination apart from a bad input file: Simulate prints the usage text
// after this exception, but only the message after a general one.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

const char* kUsage =
    "usage: glidepot-cli simulate [--level FILE ...] [--prefs FILE] [--script FILE] [--size WxH] "
    "[--dt S] [--seconds S]\n       glidepot-cli simulate --editor [--levels-dir DIR] [--overwrite] --script "
    "FILE";

// A step of at most a second, and at least a millisecond so that a day of game time stays a number of
// frames that ends.
constexpr double s_MinDt = 0.001;
// Both bounds are passed to ParseSeconds for --dt. At the smallest step, 10 seconds of game time
// take about 10000 frames.
constexpr double s_MaxDt = 1.0;

// A flag with a single value replaces what an earlier occurrence set, while --level adds to the
// list.
Options ParseOptions(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Takes the argument behind the flag and moves i on to it, so a branch must call it
        // exactly once.
        auto value = [&]() -> const std::string& { return Frontend::ValueAfter(args, i); };
        if (a == "--level")
        {
            o.LevelFiles.push_back(value());
            // Takes further files up to the next word that begins with "--": "--level a.txt b.txt
            // --dt 0.1" gives two files.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.LevelFiles.push_back(args[++i]);
        }
        else if (a == "--prefs")
            o.Prefs = value();
        else if (a == "--script")
            o.Script = value();
        else if (a == "--size")
        {
            const Frontend::Size size = Frontend::ParseSize(a, value());
            o.Width = size.Width;
            o.Height = size.Height;
        }
        else if (a == "--dt")
            o.Dt = Frontend::ParseSeconds(a, value(), s_MinDt, s_MaxDt);
        else if (a == "--seconds")
            o.Seconds = Frontend::ParseSeconds(a, value(), 0.0, Frontend::MaxRunSeconds);
        else if (a == "--full")
            o.Full = true;
        else if (a == "--remote-config")
            o.RemoteConfig = value();
        else if (a == "--no-remote")
            o.NoRemote = true;
        else if (a == "--ads")
            o.Ads = value();
        else if (a == "--editor")
            o.Editor = true;
        else if (a == "--levels-dir")
            o.LevelsDir = value();
        else if (a == "--overwrite")
            o.Overwrite = true;
        else if (a == "--debug-providers")
            continue; // the runner always carries them
        else
            throw UsageError("unknown argument '" + a + "'");
    }
    // Checked after the loop, so the order of the two flags makes no difference.
    if (o.NoRemote && !o.RemoteConfig.empty())
        throw UsageError("--remote-config and --no-remote exclude each other");
    return o;
}

// A directory opens like an empty file on some systems; as an input it is a mistake, not an empty one.
std::string ReadInputFile(const std::string& path, std::size_t limit)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Engine::DataError(path + ": is a directory, not a file");
    return Engine::Files::ReadText(path, limit);
}

// Checks a prefs file before the game opens it, so a malformed one stops the run instead of being set
// aside as the game would do.
void CheckPrefsFile(const std::string& path)
{
    // An empty text from CheckFile means that there is no problem.
    if (const std::string problem = Engine::FileKeyValueStore::CheckFile(path); !problem.empty())
        throw Engine::DataError(problem);
}

// Stamps each record with the game time at the moment it is printed. It holds only references, so
// the stream and the runtime must outlive it.
class TracePrinter
{
public:
    TracePrinter(std::ostream& out, Engine::Runtime& rt) : m_Out(out), m_Runtime(rt) {}
    void Print(const Engine::Json& record)
    {
        m_Out << Engine::Trace::Line(record, m_Runtime.GetTime().GameTime) << '\n';
    }

private:
    std::ostream& m_Out;
    Engine::Runtime& m_Runtime;
};
} // namespace

int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Declared outside the try block because the run below still needs them after the checks.
    Options options;
    Scenes::GameSetup setup;
    std::vector<Harness::ScriptCommand> commands;
    Engine::AdNetworkSimulation adNetwork;
    try
    {
        options = ParseOptions(args);
        if (!options.LevelFiles.empty())
        {
            LevelListSettings levels;
            levels.Name = "SimulatedLevels";
            for (const auto& file : options.LevelFiles)
            {
                Engine::TextResource resource{
                    std::filesystem::path(file).stem().string(),
                    ReadInputFile(file, Ostrin::Glidepot::Creator::LevelLimits::MaxTextBytes)};
                resource.Name = std::filesystem::path(file).stem().string();
                // The parsed level is dropped; the call is made for its exception, so that a
                // broken file stops the run before a scene is loaded. The game itself is given the
                // text.
                Ostrin::Glidepot::Creator::LevelSerializer::ParseLevel(resource.Text, file);
                levels.Levels.push_back(std::move(resource));
            }
            setup.Levels = std::move(levels);
        }
        if (!options.Prefs.empty())
            CheckPrefsFile(options.Prefs);
        if (!options.Script.empty())
            commands = Harness::ParseScript(ReadInputFile(options.Script, Harness::MaxScriptBytes),
                                            options.Script, options.Editor);
        // A bad file stops the run here; the game reads it again at every fetch.
        if (!options.RemoteConfig.empty())
            if (const std::string problem = Native::RemoteConfigFileProblem(options.RemoteConfig);
                !problem.empty())
                throw Engine::DataError(problem);
        if (!options.Ads.empty())
            adNetwork = Engine::AdNetworkSimulation::Parse(options.Ads);
        setup.Services.Providers = ServiceProviderList::Development();
    }
    catch (const Frontend::ValueError& e)
    {
        err << "glidepot-cli simulate: " << e.what() << "\n" << kUsage << "\n";
        return 2;
    }
    catch (const UsageError& e)
    {
        // Must stand before the std::exception handler, which would match this type as well and
        // leave out the usage text.
        err << "glidepot-cli simulate: " << e.what() << "\n" << kUsage << "\n";
        return 2;
    }
    catch (const std::exception& e)
    {
        err << "glidepot-cli simulate: " << e.what() << "\n";
        return 2;
    }

    // Locals are destroyed in reverse order, and this order relies on it: the scoped sinks go
    // before the printer they call, and the printer goes before the runtime whose time it reads.
    Engine::Runtime rt;
    TracePrinter printer(out, rt);
    Engine::Trace::ScopedSink traceSink([&](const Engine::Json& r) { printer.Print(r); });
    Engine::CallbackSink logSink(
        [](Engine::LogLevel level, const std::string& text) {
            // A log message becomes a trace record of its own, so it appears in sequence with the
            // other events.
            Engine::Trace::Emit("log", {{"level", Engine::LogLevelName(level)}, {"text", text}});
        });
    Engine::Log::ScopedSink scopedLog(logSink);
    Engine::Log::SetStderr(false);

    std::shared_ptr<Engine::KeyValueStore> store;
    // Without --prefs the run neither reads nor writes a prefs file.
    if (options.Prefs.empty())
        store = std::make_shared<Engine::MemoryKeyValueStore>();
    else
        store = std::make_shared<Engine::FileKeyValueStore>(options.Prefs);
    // An empty value is traced as null, which keeps it apart from a stored 0.
    store->Changed.Add(
        [](const std::string& key, std::optional<std::int32_t> value)
        {
            Engine::Json fields{{"key", key}};
            fields["value"] = value ? Engine::Json(*value) : Engine::Json(nullptr);
            Engine::Trace::Emit("kv", fields);
        });
    rt.Input().SetScreenSize(options.Width, options.Height);
    // The pointer starts in the middle of the screen, at (540, 960) for the default size.
    rt.Input().SetPointerPosition({options.Width * 0.5f, options.Height * 0.5f});
    // Subscribed before the first load, so the opening scene is traced too.
    rt.Scenes().SceneLoaded.Add([](Engine::Scene& s) { Engine::Trace::Emit("scene", {{"name", s.Name()}}); });
    const Harness::LevelFolderChoice levelFolder =
        Harness::ChooseLevelFolder(options.LevelsDir, Harness::LevelFolderDefault::UserData);
    setup.Editor.LevelFolder = levelFolder.Folder;
    setup.Editor.Overwrite = options.Overwrite ? Ostrin::Glidepot::Creator::OverwritePolicy::Replace
                                               : Ostrin::Glidepot::Creator::OverwritePolicy::Refuse;
    // The scene list is built from setup, so levels, services and editor settings have to be
    // filled in by this point.
    rt.Scenes().SetBuildList(Scenes::BuildList(setup));
    // The runner's remote configuration: a file, none at all, or by default an available service that
    // holds no remote values. The file is read by the desktop's worker-thread client, awaited so that the
    // trace does not depend on the worker's timing.
    Frontend::Supplies supplies;
    // The game gets the same store object that is watched above, so its changes reach the trace
    // and SaveFailures counts the game's own saves.
    supplies.Prefs = store;
    if (!options.RemoteConfig.empty())
        supplies.RemoteConfig = Native::RemoteConfigFromFile(options.RemoteConfig, {.AwaitReads = true});
    supplies.NoRemoteConfig = options.NoRemote;
    supplies.AdNetwork = std::make_shared<Engine::SimulatedAdNetworkClient>(adNetwork);
    // The run mode stays Inline: an analysis finishes in the frame that asks, so the trace never depends
    // on the clock.
    Frontend::SetUp(rt, supplies);

    // The callback turns a board cell into a screen point. The board's y runs along the world's z
    // axis, so cell (2, 3) lies at world (2, 0, 3). The camera is looked up at each call, since a
    // scene change may bring another one; without a camera the answer is (0, 0).
    Harness::ScriptPlayer player(std::move(commands),
                                 [](int x, int y)
                                 {
                                     Engine::Camera* cam = Engine::Camera::Main();
                                     if (!cam)
                                         return glm::vec2(0.0f);
                                     const glm::vec3 p = cam->WorldToScreenPoint(glm::vec3(x, 0, y));
                                     return glm::vec2(p.x, p.y);
                                 });
    player.SetEditorHandler(Harness::ApplyEditorCommand);
    // By default the run goes on for 2 seconds after the script's last time, so 3.5 ends at 5.5.
    // The time is asked of the player because the commands have been moved into it.
    const double seconds = options.Seconds ? *options.Seconds : player.LastTime() + 2.0;

    // With --editor the --full flag has no effect, as only the other branch reads it.
    if (options.Editor)
    {
        Frontend::UseEditorAnalyzer(rt);
        Engine::Log::Info("Level editor: levels in " + levelFolder.Folder.string() + " (" +
                          levelFolder.Reason + ")");
        rt.Scenes().LoadSceneNow(Scenes::EditorSceneIndex);
        // A frame of no time sets the editor up (its grid), so a command at time 0 finds its slots.
        rt.Step(0.0);
    }
    else
        rt.Scenes().LoadSceneNow(options.Full ? Scenes::LoaderSceneIndex : Scenes::MainSceneIndex);
    // The small tolerance absorbs rounding in the summed time: 60 steps of 1/60 s may add up to
    // slightly less than 1, and without it a run of one second could take a 61st step.
    while (rt.GetTime().GameTime + 1e-9 < seconds)
    {
        // The script acts before the step, so that what it sets is in place when the frame is
        // computed.
        player.BeforeStep(rt, options.Dt);
        rt.Step(options.Dt);
    }
    Engine::Log::SetStderr(true);
    // The run itself has finished by now and its trace is written, so failed saves get the code 1,
    // apart from the 2 for bad input.
    if (const int failures = store->SaveFailures(); failures > 0)
    {
        err << "glidepot-cli simulate: progress could not be saved to " << options.Prefs << " (" << failures
            << (failures == 1 ? " save" : " saves") << " failed; the trace says why)\n";
        return 1;
    }
    return 0;
}

} // namespace Cli
