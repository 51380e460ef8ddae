// Shared set-up of the interface tests: a fresh runtime with an in-memory store, frame stepping, key
// presses, and pointer clicks routed through the interface like a player's.
#pragma once

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace UiTest
{

inline constexpr double kFrame = 1.0 / 60.0;

struct RuntimeFixture : ::testing::Test
{
    Engine::Runtime Rt;
    std::shared_ptr<Engine::MemoryKeyValueStore> Prefs = std::make_shared<Engine::MemoryKeyValueStore>();
    Engine::MemorySink LogLines;
    Engine::Log::ScopedSink ScopedLog{LogLines};

    RuntimeFixture()
    {
        Engine::Log::SetStderr(false);
        Rt.SetPrefs(Prefs);
    }
    ~RuntimeFixture() override { Engine::Log::SetStderr(true); }

    // A build list of one scene made by build; loaded and given its first frame.
    void LoadScene(std::function<void(Engine::Scene&)> build)
    {
        Rt.Scenes().SetBuildList({{"Main", std::move(build)}});
        Rt.Scenes().LoadSceneNow(0);
        Step();
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Rt.Step(kFrame);
    }
    // Steps whole frames until at least seconds of game time have passed.
    void StepSeconds(double seconds)
    {
        const double end = Rt.GetTime().GameTime + seconds - 1e-9;
        while (Rt.GetTime().GameTime < end)
            Rt.Step(kFrame);
    }
    void PressKey(Engine::Key key)
    {
        Rt.Input().SetKey(key, true);
        Step();
        Rt.Input().SetKey(key, false);
        Step();
    }
    // Press and release over the centre of an element, a frame each.
    void Click(const Engine::RectTransform& rect)
    {
        const glm::vec2 at = rect.ScreenRect().Center();
        Rt.Input().SetPointerPosition(at);
        Rt.Input().SetPointerButton(true);
        Step();
        Rt.Input().SetPointerButton(false);
        Step();
    }
    void Tap(glm::vec2 at)
    {
        Rt.Input().SetPointerPosition(at);
        Rt.Input().SetPointerButton(true);
        Step();
        Rt.Input().SetPointerButton(false);
        Step();
    }
    Engine::Scene& ActiveScene() { return *Rt.Scenes().ActiveScene(); }
    // The first live object of the active scene with that name, active or not.
    Engine::GameObject* Named(const std::string& name)
    {
        for (const auto& o : ActiveScene().Objects())
            if (o->IsAlive() && o->Name() == name)
                return o.get();
        return nullptr;
    }
};

} // namespace UiTest
