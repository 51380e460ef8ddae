#include "app/web/audio_unlock.h"

#include "app/audio/openal_backend.h"
#include "engine/audio/audio_output.h"

#include <emscripten/emscripten.h>
#include <memory>

namespace
{
Engine::Runtime* s_Runtime = nullptr;
bool s_Opened = false;

// touchend and pointerup, not touchstart: a browser lets sound start only at the end of a touch. The
// listeners stay until the context runs (a context the browser still holds back is resumed on the next).
// clang-format off
EM_JS(void, glidepot_open_audio_on_gesture, (), {
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    function stop() {
        events.forEach(function(e) { window.removeEventListener(e, gesture, true); });
    }
    function gesture() {
        _glidepot_audio_gesture();
        var context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
        if (!context)
            return stop();
        if (context.state === 'running')
            return stop();
        context.resume().then(function() { if (context.state === 'running') stop(); }, function() {});
    }
    events.forEach(function(e) { window.addEventListener(e, gesture, true); });
});
EM_JS(void, glidepot_hold_audio, (int held), {
    var context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (context)
        (held ? context.suspend() : context.resume()).catch(function() {});
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_audio_gesture()
{
    if (s_Opened || !s_Runtime)
        return;
    s_Opened = true;
    auto audio = std::make_shared<AppAudio::OpenAlBackend>();
    if (audio->Available())
        s_Runtime->Service<Engine::AudioOutput>().SetBackend(audio);
}

namespace Web
{

void OpenAudioOnFirstGesture(Engine::Runtime& runtime)
{
    s_Runtime = &runtime;
    glidepot_open_audio_on_gesture();
}

void HoldAudio(bool held)
{
    glidepot_hold_audio(held ? 1 : 0);
}

} // namespace Web
