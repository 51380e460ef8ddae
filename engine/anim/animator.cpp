/*
 * Keeps named parameters and uses them to step a state machine that moves a target object.
 * Parameter setters go through Record, which logs the call and advances a change counter. Tick
 * reads that counter to skip transition checks that cannot have a new result. Otherwise it
 * advances time, picks at most one transition or follow-up state, computes the pose, mixes it with
 * the pose held at entry and hands it to Apply. Apply combines the pose with the rest placement
 * taken in SetTarget, so offsets do not accumulate from frame to frame.
 */
#include "engine/anim/animator.h"

#include "engine/core/runtime.h"
#include "engine/core/same_bits.h"
#include "engine/core/settle.h"
#include "engine/log/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine
{

namespace
{
constexpr std::size_t kMaxCalls = 4096;

// Floats as a person wrote them (0.52, not 0.5199999809265137) in the trace.
double Tidy(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char text[32];
    // Six significant digits hide the noise of widening a float to double, but larger values lose
    // detail: 1234567 becomes 1234570.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

const char* KindKey(Animator::Call::Kind kind)
{
    switch (kind)
    {
    case Animator::Call::Kind::Trigger:
        return "trigger";
    case Animator::Call::Kind::Reset:
        return "reset";
    case Animator::Call::Kind::Bool:
        return "bool";
    case Animator::Call::Kind::Float:
        return "float";
    }
    return "?";
}
} // namespace

void Animator::Record(Call::Kind kind, const std::string& name, float value)
{
    // Counts calls, not differences: setting a bool to the value it already has still makes Tick
    // try the transitions again. It comes before the early return below, so the state machine
    // behaves the same with tracing off.
    ++m_ParameterChanges;
    // At 4096 entries the oldest 1024 go in one block, leaving 3072 before the new one is added.
    // Dropping one entry per call would shift the whole vector each time.
    if (m_Calls.size() >= kMaxCalls)
        m_Calls.erase(m_Calls.begin(), m_Calls.begin() + kMaxCalls / 4);
    m_Calls.push_back({kind, name, value});
    if (!Trace::Enabled())
        return;
    // Works on a copy, so the fields of one call do not leak into TraceTag and the next record. A
    // tag that is not an object is replaced by an empty one.
    Json fields = TraceTag.is_object() ? TraceTag : Json::object();
    if (TraceObjectName && !fields.contains("object"))
        fields["object"] = Object().Name();
    fields[KindKey(kind)] = name;
    if (kind == Call::Kind::Bool)
        fields["value"] = value != 0.0f;
    else if (kind == Call::Kind::Float)
        fields["value"] = Tidy(value);
    Trace::Emit("anim", std::move(fields));
}

void Animator::SetTrigger(const std::string& name)
{
    m_Triggers.insert(name);
    Record(Call::Kind::Trigger, name, 0.0f);
}

void Animator::ResetTrigger(const std::string& name)
{
    m_Triggers.erase(name);
    Record(Call::Kind::Reset, name, 0.0f);
}

void Animator::SetBool(const std::string& name, bool value)
{
    m_Bools[name] = value;
    Record(Call::Kind::Bool, name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(const std::string& name) const
{
    // find rather than operator[], so reading an unknown name gives false without creating the
    // parameter.
    auto it = m_Bools.find(name);
    return it != m_Bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value)
{
    m_Floats[name] = value;
    Record(Call::Kind::Float, name, value);
}

float Animator::GetFloat(const std::string& name) const
{
    auto it = m_Floats.find(name);
    return it != m_Floats.end() ? it->second : 0.0f;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_Controller = std::move(controller);
    // Makes the next Tick enter the default state. Parameters, including triggers still set, carry
    // over to the new controller.
    m_State = -1;
    m_StateTime = 0.0f;
    m_BlendLength = 0.0f;
}

void Animator::SetTarget(GameObject* target)
{
    m_Target = target;
    if (!target)
        return;
    const Transform& t = target->GetTransform();
    m_RestPosition = t.LocalPosition();
    m_RestScale = t.LocalScale();
    m_RestRotation = t.LocalRotation();
    // The cached rotation was built on the previous rest rotation, so it must be rebuilt even if
    // the pose's angles stay equal.
    m_PoseRotationKnown = false;
}

const std::string& Animator::CurrentState() const
{
    static const std::string none;
    if (!m_Controller || m_State < 0)
        return none;
    return m_Controller->States[static_cast<std::size_t>(m_State)].Name;
}

void Animator::Play(const std::string& state)
{
    if (!m_Controller)
        return;
    for (std::size_t i = 0; i < m_Controller->States.size(); ++i)
        if (m_Controller->States[i].Name == state)
        {
            // Enter must run first, because StatePose reads the state index and time it sets. The
            // pose is applied at once instead of waiting for the next Tick.
            Enter(static_cast<int>(i), 0.0f);
            m_Pose = StatePose();
            Apply();
            return;
        }
}

void Animator::Enter(int state, float blend)
{
    // Takes the pose as last shown, which may itself be a mix, so interrupting a blend halfway
    // continues from there without a jump.
    m_BlendFrom = m_Pose;
    m_BlendLength = std::max(0.0f, blend);
    m_BlendTime = 0.0f;
    m_State = state;
    m_StateTime = 0.0f;
}

bool Animator::Holds(const AnimatorTransition& t) const
{
    if (t.Conditions.empty())
        return false;
    for (const AnimatorCondition& c : t.Conditions)
    {
        switch (c.Kind)
        {
        case AnimatorConditionKind::Trigger:
            if (!IsTriggerSet(c.Parameter))
                return false;
            break;
        case AnimatorConditionKind::BoolTrue:
            if (!GetBool(c.Parameter))
                return false;
            break;
        case AnimatorConditionKind::BoolFalse:
            if (GetBool(c.Parameter))
                return false;
            break;
        case AnimatorConditionKind::FloatGreater:
            // Written as a negated comparison so that NaN fails the condition. A value equal to
            // the threshold fails too, here and in FloatLess.
            if (!(GetFloat(c.Parameter) > c.Threshold))
                return false;
            break;
        case AnimatorConditionKind::FloatLess:
            if (!(GetFloat(c.Parameter) < c.Threshold))
                return false;
            break;
        }
    }
    return true;
}

AnimatorPose Animator::StatePose() const
{
    const AnimatorState& state = m_Controller->States[static_cast<std::size_t>(m_State)];
    if (!state.Pose)
        return {};
    float t = m_StateTime;
    // With Length 0.5 and 1.2 seconds in the state, a loop samples at about 0.2 and a one-shot
    // stays at 0.5. A state without length is always sampled at 0, which also keeps fmod from a
    // zero divisor.
    if (state.Length > 0.0f)
        t = state.Loop ? std::fmod(t, state.Length) : std::min(t, state.Length);
    else
        t = 0.0f;
    return state.Pose(t, *this);
}

void Animator::Tick(float dt)
{
    if (!m_Controller || m_Controller->States.empty())
        return;
    dt = std::max(0.0f, dt);
    if (m_State < 0)
    {
        const AnimatorState* first = m_Controller->Default();
        if (!first)
            return;
        // This tick's dt is not spent on the default state, which starts at 0, but transitions are
        // still tried below in the same tick.
        Enter(static_cast<int>(first - m_Controller->States.data()), 0.0f);
    }
    else
    {
        const AnimatorState& state = m_Controller->States[static_cast<std::size_t>(m_State)];
        const float before = m_StateTime;
        m_StateTime += dt;
        if (state.Loop && state.Settles)
            m_StateTime = static_cast<float>(
                SettledLoopTime(before, m_StateTime, state.Length, Object().GetScene().GetRuntime().Idle()));
        m_BlendTime += dt;
    }

    // The loop ends as soon as it enters another state, so the name stays the current one's while used.
    const std::string& current = CurrentState();
    bool moved = false;
    const bool quiet = m_State == m_QuietState && m_ParameterChanges == m_QuietParameters &&
                       m_Controller.get() == m_QuietController;
    for (const AnimatorTransition& t : m_Controller->Transitions)
    {
        if (quiet)
            break;
        if (!t.From.empty() && t.From != current)
            continue;
        if (t.From.empty() && t.To == current && !t.CanTransitionToSelf)
            continue;
        // The conditions first: most transitions do not hold, and finding a state is a search by name.
        if (!Holds(t))
            continue;
        const AnimatorState* to = m_Controller->FindState(t.To);
        if (!to)
            continue;
        // Triggers are used up only after the destination was found, so a transition to an unknown
        // state leaves them set. Erasing directly keeps this out of Calls() and the trace.
        for (const AnimatorCondition& c : t.Conditions)
            if (c.Kind == AnimatorConditionKind::Trigger)
                m_Triggers.erase(c.Parameter);
        Enter(static_cast<int>(to - m_Controller->States.data()), t.Blend);
        moved = true;
        break;
    }
    if (!moved)
    {
        m_QuietState = m_State;
        m_QuietParameters = m_ParameterChanges;
        m_QuietController = m_Controller.get();
        const AnimatorState& state = m_Controller->States[static_cast<std::size_t>(m_State)];
        // Time past the end is not carried over: a state of length 0.5 left at 0.53 starts its
        // successor at 0, not 0.03. An unknown Next name leaves the state holding its last pose.
        if (!state.Loop && !state.Next.empty() && m_StateTime >= state.Length)
            if (const AnimatorState* next = m_Controller->FindState(state.Next))
                Enter(static_cast<int>(next - m_Controller->States.data()), state.NextBlend);
    }

    const AnimatorPose target = StatePose();
    // On the tick that enters a state the blend time is 0, so a blended entry still shows the old
    // pose; with a blend of 0.1, 0.025 seconds later the new state weighs a quarter. A zero blend
    // length fails the comparison, which avoids dividing by zero.
    m_Pose = m_BlendTime < m_BlendLength ? AnimatorPose::Mix(m_BlendFrom, target, m_BlendTime / m_BlendLength)
                                         : target;
    Apply();
}

void Animator::Apply()
{
    GameObject* target = m_Target.Get();
    if (!target)
        return;
    Transform& t = target->GetTransform();
    // A value the transform holds already, to the bit, is not written again: that would only mark the
    // target and all under it as moved.
    const glm::vec3 position = m_RestPosition + m_Pose.Position;
    if (!SameBits(t.LocalPosition(), position))
        t.SetLocalPosition(position);
    const glm::vec3 scale = m_RestScale * m_Pose.Scale;
    if (!SameBits(t.LocalScale(), scale))
        t.SetLocalScale(scale);
    if (!m_PoseRotationKnown || m_Pose.Euler != m_PoseRotationEuler)
    {
        m_PoseRotation = m_RestRotation * Transform::FromEuler(m_Pose.Euler);
        m_PoseRotationStored = glm::normalize(m_PoseRotation); // what SetLocalRotation keeps
        m_PoseRotationEuler = m_Pose.Euler;
        m_PoseRotationKnown = true;
    }
    // Compares with the normalized copy, since the unnormalized product could differ in its last
    // bits and cause a write every frame.
    if (!SameBits(t.LocalRotation(), m_PoseRotationStored))
        t.SetLocalRotation(m_PoseRotation);
}

void Animator::LateUpdate()
{
    Tick(Object().GetScene().GetRuntime().GetTime().DeltaTime);
}

} // namespace Engine
