/*
 * Moves a ball across the board in straight slides and keeps its links to its cell and target in
 * step. Move scans the whole path at the start, then puts the painting, the blow at the end and
 * the motion into one tween sequence, whose completion runs FinishSlide. Until then Loc and
 * OccupiedField still name the starting cell; only the transform moves. TargetFound is raised both
 * when a ball settles on a target and when it is released from one, so listeners have to look at
 * the state.
 */
#include "game/gameplay/player.h"

#include "engine/log/trace.h"
#include "engine/tween/tween_engine.h"
#include "game/common/extensions.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/particle_controller.h"
#include "game/gameplay/slide_rule.h"

#include <algorithm>

namespace Ostrin::Glidepot::Gameplay
{

// Shared by every timed step of one slide until its sequence has finished.
struct Player::MoveRecord
{
    // Runs evenly from 0 to 1 over the whole slide; UpdatePosition turns it into a position.
    float AnimProgress = 0.0f;
    // Cells travelled; the slide lasts this many times OneFieldMoveDuration.
    std::int32_t FieldsCount = 0;
    glm::vec3 StartPos{0.0f};
    glm::vec3 TargetPos{0.0f};
    // Gets true when a slide has finished and false when the move was refused.
    std::function<void(bool)> MoveEnd;
    Engine::Handle<Player> CollideWithPlayer;
};

namespace
{
constexpr int kSoundArrival = 2;
constexpr int kSoundRefused = 4;
constexpr int kSoundSlide = 5;
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// The clamp holds the ends: a move curve that goes below 0 or above 1 cannot carry the ball past
// the stretch it covers.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void Player::SetRenderers(Engine::MeshRenderer* main, std::vector<Engine::MeshRenderer*> others)
{
    m_MeshRend = main;
    m_OtherPlayerRends.assign(others.begin(), others.end());
}

void Player::SetParticle(ParticleController* particle)
{
    m_Particle = particle;
}

void Player::SetAnimator(Engine::Animator* animator)
{
    m_BallAnimator = animator;
}

void Player::SetMoveCurves(Engine::AnimationCurve start, Engine::AnimationCurve end)
{
    m_MoveBallStartCurve = std::move(start);
    m_MoveBallEndCurve = std::move(end);
}

// Hands the materials to the renderers and particles wired at this moment, so SetRenderers and
// SetParticle come first. Without a setup the renderers get a null material and the particles keep
// what they had.
void Player::Init(std::int32_t targetId, std::shared_ptr<PlayerSetup> setup)
{
    TargetId = targetId;
    Setup = std::move(setup);
    const auto material = Setup ? Setup->PlayerMat : nullptr;
    if (m_MeshRend)
        m_MeshRend->SetSharedMaterial(material);
    for (auto& r : m_OtherPlayerRends)
        if (r)
            r->SetSharedMaterial(material);
    if (ParticleController* particle = m_Particle.Get(); particle && Setup)
    {
        particle->Init(Setup->ParticleColor, Setup->ParticleMat);
        particle->PaintParticleMinScale = OnePaintParticleMinValue;
        particle->PaintParticleMaxScale = OnePaintParticleMaxValue;
    }
}

// Puts the ball down at once and updates the cell link, but leaves its target alone and raises no
// event.
void Player::SetLoc(const Location& location)
{
    Loc = location.Clone();
    GetTransform().SetPosition(Extensions::ToPosition(Loc));
    RefreshOccupiedField();
}

// Keeps the two sides paired: OccupiedField names the cell and the cell's CurrentPlayer names the
// ball. Off the board the ball ends up with no cell. When the cell is unchanged nothing is
// written.
void Player::RefreshOccupiedField()
{
    Field* field = MapController::GetField(Loc);
    if (OccupiedField.Get() == field)
        return;
    if (Field* old = OccupiedField.Get())
        old->CurrentPlayer.Reset();
    OccupiedField = field;
    if (field)
        field->CurrentPlayer = this;
}

// Raises TargetFound even if the ball had no target to give up.
void Player::ReleaseTarget()
{
    LeaveTarget();
    TargetFound.Invoke();
}

// The silent half of ReleaseTarget, for when another TargetFound will follow. It frees the
// target's side before the ball drops its own pointer, which is still needed to reach it.
void Player::LeaveTarget()
{
    if (m_CurrentTarget)
    {
        m_CurrentTarget->CurrentPlayer.Reset();
        Engine::Trace::Emit("target", {{"ball", TraceIndex},
                                       {"x", m_CurrentTarget->Location.X},
                                       {"y", m_CurrentTarget->Location.Y},
                                       {"on", false}});
    }
    m_IsDone = false;
    m_CurrentTarget = nullptr;
}

// Calls moveEnd, which must not be empty, with false before returning if the first cell is missing
// or taken, or with true when the slide completes. If the ball is destroyed on the way it is not
// called at all. The scan starts from Loc, so the previous slide has to be finished first.
void Player::Move(EDirection moveDirection, std::function<void(bool)> moveEnd)
{
    const EDirection d = moveDirection;
    const float D = OneFieldMoveDuration;
    auto move = std::make_shared<MoveRecord>();
    move->MoveEnd = std::move(moveEnd);

    const Location first = Extensions::MoveTo(Loc, d);
    Field* firstField = MapController::GetField(first);
    Engine::Transform& transform = GetTransform();
    // Turning comes before the test of the first cell, so a refused ball still faces the way it
    // was pushed.
    transform.LookAt(transform.Position() + ::Extensions::Value(d), kWorldUp);
    if (firstField && firstField->IsTaken(this))
        firstField = nullptr; // another ball on the first cell is a wall like a missing cell
    if (!firstField)
    {
        Engine::Trace::Emit("refused", {{"ball", TraceIndex}, {"dir", DirectionName(d)}});
        move->MoveEnd(false);
        AudioController::Play(kSoundRefused);
        return;
    }

    StartRide();
    auto sequence = Engine::TweenEngine::Current().NewSequence();
    sequence->SetOwner(Object());

    // The callbacks below run in later frames and test this handle first, as the ball may be gone
    // by then.
    Engine::Handle<Player> self = this;
    // The path is fixed here from the board as it stands now; balls that move later do not change
    // where this slide ends.
    const SlideResult slide = ScanSlide(
        Loc, d,
        [this](const Location& cell)
        {
            Field* field = MapController::GetField(cell);
            return !field ? SlideCell::Missing : field->IsTaken(this) ? SlideCell::Taken : SlideCell::Free;
        },
        [&](const Location& cell, std::int32_t k)
        {
            Engine::Handle<Field> fieldToColor = MapController::GetField(cell);
            // With a cell time of 0.1 s, the cell reported with k = 2 is painted 0.2 s into the
            // slide.
            sequence->InsertCallback(D * static_cast<float>(k),
                                     [self, fieldToColor]
                                     {
                                         if (self && fieldToColor)
                                             self->PaintCrossedField(*fieldToColor);
                                     });
        });
    // UpdatePosition divides by this count, so it must be at least 1; the refusal above turns away
    // a ball with no free first cell.
    const std::int32_t n = slide.FieldsCount;
    move->FieldsCount = n;
    if (Field* last = MapController::GetField(slide.Destination))
        move->TargetPos = last->GetTransform().Position();
    if (slide.AgainstBall)
    {
        Engine::Handle<Field> blocking = MapController::GetField(slide.BlockingCell);
        move->CollideWithPlayer = blocking ? blocking->CurrentPlayer : Engine::Handle<Player>();
        // Due one cell time before the end: for n = 4 and 0.1 s per cell, at 0.3 s of 0.4 s. The
        // blocking cell is asked for its ball when the callback fires, so a ball that has left by
        // then is not struck.
        sequence->InsertCallback(D * static_cast<float>(n - 1),
                                 [self, blocking]
                                 {
                                     if (self)
                                         self->HitBlockingBall(blocking ? blocking->CurrentPlayer.Get()
                                                                        : nullptr);
                                 });
    }
    Engine::Trace::Emit("move", {{"ball", TraceIndex}, {"dir", DirectionName(d)}, {"n", n}});

    FreeTargetBeforeSliding(slide.Destination);

    // Stops half a cell before the end, which is where UpdatePosition changes to the end curve:
    // for n = 3 and 0.1 s per cell, after 0.25 s of 0.3 s.
    if (auto* vibes = NiceVibrationsManager::Instance())
        vibes->PlayContinuousHaptic(D * (static_cast<float>(n) - 0.5f));

    move->AnimProgress = 0.0f;
    move->StartPos = transform.Position();
    // The lambdas share ownership of the record, which keeps it alive after Move returns. The ease
    // is linear because the speeding up and slowing down come from the two move curves in
    // UpdatePosition.
    auto tween = Engine::TweenEngine::Current().To([move] { return move->AnimProgress; },
                                                   [move](float v) { move->AnimProgress = v; }, 1.0f,
                                                   D * static_cast<float>(n));
    tween->SetEase(Engine::Ease::Linear)
        .OnUpdate(
            [self, move]
            {
                if (self)
                    self->UpdatePosition(*move);
            });
    if (m_BallAnimator)
        m_BallAnimator->SetTrigger(m_AnimatorMoveTrigger);
    // For a slide of one cell this is time 0, so the strike is due as the slide begins.
    sequence->InsertCallback(D * static_cast<float>(n - 1),
                             [self, n]
                             {
                                 if (self)
                                     self->StrikeAtSlideEnd(n);
                             });
    // Inserted at 0 so that the motion runs alongside the callbacks instead of after them.
    sequence->Insert(0.0f, *tween);
    sequence->OnComplete(
        [self, move]
        {
            if (self)
                FinishSlide(self, *move);
        });
}

// The two effects end at different times: StrikeAtSlideEnd switches the particles off, while the
// sound runs on until FinishSlide.
void Player::StartRide()
{
    AudioController::Play(kSoundSlide);
    if (ParticleController* particle = m_Particle.Get())
    {
        particle->SetParticleRide(true);
        Engine::Trace::Emit("fx", {{"kind", "ride"}, {"ball", TraceIndex}});
    }
}

void Player::FreeTargetBeforeSliding(const Location& destinationCell)
{
    // A target that will not take this ball releases it now, before it leaves. A ball sliding on to a
    // second target of its colour leaves the first one free at once too (otherwise the first would refuse
    // every other ball); the second takes it at completion and raises TargetFound then.
    Field* destination = MapController::GetField(destinationCell);
    const auto& target = destination ? destination->PlayerTarget : nullptr;
    if (!target || !target->ValidatePlayer(*this))
        ReleaseTarget();
    else
        LeaveTarget();
}

void Player::PaintCrossedField(Field& field)
{
    field.RefreshColor(*this, false);
    Engine::Trace::Emit("paint", {{"ball", TraceIndex}, {"x", field.Loc.X}, {"y", field.Loc.Y}});
    if (ParticleController* particle = m_Particle.Get())
    {
        particle->SpawnPaint(field.GetTransform().Position());
        Engine::Trace::Emit(
            "fx", {{"kind", "splash"}, {"ball", TraceIndex}, {"x", field.Loc.X}, {"y", field.Loc.Y}});
    }
}

void Player::HitBlockingBall(Player* hit)
{
    // The sliding ball plays its own reaction even when there is no longer a ball to strike.
    if (auto* a = m_BallAnimator.Get())
        a->SetTrigger(m_AnimatorHitOtherTrigger);
    if (!hit)
        return;
    // Faces the striker, then makes a half turn about the up axis, so the struck ball ends with
    // its back to the striker: hit from the west, it faces east.
    Engine::Transform& t = hit->GetTransform();
    t.LookAt(GetTransform().Position(), kWorldUp);
    t.Rotate({0.0f, 180.0f, 0.0f});
    if (auto* a = hit->m_BallAnimator.Get())
        a->SetTrigger(hit->m_AnimatorHitByTrigger);
    Engine::Trace::Emit("hit", {{"ball", hit->TraceIndex}, {"by", TraceIndex}});
    AudioController::Play(SoundBank::Clack);
    if (auto* vibes = NiceVibrationsManager::Instance())
        vibes->TriggerMediumImpact();
}

void Player::StrikeAtSlideEnd(std::int32_t fieldsCount)
{
    // Strength of the blow from the length of the slide: 1 cell gives 0, and 6 or more give 1. For
    // 3 cells k is 0.4, which makes the sound's second argument 0.37 and HitPower 0.52.
    const float k = static_cast<float>(std::clamp(fieldsCount, 1, 6) - 1) / 5.0f;
    AudioController::Play(kSoundArrival, 0.15f + 0.55f * k);
    // The slide ends against a ball or the board's edge: the ride stops in a smash.
    if (ParticleController* particle = m_Particle.Get())
    {
        particle->SetParticleRide(false);
        particle->SetParticleSmash(true);
        Engine::Trace::Emit("fx", {{"kind", "smash"}, {"ball", TraceIndex}});
    }
    if (auto* a = m_BallAnimator.Get())
    {
        // Clears a move trigger that is still pending before the hit is triggered, and sets
        // HitPower ahead of the trigger so the value is already in place.
        a->ResetTrigger(m_AnimatorMoveTrigger);
        a->SetFloat("HitPower", 0.2f + 0.8f * k);
        a->SetTrigger(m_AnimatorHitTrigger);
    }
}

// Takes a handle rather than relying on a live object, because moveEnd can destroy the ball
// halfway through.
void Player::FinishSlide(const Engine::Handle<Player>& self, MoveRecord& move)
{
    Player* p = self.Get();
    if (auto* vibes = NiceVibrationsManager::Instance())
        vibes->TriggerLightImpact();
    // Loc is read back from the transform, so the end curve has to have brought the ball to its
    // destination by progress 1.
    p->Loc = Extensions::ToLocation(p->GetTransform().Position());
    p->RefreshOccupiedField();
    Engine::Trace::Emit("arrive", {{"ball", p->TraceIndex}, {"x", p->Loc.X}, {"y", p->Loc.Y}});
    // Moved to a local so that the function being run does not depend on the record while it
    // executes.
    auto moveEnd = std::move(move.MoveEnd);
    // At this point the ball's cell is up to date but it is not yet registered on a target; that
    // follows below, with TargetFound.
    moveEnd(true);
    // Ahead of the check on self, so the slide sound stops even if the ball has just been
    // destroyed.
    AudioController::Stop(kSoundSlide);
    // The caller's moveEnd may have destroyed the ball (a restart).
    if (!self)
        return;
    Field* field = MapController::GetField(p->Loc);
    if (field && field->PlayerTarget && field->PlayerTarget->ValidatePlayer(*p))
    {
        // The target's side is set first, since SetDone raises TargetFound and listeners should
        // find both sides linked.
        field->PlayerTarget->CurrentPlayer = p;
        p->SetDone(field->PlayerTarget);
    }
}

void Player::UpdatePosition(const MoveRecord& move)
{
    const float p = move.AnimProgress;
    const float n = static_cast<float>(move.FieldsCount);
    // Half a cell as a share of the slide: 0.125 for 4 cells.
    const float a = 0.5f / n;
    auto at = [&](float x) { return Lerp(move.StartPos, move.TargetPos, x); };
    glm::vec3 position;
    // The start curve covers the first half cell and the end curve the last; between them the ball
    // moves evenly. For 4 cells the even part runs from 0.125 to 0.875, and p = 0.5 gives 0.375 /
    // 0.75, the middle. With one cell the even part shrinks to the single point 0.5 and its
    // divisor to 0, hence the separate case.
    if (p < a)
        position = Lerp(move.StartPos, at(a), m_MoveBallStartCurve.Evaluate(p / a));
    else if (p > 1.0f - a)
        position = Lerp(at(1.0f - a), move.TargetPos, m_MoveBallEndCurve.Evaluate((p - (1.0f - a)) / a));
    else if (move.FieldsCount == 1)
        position = at(0.5f);
    else
        position = Lerp(at(a), at(1.0f - a), (p - a) / (1.0f - 1.0f / n));
    GetTransform().SetPosition(position);
    // Raised after the transform is set, so listeners read the new position.
    PositionUpdated.Invoke();
}

// A null target marks the ball as not done and still raises TargetFound, but without the trace or
// the haptic.
void Player::SetDone(std::shared_ptr<PlayerTarget> target)
{
    // Tested before the move on the next line, which leaves the parameter empty.
    m_IsDone = target != nullptr;
    m_CurrentTarget = std::move(target);
    if (m_CurrentTarget)
    {
        Engine::Trace::Emit("target", {{"ball", TraceIndex},
                                       {"x", m_CurrentTarget->Location.X},
                                       {"y", m_CurrentTarget->Location.Y},
                                       {"on", true}});
        // The lit ring sounds its pop (TargetGlow); the hand feels the ball settle in.
        if (auto* vibes = NiceVibrationsManager::Instance())
            vibes->TriggerHeavyImpact();
    }
    TargetFound.Invoke();
}

// Used by MoveHistory::Restore, which writes the target's CurrentPlayer itself. Unlike SetDone it
// raises no event and gives no feedback.
void Player::Restore(const Location& location, glm::quat rotation, std::shared_ptr<PlayerTarget> target)
{
    SetLoc(location);
    GetTransform().SetRotation(rotation);
    m_IsDone = target != nullptr;
    m_CurrentTarget = std::move(target);
}

// A ball registered on a target ignores the call, whichever the outcome.
void Player::SetWin(bool value)
{
    if (m_IsDone || !m_BallAnimator)
        return;
    m_BallAnimator->SetTrigger(value ? "Win" : "Lose");
}

void Player::SetReady(bool value)
{
    if (m_BallAnimator)
        m_BallAnimator->SetBool("Ready", value);
}

} // namespace Ostrin::Glidepot::Gameplay
