// Brings each level in softly instead of with a cut: a veil in the horizon colour over the whole screen
// that fades out over Duration from the scene's first frame. It never takes the pointer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace Ostrin::Glidepot::UI
{

class UILevelTransition : public Engine::Component
{
public:
    float Duration = 0.35f;
    Engine::Handle<Engine::Image> Veil;

    void Start() override;
    void Update() override;

private:
    double m_StartedAt = 0.0;
};

} // namespace Ostrin::Glidepot::UI
