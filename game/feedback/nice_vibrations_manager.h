// Haptic feedback and the user's vibration switch, kept under "VibeEnabled". A persistent manager: the
// first one survives scene loads, copies in later scenes remove their own object at creation. Requests go
// to the runtime's haptics client (HapticsService); presets never ask for a fallback vibration.
#pragma once

#include "engine/clients/haptics/haptic_type.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>

class NiceVibrationsManager : public Engine::Component
{
public:
    // Carried for a continuous haptic; nothing reads them while PlayContinuousHaptic plays nothing.
    float ContinuousIntensity = 0.3f;
    float ContinuousSharpness = 0.3f;

    // The live manager, or null.
    static NiceVibrationsManager* Instance() { return s_Instance.Get(); }

    bool IsVibeEnabled() const { return m_IsVibeEnabled; }
    // Stored at once.
    void SetIsVibeEnabled(bool enabled);

    void Awake() override;
    void OnDestroy() override;

    // Each plays only while vibration is on, except the two continuous operations (see there).
    virtual void TriggerVibrate();
    // Gameplay asks for one at the start of every slide; it has no effect, on or off.
    virtual void PlayContinuousHaptic(float duration);
    // Always passed to the client, whatever the switch says; duration is ignored.
    virtual void StopContinuousHaptic(float duration);
    virtual void TriggerSelection();
    virtual void TriggerSuccess();
    virtual void TriggerWarning();
    virtual void TriggerFailure();
    virtual void TriggerLightImpact();
    virtual void TriggerMediumImpact();
    virtual void TriggerHeavyImpact();

private:
    void Preset(Engine::HapticType type) const;

    static inline Engine::Handle<NiceVibrationsManager> s_Instance;
    static inline const std::string s_VibeEnabledKey{"VibeEnabled"};
    bool m_IsVibeEnabled = true;
};
