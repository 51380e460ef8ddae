// What a frontend of the game is, and the one set-up that every frontend runs.
//
// A frontend (app/desktop, app/web, app/cli) owns main() and supplies what the engine leaves to its
// platform:
//   the clock        calls Runtime::Step(dt) once a frame, with dt clamped so a stall is no giant step
//   input            latches keys, the primary pointer and touches into Runtime::Input(), sets the screen
//                    size and the safe insets before each step (engine/input/input.h)
//   drawing          draws what the scene describes after each step, only when it changed (app/render;
//                    nothing headless)
//   sound            an AudioBackend for the AudioOutput service (app/audio; nothing headless)
//   pause and quit   ApplicationPaused while hidden or without focus; honours QuitRequest
//   the services     the Supplies below, handed to SetUp before the first scene loads
//   the scenes       the build list (game/scenes/game_scenes.h) and the first scene to load
//
// SetUp wires the supplies into the runtime's services, with the level analyser and, where a screen
// shows them, the panels of the simulated advertisements and review dialog. Every frontend calls it, so
// the wiring is written once.
#pragma once

#include "engine/clients/remote_config/remote_config_service.h"
#include "game/gameplay/level_analysis_service.h"
#include "solver/level_analyzer.h"
#include "solver/level_facts.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
class AdNetworkClient;
class IAnalyticsClient;
class IHapticsClient;
class IOpenUrlClient;
class KeyValueStore;
class Runtime;
} // namespace Engine

namespace Frontend
{

struct Supplies
{
    // Progress and switches. Null: the runtime's store in memory, for this run only.
    std::shared_ptr<Engine::KeyValueStore> Prefs;
    // Makes the remote configuration clients. Null: an available service without remote values, or with
    // NoRemoteConfig, no source at all (the service reports itself unavailable).
    Engine::RemoteConfigService::Factory RemoteConfig;
    bool NoRemoteConfig = false;
    // Null: the runtime's recorders, for analytics, haptics and open-URL (nothing leaves the process).
    std::shared_ptr<Engine::IAnalyticsClient> Analytics;
    std::shared_ptr<Engine::IHapticsClient> Haptics;
    std::shared_ptr<Engine::IOpenUrlClient> OpenUrl;
    // Pages of the game's own on this machine (file: addresses the frontend wrote) that open-URL passes on.
    std::vector<std::string> LocalPages;
    // Null: the runtime's simulated ad network.
    std::shared_ptr<Engine::AdNetworkClient> AdNetwork;
    // The game is on a screen: the simulated advertisements and review dialog show their panels over it,
    // and a sample ad leads to the privacy page's part about ads. Headless runs keep the presenters that
    // answer at once.
    bool ShowsPanels = false;
    // Where an analysis runs: in the frame that asks (Inline: a trace never depends on the clock), on a
    // worker thread, or in slices of the frames (a page with one thread).
    Ostrin::Glidepot::Gameplay::AnalysisRunMode AnalysisRunMode =
        Ostrin::Glidepot::Gameplay::AnalysisRunMode::Inline;
};

void SetUp(Engine::Runtime& runtime, const Supplies& supplies);

// The level editor asks for a verdict after every edit, so its analyser gives up sooner than play's: a
// grid beyond this many positions reads "Too large to decide". A million takes the whole 12x16 grid with
// three balls (315 k positions, about 0.1 s) and gives up on four balls there within about 0.3 s and
// 60 MB. Its grids are none of the shipped levels, so it knows none of their facts.
inline constexpr std::int64_t EditorStateLimit = 1000000;
void UseEditorAnalyzer(Engine::Runtime& runtime);

} // namespace Frontend
