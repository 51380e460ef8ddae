#include "game/services/firebase_remote_config_manager.h"

std::string FirebaseRemoteConfigManager::RemovedLevels() const
{
    return {};
}
