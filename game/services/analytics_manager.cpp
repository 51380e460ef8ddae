/*
 * Times the level in play and passes game events on to the analytics providers. Until Start has
 * collected the providers, level and custom reports are dropped, while the app start report is
 * queued for Update. Reports go out through FanOut, which skips providers that are gone or not
 * ready and turns an exception into a logged warning. OnGameplayStarted and OnGameplayEnded are
 * tied together by m_StartedLevelNum, and the end first picks the rating dialog or the advertising
 * manager, then reports.
 */
#include "game/services/analytics_manager.h"

#include "engine/core/persistent_instance.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/services/advertising_manager.h"
#include "game/services/firebase_remote_config_manager.h"
#include "game/services/rate_us_controller.h"

#include <string>

AnalyticsManager::AnalyticsManager()
{
    m_EnqueuedActions.reserve(10);
}

// Defined here because the header only declares RateUsController, and the unique_ptr needs the
// complete type to delete it.
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Awake()
{
    if (!Engine::ClaimPersistentInstance(s_Instance, *this))
        return;
    // Reached only by the manager that won the claim, so the controller stays null in a copy.
    m_RateUsController = std::make_unique<RateUsController>(*this);
}

void AnalyticsManager::OnDestroy()
{
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void AnalyticsManager::Start()
{
    std::vector<Provider> providers;
    for (const auto& component : Object().Components())
    {
        if (!component->IsAlive())
            continue;
        if (auto* provider = component->As<IAnalyticsProvider>())
            providers.push_back({Engine::Handle<Engine::Component>(component.get()), provider});
    }
    // Giving the optional a value is what makes IsStarted true, even for an empty list. It happens
    // before Initialize, so a report made from there is no longer dropped.
    m_AnalyticsProviders = std::move(providers);
    for (const Provider& provider : *m_AnalyticsProviders)
        provider.Interface->Initialize();
}

void AnalyticsManager::Update()
{
    m_ElapsedTimeForLevel += Engine::Runtime::Current().GetTime().UnscaledDeltaTime;
    if (m_EnqueuedActions.empty())
        return;
    // By index: an action may append another, which runs in this same pass.
    for (std::size_t i = 0; i < m_EnqueuedActions.size(); ++i)
    {
        // Copied out because an action that appends may reallocate the vector and destroy the
        // function while it runs.
        std::function<void()> action = m_EnqueuedActions[i];
        action();
    }
    m_EnqueuedActions.clear();
}

void AnalyticsManager::OnApplicationPause(bool pauseStatus)
{
    // Each resume counts as a new app start; one that comes before Start is ignored, not queued.
    if (!pauseStatus && IsStarted())
        ReportAppStarted();
}

void AnalyticsManager::OnGameplayStarted(std::int32_t levelNum)
{
    // Restarting the same level keeps its clock: a second try begun after 30 seconds counts on
    // from 30. The start itself is reported every time.
    if (levelNum != m_StartedLevelNum)
    {
        m_StartedLevelNum = levelNum;
        m_ElapsedTimeForLevel = 0.0f;
    }
    ReportLevelStarted(levelNum);
}

void AnalyticsManager::OnGameplayEnded(bool isWon, std::int32_t levelNum, const std::string& levelName)
{
    // Drops an end that does not match the last started level, including one that arrives before
    // any start.
    if (levelNum != m_StartedLevelNum)
        return;

    FirebaseRemoteConfigManager* remote = FirebaseRemoteConfigManager::Instance();
    // On the configured level the dialog takes the place of the advertisement. Without a remote
    // manager or a controller, the advertising manager is asked instead.
    if (remote && levelNum == remote->LevelToRate() && m_RateUsController)
        m_RateUsController->ShowRateUsDialog();
    else if (AdvertisingManager* ads = AdvertisingManager::Instance())
        ads->ReactToFinishedGame(levelNum, false);

    const std::int32_t points = isWon ? PointsForWin : 0;
    // Rounds to the nearest second: 12.4 gives 12 and 12.5 gives 13.
    const auto timeInSeconds = static_cast<std::int32_t>(m_ElapsedTimeForLevel + 0.5f);
    ReportGameplayEnded(levelNum, points, timeInSeconds, levelName);
}

// Callers must check IsStarted first, since the optional is read without a test. The index in a
// warning is the place in the whole list, skipped providers included: if the third one throws, the
// text ends in 2 and later ones still get the report.
void AnalyticsManager::FanOut(const char* warning, const std::function<void(IAnalyticsProvider&)>& report)
{
    // A copy: a report may reach code that changes the list.
    const std::vector<Provider> providers = *m_AnalyticsProviders;
    for (std::size_t index = 0; index < providers.size(); ++index)
    {
        const Provider& provider = providers[index];
        if (!provider.Owner.IsAlive())
            continue;
        try
        {
            if (!provider.Interface->IsReady())
                continue;
            report(*provider.Interface);
        }
        catch (...)
        {
            Engine::Log::Warning(warning + std::to_string(index));
        }
    }
}

void AnalyticsManager::ReportAppStarted()
{
    if (!IsStarted())
    {
        // The queued action calls this method again and would queue itself once more if still not
        // started, so Update relies on Start having run.
        m_EnqueuedActions.push_back([this] { ReportAppStarted(); });
        return;
    }
    FanOut("Could not report AppStarted for provider ", [](IAnalyticsProvider& p) { p.ReportAppStarted(); });
}

void AnalyticsManager::ReportLevelStarted(std::int32_t levelNum)
{
    if (!IsStarted())
        return;
    FanOut("Could not report LevelStarted for provider ",
           [levelNum](IAnalyticsProvider& p) { p.ReportLevelStarted(levelNum); });
}

void AnalyticsManager::ReportGameplayEnded(std::int32_t level, std::int32_t points,
                                           std::int32_t timeInSeconds, const std::string& levelId)
{
    if (!IsStarted())
        return;
    // True for level 1 and for 10, 20 and so on up to 100. The extra event follows the normal
    // report, so a provider that throws on the first misses the second.
    const bool milestone = level == 1 || (level <= 100 && level % 10 == 0);
    FanOut("Could not report LevelEnded for provider ",
           [&](IAnalyticsProvider& p)
           {
               p.ReportLevelEnded(level, points, timeInSeconds, levelId);
               if (milestone)
                   p.ReportCustomEvent("kv_level" + std::to_string(level), std::nullopt, std::nullopt);
           });
}

void AnalyticsManager::ReportLevelRated(const std::string& playerName, const std::string& levelId,
                                        std::int32_t evaluation, std::int32_t timeInSeconds)
{
    if (!IsStarted())
        return;
    FanOut("Could not report EvaluateLevel for provider ", [&](IAnalyticsProvider& p)
           { p.ReportLevelRated(playerName, levelId, evaluation, timeInSeconds); });
}

void AnalyticsManager::ReportCustomEvent(const std::string& eventName)
{
    ReportCustomEvent(eventName, std::nullopt, std::nullopt);
}

void AnalyticsManager::ReportCustomEvent(const std::string& eventName, const AnalyticsTexts& paramNames,
                                         const AnalyticsTexts& paramValues)
{
    if (!IsStarted())
        return;
    FanOut("Could not report CustomEvent for provider ",
           [&](IAnalyticsProvider& p) { p.ReportCustomEvent(eventName, paramNames, paramValues); });
}
