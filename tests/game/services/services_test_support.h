// Shared pieces of the service tests: a runtime with one scene built by the test, recording providers,
// and a quiet log that keeps its lines.
#pragma once

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"
#include "game/services/i_advertising_provider.h"
#include "game/services/i_analytics_provider.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ServicesTest
{

// A runtime whose first scene is built by the given function, loaded at once.
struct World
{
    Engine::Runtime Rt;
    Engine::MemorySink Lines;
    Engine::Log::ScopedSink LogSink{Lines};

    World() { Engine::Log::SetStderr(false); }
    ~World() { Engine::Log::SetStderr(true); }

    void Load(std::function<void(Engine::Scene&)> build)
    {
        Rt.Scenes().SetBuildList({{"Boot", std::move(build)}});
        Rt.Scenes().LoadSceneNow(0);
    }
    void Step(int frames = 1, double dt = 1.0 / 60)
    {
        for (int i = 0; i < frames; ++i)
            Rt.Step(dt);
    }
    // Steps in dt until at least seconds of unscaled time have passed.
    void StepFor(double seconds, double dt = 0.1)
    {
        const double end = Rt.GetTime().UnscaledTime + seconds - 1e-9;
        while (Rt.GetTime().UnscaledTime < end)
            Rt.Step(dt);
    }
    std::vector<std::string> LinesAt(Engine::LogLevel level) const
    {
        std::vector<std::string> out;
        for (const auto& line : Lines.Lines)
            if (line.Level == level)
                out.push_back(line.Text);
        return out;
    }
};

// Writes "Tag:Operation(arguments)" into a journal shared by several providers. An operation named in
// Throws throws instead (after being journaled).
struct RecordingAnalyticsProvider
    : Engine::Castable<RecordingAnalyticsProvider, Engine::Component, IAnalyticsProvider>
{
    std::vector<std::string>* Journal = nullptr;
    std::string Tag = "p";
    bool Ready = true;
    bool ThrowOnIsReady = false;
    std::set<std::string> Throws;

    void Note(const std::string& operation, const std::string& arguments = "")
    {
        if (Journal)
            Journal->push_back(Tag + ":" + operation + "(" + arguments + ")");
        if (Throws.count(operation))
            throw std::runtime_error(operation + " failed");
    }

    void Initialize() override { Note("Initialize"); }
    void ReportAppStarted() override { Note("AppStarted"); }
    void ReportLevelStarted(std::int32_t levelNum) override
    {
        Note("LevelStarted", std::to_string(levelNum));
    }
    void ReportLevelEnded(std::int32_t level, std::int32_t points, std::int32_t timeInSeconds,
                          const std::string& levelId) override
    {
        Note("LevelEnded", std::to_string(level) + "," + std::to_string(points) + "," +
                               std::to_string(timeInSeconds) + "," + levelId);
    }
    void ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                           const AnalyticsTexts& paramValues) override
    {
        Note("CustomEvent", eventName + (paramNames ? "+names" : "") + (paramValues ? "+values" : ""));
    }
    void ReportLevelRated(const std::string& playerName, const std::string& levelId, std::int32_t evaluation,
                          std::int32_t timeInSeconds) override
    {
        Note("LevelRated", playerName + "," + levelId + "," + std::to_string(evaluation) + "," +
                               std::to_string(timeInSeconds));
    }
    void Deinitialize() override { Note("Deinitialize"); }
    bool IsReady() const override
    {
        if (ThrowOnIsReady)
            throw std::runtime_error("IsReady failed");
        return Ready;
    }
};

// An advertising provider whose readiness the test sets; it keeps the actions it was handed.
struct ScriptedAdvertisingProvider
    : Engine::Castable<ScriptedAdvertisingProvider, Engine::Component, IAdvertisingProvider>
{
    bool InterstitialReady = true;
    bool RewardedReady = true;
    int Initialized = 0;
    int InterstitialsShown = 0;
    int RewardedShown = 0;
    Action PendingReturn;
    Action PendingReward;

    void Initialize() override { ++Initialized; }
    void Deinitialize() override {}
    bool IsInterstitialReady() override { return InterstitialReady; }
    void ShowInterstitial(Action returned) override
    {
        ++InterstitialsShown;
        PendingReturn = std::move(returned);
    }
    bool IsRewardedAdReady() override { return RewardedReady; }
    void ShowRewardedAd(Action success) override
    {
        ++RewardedShown;
        PendingReward = std::move(success);
    }
};

} // namespace ServicesTest
