/*
 * Maps each stage to a string literal, used as the stage's name in the controller's trace; callers
 * must not free it.
 */
#include "game/loading/loading_scene_stage.h"

const char* LoadingSceneStageName(LoadingSceneStage stage)
{
    switch (stage)
    {
    case LoadingSceneStage::LoaderScene:
        return "LoaderScene";
    case LoadingSceneStage::LateLoaderScene:
        return "LateLoaderScene";
    case LoadingSceneStage::FadingOut:
        return "FadingOut";
    case LoadingSceneStage::Complete:
        return "Complete";
    }
    return "?";
}
