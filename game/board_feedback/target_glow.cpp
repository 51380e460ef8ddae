/*
 * Pairs each of the controller's targets with the marker ring on its field, then compares every
 * frame whether the target is taken with the frame before, and swaps the ring's material, plays
 * the sound and scales the ring to match. Start fills m_Rings in the order of controller->Targets
 * and LateUpdate reads both lists by one index, so an entry is added even where a marker is
 * absent.
 */
#include "game/board_feedback/target_glow.h"

#include "engine/core/runtime.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Ostrin::Glidepot::BoardFeedback
{

void TargetGlow::Start()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    for (const auto& target : controller->Targets)
    {
        Ring ring;
        Gameplay::Field* field = target ? Gameplay::MapController::GetField(target->Location) : nullptr;
        Engine::GameObject* marker = field ? field->Object().FindChild("TargetMarker") : nullptr;
        ring.Renderer = marker ? marker->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (Engine::MeshRenderer* renderer = ring.Renderer.Get(); renderer && renderer->SharedMaterial())
        {
            ring.Plain = renderer->SharedMaterial();
            // A copy, so that brightening it leaves the shared material unchanged for anything
            // else that uses it.
            ring.Bright = std::make_shared<Engine::Material>(*ring.Plain);
            const glm::vec3 colour(ring.Plain->Color);
            // A quarter of the way to white: a channel of 0.2 becomes 0.4. Alpha is kept.
            ring.Bright->Color = glm::vec4(glm::mix(colour, glm::vec3(1.0f), 0.25f), ring.Plain->Color.a);
            ring.Bright->Emission = colour * Glow;
        }
        m_Rings.push_back(std::move(ring));
    }
}

void TargetGlow::LateUpdate()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    const double now = Object().GetScene().GetRuntime().GetTime().GameTime;
    for (std::size_t i = 0; i < m_Rings.size() && i < controller->Targets.size(); ++i)
    {
        Ring& ring = m_Rings[i];
        const bool lit = controller->Targets[i] && controller->Targets[i]->IsTaken();
        // Only the change from unlit to lit starts the swell and the sound; a ball that leaves and
        // comes back starts both again.
        if (lit && !ring.Lit)
        {
            ring.LitAt = now;
            AudioController::Play(SoundBank::Pop);
        }
        ring.Lit = lit;
        Engine::MeshRenderer* renderer = ring.Renderer.Get();
        if (!renderer || !ring.Lit || !ring.Plain)
        {
            if (renderer && ring.Plain && renderer->SharedMaterial() != ring.Plain)
                renderer->SetSharedMaterial(ring.Plain);
            if (renderer)
                renderer->GetTransform().SetLocalScale(glm::vec3(1.0f));
            continue;
        }
        if (renderer->SharedMaterial() != ring.Bright)
            renderer->SetSharedMaterial(ring.Bright);
        // Half a sine wave over SwellTime: with the defaults the scale is 1.15 on arrival, 1.45
        // after 0.15 s and 1.15 again from 0.3 s on.
        const float u = static_cast<float>((now - ring.LitAt) / SwellTime);
        const float scale = LitScale + (u < 1.0f ? Swell * std::sin(u * glm::pi<float>()) : 0.0f);
        renderer->GetTransform().SetLocalScale(glm::vec3(scale, 1.0f, scale));
    }
}

} // namespace Ostrin::Glidepot::BoardFeedback
