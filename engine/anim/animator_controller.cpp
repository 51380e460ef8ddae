/*
 * Builds the state graph by appending to public lists and looks states up by a linear search on
 * their names. The builder methods return the controller itself, so calls chain. Names are stored
 * unchecked, so a transition may be added before the states it names.
 */
#include "engine/anim/animator_controller.h"

namespace Engine
{

AnimatorController& AnimatorController::AddState(AnimatorState state)
{
    States.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition)
{
    Transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(const std::string& from, const std::string& trigger,
                                                  const std::string& to, float blend)
{
    AnimatorTransition t;
    t.From = from;
    t.To = to;
    t.Conditions.push_back({AnimatorConditionKind::Trigger, trigger, 0.0f});
    t.Blend = blend;
    // A trigger from any state may restart the state it leads to. OnBool leaves this false, since
    // its condition goes on holding while the bool keeps its value.
    t.CanTransitionToSelf = from.empty();
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::OnBool(const std::string& from, const std::string& parameter,
                                               bool value, const std::string& to, float blend)
{
    AnimatorTransition t;
    t.From = from;
    t.To = to;
    t.Conditions.push_back(
        {value ? AnimatorConditionKind::BoolTrue : AnimatorConditionKind::BoolFalse, parameter, 0.0f});
    t.Blend = blend;
    return AddTransition(std::move(t));
}

// With duplicate names the first added wins. The pointer goes into States, so a later AddState may
// invalidate it.
const AnimatorState* AnimatorController::FindState(const std::string& name) const
{
    for (const AnimatorState& s : States)
        if (s.Name == name)
            return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::Default() const
{
    // A DefaultState that names no state gives null, not the first state.
    if (!DefaultState.empty())
        return FindState(DefaultState);
    return States.empty() ? nullptr : &States.front();
}

} // namespace Engine
