/*
 * Polls the controller after each frame's updates and, the first time the game has ended, gives
 * each ball that still exists one particle burst and sets the hop trigger on those already done.
 * The flag is never cleared here, so a component celebrates once.
 */
#include "game/board_feedback/win_celebration.h"

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/settings/player_setup.h"

namespace Ostrin::Glidepot::BoardFeedback
{

void WinCelebration::LateUpdate()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!m_Celebrated && controller && controller->IsGameEnded)
        Celebrate();
}

void WinCelebration::Celebrate()
{
    // Set before the work, so that the next LateUpdate does not start a second round.
    m_Celebrated = true;
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    for (const auto& handle : controller->Players)
    {
        Gameplay::Player* ball = handle.Get();
        if (!ball)
            continue;
        Engine::GameObject& burst = ball->Object().GetScene().CreateObject("WinBurst", &ball->GetTransform());
        burst.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        burst.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // upward
        auto& system = burst.AddComponent<Engine::ParticleSystem>();
        system.PlayOnAwake = false;
        system.Loop = false;
        // With no steady rate and no loop, the particles come only from the Emit call below.
        system.EmissionRate = 0.0f;
        system.StartLifetime = 0.8f;
        system.StartSpeed = 4.2f;
        system.StartSize = 0.2f;
        system.EndSizeScale = 0.35f;
        system.ConeAngle = 55.0f;
        system.Radius = 0.2f;
        system.Gravity = 7.0f;
        // The cap equals the number emitted, so the whole burst fits.
        system.MaxParticles = BurstCount;
        // Balls with different ids get different seeds, the same on each run: id 1 gives 8.
        system.RandomSeed = static_cast<std::uint32_t>(ball->TargetId + 7);
        system.StartColor = ball->Setup ? ball->Setup->ParticleColor : glm::vec4(1.0f);
        system.Emit(BurstCount);
        // A ball already on its target skips the win animation; it hops instead.
        if (ball->IsDone())
            if (Engine::Animator* animator = ball->BallAnimator())
                animator->SetTrigger(CelebrateTrigger);
    }
}

} // namespace Ostrin::Glidepot::BoardFeedback
