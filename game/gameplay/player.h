// A ball. It stands on one field; asked to move, it slides cell by cell (slide_rule.h) as one timed
// sequence: a glide with eased first and last half-cells, the crossed cells painted as it passes them,
// hit animations on both balls when it runs into another, sound and vibration, and at the end its new
// cell and, when that cell's target accepts it, the registration on the target.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/e_direction.h"
#include "game/common/location.h"
#include "game/gameplay/player_target.h"
#include "game/settings/player_setup.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class Field;
class ParticleController;

class Player final : public Engine::Component
{
public:
    Player() { UseFrameHooks(NoFrameHooks); }

    std::shared_ptr<PlayerSetup> Setup;
    std::int32_t TargetId = 0;
    Location Loc;
    float OneFieldMoveDuration = 0.1f;
    float OnePaintParticleMinValue = 0.05f;
    float OnePaintParticleMaxValue = 0.15f;
    Engine::Handle<Field> OccupiedField;
    // The ball's place in the match controller's list, for the trace; -1 for a ball outside it.
    int TraceIndex = -1;

    Engine::Event<> PositionUpdated;
    // The ball's registration on a target may have changed.
    Engine::Event<> TargetFound;

    // Wiring of the ball template.
    void SetRenderers(Engine::MeshRenderer* main, std::vector<Engine::MeshRenderer*> others);
    void SetAnimator(Engine::Animator* animator);
    void SetMoveCurves(Engine::AnimationCurve start, Engine::AnimationCurve end);
    // The ball's effects: Init colours them, a slide rides, ends in a smash and splashes paint on the cells
    // it paints (scaled from OnePaintParticleMinValue to OnePaintParticleMaxValue).
    void SetParticle(ParticleController* particle);
    ParticleController* Particle() const { return m_Particle.Get(); }

    void Init(std::int32_t targetId, std::shared_ptr<PlayerSetup> setup);
    void SetLoc(const Location& location);
    // moveEnd is called exactly once: false at once when the ball cannot leave its cell, true when the
    // slide has finished. Only one ball moves at a time; the caller makes sure of it.
    void Move(EDirection moveDirection, std::function<void(bool)> moveEnd);
    void SetDone(std::shared_ptr<PlayerTarget> target);
    void SetWin(bool value);
    void SetReady(bool value);
    void Clear() {}
    // Taking a slide back (move_history.h): the ball stands on location again, facing as rotation says,
    // registered on target (null for none). Raises no event: the position restored is one already played.
    void Restore(const Location& location, glm::quat rotation, std::shared_ptr<PlayerTarget> target);

    const std::shared_ptr<PlayerTarget>& CurrentTarget() const { return m_CurrentTarget; }
    bool IsDone() const { return m_IsDone; }
    Engine::Animator* BallAnimator() const { return m_BallAnimator.Get(); }

private:
    struct MoveRecord;

    void RefreshOccupiedField();
    void UpdatePosition(const MoveRecord& move);
    // Clears the registration and raises TargetFound.
    void ReleaseTarget();
    // Clears the registration: the held target is free for any ball of its colour again.
    void LeaveTarget();

    // The slide sets out: its sound and the ride of dust.
    void StartRide();
    // Before the ball leaves: the target it stands on lets it go, or is left free for another ball.
    void FreeTargetBeforeSliding(const Location& destinationCell);
    // The timed steps of a slide, run by its sequence. The ball paints a cell it crosses.
    void PaintCrossedField(Field& field);
    // One cell before stopping against a ball: this ball strikes, the other one (when still there) turns
    // towards it and takes the hit.
    void HitBlockingBall(Player* hit);
    // One cell before the end: the arrival sound, the smash of dust and the hit animation, stronger after
    // a longer slide.
    void StrikeAtSlideEnd(std::int32_t fieldsCount);
    // The sequence's end: the ball takes its new cell, the caller hears of it, and a target of its colour
    // takes it. Static: the caller's callback may destroy the ball.
    static void FinishSlide(const Engine::Handle<Player>& self, MoveRecord& move);

    Engine::Handle<ParticleController> m_Particle;
    Engine::Handle<Engine::MeshRenderer> m_MeshRend;
    std::vector<Engine::Handle<Engine::MeshRenderer>> m_OtherPlayerRends;
    Engine::AnimationCurve m_MoveBallStartCurve;
    Engine::AnimationCurve m_MoveBallEndCurve;
    Engine::Handle<Engine::Animator> m_BallAnimator;
    std::shared_ptr<PlayerTarget> m_CurrentTarget;
    bool m_IsDone = false;

    const std::string m_AnimatorMoveTrigger{"Move"};
    const std::string m_AnimatorHitTrigger{"Hit"};
    const std::string m_AnimatorHitOtherTrigger{"HitOther"};
    const std::string m_AnimatorHitByTrigger{"HitBy"};
};

} // namespace Ostrin::Glidepot::Gameplay
