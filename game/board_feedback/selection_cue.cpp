/*
 * Marks the current player's ball with a coloured, pulsing ring. Awake gives the ring a material
 * of its own and hides it; LateUpdate then follows the controller's current player, recolours that
 * material and moves and scales the ring.
 */
#include "game/board_feedback/selection_cue.h"

#include "engine/core/runtime.h"
#include "engine/core/settle.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/settings/player_setup.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Ostrin::Glidepot::BoardFeedback
{

void SelectionCue::Awake()
{
    m_Material = std::make_shared<Engine::Material>("Selection cue");
    m_Material->Glossiness = 0.0f;
    if (Engine::MeshRenderer* ring = m_Ring.Get())
    {
        ring->SetSharedMaterial(m_Material);
        ring->CastShadows = false;
        ring->ReceiveShadows = false;
        ring->Object().SetActive(false);
    }
}

void SelectionCue::LateUpdate()
{
    Engine::MeshRenderer* ring = m_Ring.Get();
    if (!ring)
        return;
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    const Gameplay::Player* ball = controller ? controller->CurrentPlayer() : nullptr;
    // A ball implies a controller, so the dereference after it cannot meet a null pointer.
    const bool show = ball && !controller->IsGameEnded;
    ring->Object().SetActive(show);
    if (!show)
        return;
    const glm::vec4 colour = ball->Setup ? ball->Setup->PlayerColor : glm::vec4(1.0f);
    m_Material->Color = colour;
    m_Material->Emission = glm::vec3(colour) * Glow;
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    // At rest between two breaths (a zero of the sine): every half period.
    const double running = runtime.GetTime().GameTime - m_Held;
    const double settled = Engine::SettledLoopTime(m_BreathTime, running, Period * 0.5, runtime.Idle());
    // Time spent resting is added to m_Held, so the breath resumes where it stopped. If running is
    // 8 and settled 7.5, m_Held grows by 0.5 and the next frame continues from 7.5.
    m_Held += running - settled;
    m_BreathTime = settled;
    const float t = static_cast<float>(settled);
    const float breath = 1.0f + Breath * std::sin(t / Period * glm::two_pi<float>());
    Engine::Transform& transform = ring->GetTransform();
    transform.SetPosition(ball->GetTransform().Position() + glm::vec3(0.0f, 0.012f, 0.0f));
    // Only the ring's width and depth pulse, between 1 - Breath and 1 + Breath times Scale; its
    // thickness stays fixed.
    transform.SetLocalScale(glm::vec3(Scale * breath, 1.0f, Scale * breath));
}

} // namespace Ostrin::Glidepot::BoardFeedback
