// Implemented by components on the loading controller's own object that follow the loading stages.
#pragma once

#include "engine/core/cast.h"
#include "game/loading/loading_scene_stage.h"

class ILoaderInitializable : public Engine::CastInterface
{
public:
    virtual ~ILoaderInitializable() = default;
    // Called after every stage change, with the new stage.
    virtual void OnLoadingStageChanged(LoadingSceneStage newStage) = 0;
};
