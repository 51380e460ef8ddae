#include "game/services/firebase_remote_config_manager.h"

// Interim bodies: every accessor answers its fallback until the client side is wired in.

std::string FirebaseRemoteConfigManager::AdIDOverrideIOS() const
{
    return GetString("ad_id_override_ios", "");
}
std::string FirebaseRemoteConfigManager::RemovedLevels() const
{
    return GetString("removed_levels", "");
}
std::int32_t FirebaseRemoteConfigManager::AdsCooldown() const
{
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
    return GetInt("level_to_rate", 20);
}
bool FirebaseRemoteConfigManager::SupervibEnabled() const
{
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
    m_VideoDefaults[keyName] = std::move(val);
}

std::shared_future<void> FirebaseRemoteConfigManager::FetchDataAsync()
{
    std::promise<void> done;
    done.set_value();
    return done.get_future().share();
}

void FirebaseRemoteConfigManager::Awake()
{
    if (s_Instance == nullptr)
        s_Instance = this;
}

void FirebaseRemoteConfigManager::OnDestroy()
{
    if (s_Instance == this)
        s_Instance = nullptr;
}

std::string FirebaseRemoteConfigManager::GetString(const std::string&, const std::string& safeDefault) const
{
    return safeDefault;
}
std::int32_t FirebaseRemoteConfigManager::GetInt(const std::string&, std::int32_t safeDefault) const
{
    return safeDefault;
}
float FirebaseRemoteConfigManager::GetFloat(const std::string&, float safeDefault) const
{
    return safeDefault;
}

void FirebaseRemoteConfigManager::OnDependencyCheckCompleted(Engine::RemoteConfigDependencyStatus status)
{
    m_DependencyStatus = status;
}
void FirebaseRemoteConfigManager::InitializeFirebase() {}
void FirebaseRemoteConfigManager::FetchComplete() {}
Engine::Routine FirebaseRemoteConfigManager::FetchDataAfterSomeTime(int)
{
    co_return;
}
void FirebaseRemoteConfigManager::ReportLoadingTaskCompleted() {}
