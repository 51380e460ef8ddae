// The authored state machine an Animator plays: states that move a visual object as functions of time,
// and transitions between them taken when the animator's parameters say so.
//
// Each update the animator tries the transitions in the order they were added: the first whose
// conditions all hold is taken (the triggers among its conditions are used up), at most one per update.
// When none is taken and the current state is a one-shot with a Next state, the Next state follows once
// the state's Length has played. A transition without conditions is never taken.
#pragma once

#include "engine/anim/animator_pose.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

class Animator;

struct AnimatorState
{
    std::string Name;
    // Seconds; a looping state repeats over it, a one-shot holds its last pose after it.
    float Length = 0.0f;
    bool Loop = false;
    // Null: the rest pose. Called with the time in the state (within 0..Length) and the animator, whose
    // floats and bools it may read (a squash scaled by a "power" float).
    std::function<AnimatorPose(float time, const Animator& animator)> Pose;
    std::string Next;
    float NextBlend = 0.1f;
    // A looping state that comes to rest at the end of a cycle while the runtime is idle
    // (engine/core/settle.h).
    bool Settles = false;
};

enum class AnimatorConditionKind
{
    Trigger,
    BoolTrue,
    BoolFalse,
    FloatGreater,
    FloatLess,
};

struct AnimatorCondition
{
    AnimatorConditionKind Kind = AnimatorConditionKind::Trigger;
    std::string Parameter;
    float Threshold = 0.0f;
};

struct AnimatorTransition
{
    // Empty: from any state.
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    // Seconds over which the old pose fades into the new state.
    float Blend = 0.1f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool CanTransitionToSelf = false;
};

class AnimatorController
{
public:
    // Empty: the first state.
    std::string DefaultState;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;

    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // Short forms: entered when the trigger is set / while the bool has the given value.
    AnimatorController& OnTrigger(const std::string& from, const std::string& trigger, const std::string& to,
                                  float blend = 0.1f);
    AnimatorController& OnBool(const std::string& from, const std::string& parameter, bool value,
                               const std::string& to, float blend = 0.1f);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorState* Default() const;
};

} // namespace Engine
