// The single source of remotely tunable values; a persistent manager created before the main scene.
#pragma once

#include <string>

#include "engine/core/component.h"

class FirebaseRemoteConfigManager : public Engine::Component
{
public:
    // The live manager, or null.
    static FirebaseRemoteConfigManager* Instance() { return s_Instance; }

    // "removed_levels": level indices to take out of the list; empty text when unknown.
    std::string RemovedLevels() const;

protected:
    static inline FirebaseRemoteConfigManager* s_Instance = nullptr;
};
