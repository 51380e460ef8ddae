/*
 * Turns the browser's visibility events into the runtime's application pause and holds or releases
 * the sound with it.
 */
#include "app/web/page_visibility.h"

#include "app/web/audio_unlock.h"
#include "engine/core/runtime.h"

#include <emscripten/html5.h>

namespace Web
{

namespace
{
Engine::Runtime* s_Runtime = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    const bool hidden = event->hidden != 0;
    // Acts on a change only, so a repeated event does not hold or release the sound twice.
    if (s_Runtime->ApplicationPaused() != hidden)
    {
        s_Runtime->SetApplicationPaused(hidden);
        HoldAudio(hidden);
    }
    return EM_FALSE;
}
} // namespace

void InstallVisibilityPause(Engine::Runtime& runtime)
{
    s_Runtime = &runtime;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

} // namespace Web
