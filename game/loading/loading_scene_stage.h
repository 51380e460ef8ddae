// The stages of the loading sequence; they only move forward.
#pragma once

#include <cstdint>

enum class LoadingSceneStage : std::int32_t
{
    // The loader scene is showing; the late-loader scene is being loaded.
    LoaderScene = 0,
    // The late-loader scene is active; the main scene loads in the background and waits for the tasks.
    LateLoaderScene = 1,
    // The main scene is active; the loading screen fades out.
    FadingOut = 2,
    // The sequence is over; the controller's object is destroyed.
    Complete = 3,
};

// "LoaderScene", "LateLoaderScene", "FadingOut", "Complete"; "?" for a value outside the enumeration.
const char* LoadingSceneStageName(LoadingSceneStage stage);
