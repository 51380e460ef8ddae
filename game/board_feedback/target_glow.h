// Answers a ball reaching its own target: the target's ring lights up (brighter, glowing) for as long as
// the ball stays registered there, with a short swell and the "pop" sound at the moment it arrives.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#include <memory>
#include <vector>

namespace Ostrin::Glidepot::BoardFeedback
{

class TargetGlow final : public Engine::Component
{
public:
    float Glow = 0.55f;     // emission as a share of the ring's colour
    float Swell = 0.3f;     // share of the ring's size it swells by on arrival
    float SwellTime = 0.3f; // seconds
    float LitScale = 1.15f; // a lit ring stands out from under its ball

    void Start() override;
    void LateUpdate() override;

    // For tests: whether the ring of target i is lit now.
    bool IsLit(std::size_t i) const { return i < m_Rings.size() && m_Rings[i].Lit; }

private:
    struct Ring
    {
        Engine::Handle<Engine::MeshRenderer> Renderer;
        std::shared_ptr<Engine::Material> Plain, Bright;
        bool Lit = false;
        double LitAt = 0.0;
    };
    std::vector<Ring> m_Rings;
};

} // namespace Ostrin::Glidepot::BoardFeedback
