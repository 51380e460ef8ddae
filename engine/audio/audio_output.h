// The runtime's audio device: which backend the sources of this runtime talk to. None until a frontend
// sets one (before its first scene loads), which keeps tests and the headless runner silent.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

#include <memory>

namespace Engine
{

class AudioOutput : public RuntimeService
{
public:
    explicit AudioOutput(Runtime&) {}

    // Null while silent.
    IAudioBackend* Backend() const { return m_Backend.get(); }
    void SetBackend(std::shared_ptr<IAudioBackend> backend) { m_Backend = std::move(backend); }

private:
    std::shared_ptr<IAudioBackend> m_Backend;
};

} // namespace Engine
