// The ball's authored animation: a gentle bob while "Ready", a stretch while "Move", a squash on "Hit"
// and "HitOther" scaled by "HitPower", a wobble on "HitBy" and a hop on "Win". The bob and the hop loop;
// both settle while the player is away (engine/core/settle.h). The animator moves the ball's visual
// child; the ball object itself stays on its cell.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace Ostrin::Glidepot::Scenes
{

inline constexpr float BallDiameter = 0.84f;
inline constexpr float BallRestHeight = BallDiameter * 0.5f;

void AddBallStates(Engine::Animator& animator, Engine::GameObject& visual);

} // namespace Ostrin::Glidepot::Scenes
