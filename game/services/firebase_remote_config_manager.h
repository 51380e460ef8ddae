// The single source of remotely tunable values; a persistent manager created before the main scene.
// Every other part of the game reads tunable values through its typed accessors, which never fail: until
// the service client is initialised, or when a lookup fails, they answer their built-in fallback.
//
// The manager gets its client from Engine::RemoteConfigService (set by the frontend or the test). The
// client's completions arrive on the main thread; the manager reacts to each as one step there.
#pragma once

#include "engine/clients/remote_config/remote_config_client.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>

class LoadingTask;

class FirebaseRemoteConfigManager : public Engine::Component
{
public:
    // Minutes between the end of one fetch and the start of the next.
    static constexpr int FetchIntervalMinutes = 10;

    // Set in the scene, if at all; a picture name of the sprite bank. Nothing in the game reads it.
    std::string BackgroundOverride;

    // The live manager, or null.
    static FirebaseRemoteConfigManager* Instance();

    // True once the in-app defaults have been registered with the client (after a successful dependency
    // check). Never goes back to false.
    bool IsInitialized() const { return m_IsFirebaseInitialized; }

    // "ad_id_override_ios"; empty text when nothing is configured.
    std::string AdIDOverrideIOS() const;
    // "removed_levels": level indices to take out of the list; empty text when nothing is configured.
    std::string RemovedLevels() const;
    // "ads_cooldown": seconds between interstitials.
    std::int32_t AdsCooldown() const;
    // "audio_test_index".
    std::int32_t AudioTestIndex() const;
    // "local_notif_enabled", the integer itself.
    std::int32_t LocalNotificationsEnabled() const;
    // "level_to_rate": the displayed level number after which the rating prompt opens.
    std::int32_t LevelToRate() const;
    // "supervib_enabled": true exactly when the integer is 1.
    bool SupervibEnabled() const;
    // "ai_won_increase".
    float AIWonIncrease() const;
    // "ai_lost_multiplier".
    float AILostMultiplier() const;

    // Kept by the manager only; never handed to the client.
    void SetVideoDefault(const std::string& keyName, Engine::RemoteConfigValue val);
    const std::map<std::string, Engine::RemoteConfigValue>& VideoDefaults() const { return m_VideoDefaults; }

    // Starts one fetch; the future is ready once FetchComplete has run for it (on the main thread, so
    // never wait on it there). Called by the manager itself.
    std::shared_future<void> FetchDataAsync();

    Engine::RemoteConfigDependencyStatus DependencyStatus() const { return m_DependencyStatus; }

    void Awake() override;
    void OnDestroy() override;

protected:
    std::string GetString(const std::string& keyName, const std::string& safeDefault) const;
    std::int32_t GetInt(const std::string& keyName, std::int32_t safeDefault) const;
    float GetFloat(const std::string& keyName, float safeDefault) const;

    void OnDependencyCheckCompleted(Engine::RemoteConfigDependencyStatus status);
    void InitializeFirebase();
    void FetchComplete();
    Engine::Routine FetchDataAfterSomeTime(int minutes);
    void ReportLoadingTaskCompleted();

    static inline Engine::Handle<FirebaseRemoteConfigManager> s_Instance;

    Engine::RemoteConfigDependencyStatus m_DependencyStatus =
        Engine::RemoteConfigDependencyStatus::UnavailableOther;
    bool m_IsFirebaseInitialized = false;
    std::shared_ptr<LoadingTask> m_LoadingTask;
    // Belongs to the iOS ad-identifier override, which this build does not carry.
    bool m_AlreadyOverridingIosID = false;
    std::map<std::string, Engine::RemoteConfigValue> m_VideoDefaults;

    std::shared_ptr<Engine::IRemoteConfigClient> m_Client;
};
