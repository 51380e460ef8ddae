/*
 * Turns named feedback requests into calls on the runtime's haptics client, with the user's switch
 * checked in Preset and TriggerVibrate. The switch is cached in a member, loaded once when an
 * instance wins the persistent slot and stored on each change.
 */
#include "game/feedback/nice_vibrations_manager.h"

#include "engine/clients/haptics/haptics_service.h"
#include "engine/core/persistent_instance.h"
#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"

namespace
{
Engine::IHapticsClient& Haptics()
{
    // Looked up on each request, so no reference to the client is kept between calls.
    return Engine::Runtime::Current().Service<Engine::HapticsService>().Client();
}
} // namespace

void NiceVibrationsManager::Awake()
{
    // A copy that loses the claim leaves here, before it reads any settings.
    if (!Engine::ClaimPersistentInstance(s_Instance, *this))
        return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The default of 1 means vibration is on until the user has stored a choice.
    m_IsVibeEnabled = runtime.Prefs().GetInt(s_VibeEnabledKey, 1) == 1;
}

void NiceVibrationsManager::OnDestroy()
{
    // A rejected copy is destroyed too, and must not clear the surviving manager's handle.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void NiceVibrationsManager::SetIsVibeEnabled(bool enabled)
{
    m_IsVibeEnabled = enabled;
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(s_VibeEnabledKey, enabled ? 1 : 0);
    prefs.Save();
}

void NiceVibrationsManager::Preset(Engine::HapticType type) const
{
    if (m_IsVibeEnabled)
        Haptics().PlayPreset(type, false);
}

void NiceVibrationsManager::TriggerVibrate()
{
    if (m_IsVibeEnabled)
        Haptics().Vibrate();
}

void NiceVibrationsManager::PlayContinuousHaptic(float /*duration*/) {}

void NiceVibrationsManager::StopContinuousHaptic(float /*duration*/)
{
    Haptics().StopContinuous();
}

void NiceVibrationsManager::TriggerSelection()
{
    Preset(Engine::HapticType::Selection);
}

void NiceVibrationsManager::TriggerSuccess()
{
    Preset(Engine::HapticType::Success);
}

void NiceVibrationsManager::TriggerWarning()
{
    Preset(Engine::HapticType::Warning);
}

void NiceVibrationsManager::TriggerFailure()
{
    Preset(Engine::HapticType::Failure);
}

void NiceVibrationsManager::TriggerLightImpact()
{
    Preset(Engine::HapticType::LightImpact);
}

void NiceVibrationsManager::TriggerMediumImpact()
{
    Preset(Engine::HapticType::MediumImpact);
}

void NiceVibrationsManager::TriggerHeavyImpact()
{
    Preset(Engine::HapticType::HeavyImpact);
}
