// A small board scene for in-process tests of play: the map, match, camera, sound and vibration components
// of the main scene, built from the game's own templates, playing a list of level texts. The trace is kept
// with the game time of every record, and helpers drive the pointer and the keys.
#pragma once

#include "engine/clients/haptics/haptics_service.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "game/common/e_direction.h"
#include "game/creator/level_serializer.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/templates.h"
#include "game/settings/level_list_settings.h"
#include "tests/support/ascii_level.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace BoardTest
{

using Ostrin::Location;
using Ostrin::Glidepot::Gameplay::CameraController;
using Ostrin::Glidepot::Gameplay::Field;
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::Gameplay::Player;
using Ostrin::Glidepot::Gameplay::PlayerController;

// A level drawn as text in the pictures of tests/support/ascii_level.h, as a level text.
inline std::string LevelText(const std::vector<std::string>& rows)
{
    return Ostrin::Glidepot::Creator::LevelSerializer::ToText(TestSupport::AsciiLevel(rows));
}

struct TraceEvent
{
    double T = 0.0;
    Engine::Json R;

    std::string Ev() const { return R.value("ev", std::string()); }
    int Int(const char* key) const { return R.at(key).get<int>(); }
    double Num(const char* key) const { return R.at(key).get<double>(); }
};

inline constexpr double FrameTime = 1.0 / 60.0;
// Times in the trace are frame times; a moment due at t happens in the frame that reaches it.
inline constexpr double TimeTolerance = 1e-6;

class BoardFixture : public ::testing::Test
{
public:
    Engine::Runtime Rt;
    std::shared_ptr<Engine::MemoryKeyValueStore> Prefs = std::make_shared<Engine::MemoryKeyValueStore>();
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();
    std::vector<TraceEvent> Events;
    // Tests may change the scene's settings before the first load.
    float SwipeThreshold = 20.0f;
    std::function<void(Engine::Scene&)> AfterBuild;

    BoardFixture()
    {
        Engine::Log::SetStderr(false);
        Rt.SetPrefs(Prefs);
        Rt.Input().SetScreenSize(1080, 1920);
        Rt.Scenes().SetBuildList({{"Main", [this](Engine::Scene& s) { Build(s); }}, {"Empty", nullptr}});
    }
    ~BoardFixture() override { Engine::Log::SetStderr(true); }

    // Loads the main scene on the given levels and runs its first frame, which builds the board.
    void Play(const std::vector<std::string>& levelTexts)
    {
        Levels->Levels.clear();
        for (std::size_t i = 0; i < levelTexts.size(); ++i)
            Levels->Levels.push_back({"test" + std::to_string(i + 1), levelTexts[i]});
        Load();
    }
    void Load()
    {
        Rt.Scenes().LoadSceneNow(0);
        Step();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Rt.Step(FrameTime);
    }
    // Steps until at least this much more game time has passed.
    void RunFor(double seconds)
    {
        const double until = Now() + seconds - TimeTolerance;
        while (Now() < until)
            Step();
    }
    double Now() { return Rt.GetTime().GameTime; }

    static PlayerController& Match() { return *PlayerController::Instance(); }
    static Player& Ball(int index)
    {
        Player* ball = PlayerController::GetPlayer(index);
        EXPECT_NE(ball, nullptr) << "no ball " << index;
        return *ball;
    }
    static Field* FieldAt(int x, int y) { return MapController::GetField(Location(x, y)); }

    std::vector<TraceEvent> Of(const std::string& ev) const
    {
        std::vector<TraceEvent> out;
        for (const auto& e : Events)
            if (e.Ev() == ev)
                out.push_back(e);
        return out;
    }
    std::vector<TraceEvent> Since(double t) const
    {
        std::vector<TraceEvent> out;
        for (const auto& e : Events)
            if (e.T >= t - TimeTolerance)
                out.push_back(e);
        return out;
    }
    std::vector<std::string> Names(const std::vector<TraceEvent>& events) const
    {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.Ev());
        return names;
    }

    // ---- input ----
    glm::vec2 ScreenOf(int x, int y) const
    {
        const Engine::Camera* camera = Engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        const glm::vec3 p = camera ? camera->WorldToScreenPoint(glm::vec3(x, 0, y)) : glm::vec3(0.0f);
        return {p.x, p.y};
    }
    // The pointer moves there and goes down; the frame runs.
    void Press(glm::vec2 at)
    {
        Rt.Input().SetPointerPosition(at);
        Rt.Input().SetPointerButton(true);
        Step();
    }
    void Release(glm::vec2 at)
    {
        Rt.Input().SetPointerPosition(at);
        Rt.Input().SetPointerButton(false);
        Step();
    }
    void Swipe(glm::vec2 from, glm::vec2 delta)
    {
        Press(from);
        Release(from + delta);
    }
    // The key goes down for one frame.
    void Key(Engine::Key key)
    {
        Rt.Input().SetKey(key, true);
        Step();
        Rt.Input().SetKey(key, false);
    }
    void Keys(std::initializer_list<Engine::Key> keys)
    {
        for (Engine::Key k : keys)
            Rt.Input().SetKey(k, true);
        Step();
        for (Engine::Key k : keys)
            Rt.Input().SetKey(k, false);
    }

    static Engine::Key KeyFor(EDirection direction)
    {
        switch (direction)
        {
        case EDirection::Forward:
            return Engine::Key::W;
        case EDirection::Back:
            return Engine::Key::S;
        case EDirection::Left:
            return Engine::Key::A;
        default:
            return Engine::Key::D;
        }
    }
    // Selects the ball, slides it with its key (the slide starts inside a frame, as in play), then lets the
    // slide finish.
    void Slide(int ball, EDirection direction, double settle = 1.0)
    {
        Match().SetCurrentPlayer(&Ball(ball));
        Key(KeyFor(direction));
        RunFor(settle);
    }

    std::vector<std::string> HapticKinds()
    {
        return Rt.Service<Engine::HapticsService>().Recorder()->Kinds();
    }

private:
    void Build(Engine::Scene& scene)
    {
        using namespace Ostrin::Glidepot;
        Engine::GameObject& rig = scene.CreateObject("CameraRig");
        Engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
        cameraObject.GetTransform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
        Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.FieldOfView = 40.0f;
        auto& cameraController = rig.AddComponent<Gameplay::CameraController>();
        cameraController.CamRef = &camera;
        cameraController.CamPosOffset = {0.0f, 14.0f, -14.0f / std::tan(glm::radians(60.0f))};

        auto& map = scene.CreateObject("Map").AddComponent<Gameplay::MapController>();
        map.SetExecutionOrder(-100);
        map.AllLevels = Levels;
        map.SetTemplates(Scenes::FieldTemplate(), Scenes::BackgroundTileTemplate());

        auto& match = scene.CreateObject("Players").AddComponent<Gameplay::PlayerController>();
        match.SetPlayerTemplate(Scenes::BallTemplate());
        match.PlayerSetups = Scenes::ColourSets();
        match.SetSwipeThreshold(SwipeThreshold);

        SoundBank::Attach(scene.CreateObject("Audio").AddComponent<AudioController>());
        scene.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>();
        if (AfterBuild)
            AfterBuild(scene);
    }

    Engine::Trace::ScopedSink m_Sink{[this](const Engine::Json& r) {
        Events.push_back({Rt.GetTime().GameTime, r});
    }};
};

} // namespace BoardTest
