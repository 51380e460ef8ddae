// The game's one entry point for analytics: it times each level, fans every report out to the providers
// on its own object (IAnalyticsProvider components, in the order the object lists them) and shields the
// game from their failures. It also decides, at the end of a level, between the rating prompt and an
// interstitial. A persistent manager: the first one survives scene loads, copies remove their own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/i_analytics_provider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LoadingTask;
class RateUsController;

class AnalyticsManager final : public Engine::Component
{
public:
    static constexpr std::int32_t PointsForWin = 1000000;

    AnalyticsManager();
    ~AnalyticsManager() override;

    // The live manager, or null.
    static AnalyticsManager* Instance() { return s_Instance.Get(); }

    // Displayed level numbers: 1 for the first level, counting on across passes of the level list.
    void OnGameplayStarted(std::int32_t levelNum);
    void OnGameplayEnded(bool isWon, std::int32_t levelNum, const std::string& levelName);

    void ReportAppStarted();
    void ReportLevelStarted(std::int32_t levelNum);
    void ReportGameplayEnded(std::int32_t level, std::int32_t points, std::int32_t timeInSeconds,
                             const std::string& levelId);
    void ReportLevelRated(const std::string& playerName, const std::string& levelId, std::int32_t evaluation,
                          std::int32_t timeInSeconds);
    void ReportCustomEvent(const std::string& eventName);
    void ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                           const AnalyticsTexts& paramValues);

    RateUsController* GetRateUsController() const { return m_RateUsController.get(); }
    // Seconds of unscaled time since the timed level began.
    float ElapsedTimeForLevel() const { return m_ElapsedTimeForLevel; }
    std::int32_t StartedLevelNum() const { return m_StartedLevelNum; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

protected:
    bool IsStarted() const { return m_AnalyticsProviders.has_value(); }

private:
    struct Provider
    {
        Engine::Handle<Engine::Component> Owner;
        IAnalyticsProvider* Interface;
    };

    // Sends one report to each ready provider; a provider that fails gets warning + its index.
    void FanOut(const char* warning, const std::function<void(IAnalyticsProvider&)>& report);

    // Declared for a late-loader task; this manager registers none.
    std::shared_ptr<LoadingTask> m_LoadingTask;
    static inline Engine::Handle<AnalyticsManager> s_Instance;
    std::optional<std::vector<Provider>> m_AnalyticsProviders;
    std::vector<std::function<void()>> m_EnqueuedActions;
    std::int32_t m_StartedLevelNum = -1;
    float m_ElapsedTimeForLevel = 0.0f;
    std::unique_ptr<RateUsController> m_RateUsController;
};
