/*
 * Fetches remote values in an endless cycle and answers typed lookups from the client. Awake
 * claims the single instance, creates the client and starts the dependency check; success
 * registers the defaults, raises the initialised flag and starts the first fetch. Each completed
 * fetch activates new values if it succeeded, releases the late loader and schedules the next
 * fetch. The getters share one guard, the initialised flag, which also keeps them away from a
 * client that was never created.
 */
#include "game/services/firebase_remote_config_manager.h"

#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/core/persistent_instance.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"
#include "game/loading/loading_scene_controller.h"
#include "game/loading/loading_task.h"

#include <chrono>

namespace
{

// Keys without a registered default.
constexpr const char* AdIdOverrideIosKey = "ad_id_override_ios";
constexpr const char* RemovedLevelsKey = "removed_levels";

// The in-app defaults, in the order they are registered.
Engine::RemoteConfigDefaults BuildDefaults()
{
    // Each entry's type matches the getter that reads it: integers for GetInt, floats for
    // GetFloat. These answer through the client once registered, and are separate from the
    // fallbacks written in the accessors.
    return {
        {"ads_cooldown", std::int32_t{27}},
        {"local_notif_enabled", std::int32_t{0}},
        {"audio_test_index", std::int32_t{0}},
        {"supervib_enabled", std::int32_t{0}},
        {"level_to_rate", std::int32_t{7}},
        {"level_for_ai_upgrades", std::int32_t{21}},
        {"ai_won_increase", 0.5f},
        {"ai_lost_multiplier", 0.5f},
    };
}

} // namespace

std::string FirebaseRemoteConfigManager::AdIDOverrideIOS() const
{
    return GetString(AdIdOverrideIosKey, "");
}
std::string FirebaseRemoteConfigManager::RemovedLevels() const
{
    return GetString(RemovedLevelsKey, "");
}
std::int32_t FirebaseRemoteConfigManager::AdsCooldown() const
{
    // Two layers of default: 30 is returned before initialisation or when a lookup fails, while 27
    // is the value registered with the client.
    return GetInt("ads_cooldown", 30);
}
std::int32_t FirebaseRemoteConfigManager::AudioTestIndex() const
{
    return GetInt("audio_test_index", 0);
}
std::int32_t FirebaseRemoteConfigManager::LocalNotificationsEnabled() const
{
    return GetInt("local_notif_enabled", 0);
}
std::int32_t FirebaseRemoteConfigManager::LevelToRate() const
{
    // The fallback of 20 applies without a working client; the registered default is 7.
    return GetInt("level_to_rate", 20);
}
bool FirebaseRemoteConfigManager::SupervibEnabled() const
{
    // A switch held as an integer: 1 gives true, while 0, 2 or -1 give false.
    return GetInt("supervib_enabled", 0) == 1;
}
float FirebaseRemoteConfigManager::AIWonIncrease() const
{
    return GetFloat("ai_won_increase", 0.5f);
}
float FirebaseRemoteConfigManager::AILostMultiplier() const
{
    return GetFloat("ai_lost_multiplier", 0.5f);
}

void FirebaseRemoteConfigManager::SetVideoDefault(const std::string& keyName, Engine::RemoteConfigValue val)
{
    // A second call with the same key replaces the earlier value.
    m_VideoDefaults.insert_or_assign(keyName, std::move(val));
}

FirebaseRemoteConfigManager* FirebaseRemoteConfigManager::Instance()
{
    return s_Instance.Get();
}

void FirebaseRemoteConfigManager::Awake()
{
    // A duplicate stops here without client or loading task. Its initialised flag stays false, so
    // its getters return fallbacks and never touch the null client.
    if (!Engine::ClaimPersistentInstance(s_Instance, *this))
        return;
    // The task and the client are both stored before the check starts, so its completion finds
    // them in place.
    m_LoadingTask = LoadingSceneController::AddLateLoaderTask(true);
    m_Client = Object().GetScene().GetRuntime().Service<Engine::RemoteConfigService>().CreateClient();
    // Completions may arrive after this manager has gone; the handle tells them so.
    Engine::Handle<FirebaseRemoteConfigManager> self(this);
    m_Client->CheckDependencies(
        [self](Engine::RemoteConfigDependencyStatus status)
        {
            if (FirebaseRemoteConfigManager* manager = self.Get())
                manager->OnDependencyCheckCompleted(status);
        });
}

void FirebaseRemoteConfigManager::OnDestroy()
{
    // Only the registered instance clears the handle; a duplicate being destroyed must not
    // unregister the live manager.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void FirebaseRemoteConfigManager::OnDependencyCheckCompleted(Engine::RemoteConfigDependencyStatus status)
{
    m_DependencyStatus = status;
    if (status == Engine::RemoteConfigDependencyStatus::Available)
    {
        InitializeFirebase();
        return;
    }
    // Unavailable for good: no retry, fallbacks only, and the late loader must not wait for a fetch.
    ReportLoadingTaskCompleted();
}

void FirebaseRemoteConfigManager::InitializeFirebase()
{
    // Defaults go in before the flag is raised, because from then on the getters ask the client.
    // The flag precedes the fetch, so lookups already work while it runs.
    m_Client->SetDefaults(BuildDefaults());
    m_IsFirebaseInitialized = true;
    FetchDataAsync();
}

std::shared_future<void> FirebaseRemoteConfigManager::FetchDataAsync()
{
    // Shared with the callback, since the promise must outlive this function.
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> task = finished->get_future().share();
    Engine::Trace::Emit("remote", {{"action", "fetch"}});
    Engine::Handle<FirebaseRemoteConfigManager> self(this);
    // The span adds up to ten minutes. It is written apart from FetchIntervalMinutes, so changing
    // one does not change the other.
    m_Client->Fetch(std::chrono::hours(0) + std::chrono::minutes(10) + std::chrono::seconds(0),
                    [self, finished]
                    {
                        FirebaseRemoteConfigManager* manager = self.Get();
                        // The promise is left unset here; once its last owner lets go, waiters on
                        // the future get a broken-promise error instead of a value.
                        if (manager == nullptr)
                            return;
                        manager->FetchComplete();
                        finished->set_value();
                    });
    return task;
}

void FirebaseRemoteConfigManager::FetchComplete()
{
    const Engine::RemoteConfigFetchInfo info = m_Client->LastFetchInfo();
    switch (info.Status)
    {
    case Engine::RemoteConfigFetchStatus::Success:
        // A false result means no trace entry, and the flow goes on as usual.
        if (m_Client->Activate())
            Engine::Trace::Emit("remote", {{"action", "activate"}});
        break;
    case Engine::RemoteConfigFetchStatus::Failure:
    case Engine::RemoteConfigFetchStatus::Pending:
        break;
    }
    // Reached for every status, so a failed fetch neither holds up loading nor ends the cycle.
    ReportLoadingTaskCompleted();
    // Each completed fetch starts one timer, so an extra call to FetchDataAsync would set a second
    // cycle running beside the first.
    StartRoutine(FetchDataAfterSomeTime(FetchIntervalMinutes));
}

Engine::Routine FirebaseRemoteConfigManager::FetchDataAfterSomeTime(int minutes)
{
    // With the usual 10 minutes this waits 600 seconds.
    co_await Engine::WaitForSeconds{static_cast<double>(minutes * 60)};
    FetchDataAsync();
}

void FirebaseRemoteConfigManager::ReportLoadingTaskCompleted()
{
    // The pointer is kept after reporting, so every later fetch reports to the same task again.
    if (m_LoadingTask)
        m_LoadingTask->ReportTaskCompleted();
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& keyName,
                                                   const std::string& safeDefault) const
{
    if (!m_IsFirebaseInitialized)
        return safeDefault;
    // A missing value, one that does not convert to text and a standard exception all end at the
    // fallback below.
    try
    {
        if (std::optional<Engine::RemoteConfigValue> value = m_Client->GetValue(keyName))
            if (std::optional<std::string> text = value->AsString())
                return *text;
    }
    catch (const std::exception&)
    {
    }
    return safeDefault;
}

std::int32_t FirebaseRemoteConfigManager::GetInt(const std::string& keyName, std::int32_t safeDefault) const
{
    if (!m_IsFirebaseInitialized)
        return safeDefault;
    try
    {
        // A value beyond 32 bits wraps: 4294967298 is read as 2.
        if (std::optional<Engine::RemoteConfigValue> value = m_Client->GetValue(keyName))
            if (std::optional<std::int64_t> number = value->AsInt64())
                return static_cast<std::int32_t>(*number); // the low 32 bits
    }
    catch (const std::exception&)
    {
    }
    return safeDefault;
}

float FirebaseRemoteConfigManager::GetFloat(const std::string& keyName, float safeDefault) const
{
    if (!m_IsFirebaseInitialized)
        return safeDefault;
    try
    {
        if (std::optional<Engine::RemoteConfigValue> value = m_Client->GetValue(keyName))
            if (std::optional<double> number = value->AsDouble())
                return static_cast<float>(*number);
    }
    catch (const std::exception&)
    {
    }
    return safeDefault;
}
