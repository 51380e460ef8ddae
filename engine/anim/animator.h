// Animation parameters of an object and the state machine they drive.
//
// Parameters: triggers (set until a transition uses them or ResetTrigger), bools and floats, created on
// first use. Every Set/Reset call is kept in Calls() (the latest 4096) and emitted to the trace as
//   {"ev": "anim", <TraceTag fields>, "object": <object name>, "trigger"|"reset"|"bool"|"float": <name>,
//    "value": <bool or float>}
// ("value" for bools and floats only; "object" unless TraceObjectName is false or TraceTag has one), so a
// game can tag the records with what the object means to it ({"ball": 2}).
//
// State machine: with a Controller and a Target (the visual child to move), the animator plays the
// controller's states on the target's local placement, relative to the placement the target had when
// it was set. It advances in LateUpdate by game time, after the frame's tweens and routines, so a
// trigger set by a sequence callback changes the pose in the same frame.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_pose.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/storage/json.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine
{

class Animator : public Component
{
public:
    struct Call
    {
        enum class Kind
        {
            Trigger,
            Reset,
            Bool,
            Float,
        };
        Kind What;
        std::string Name;
        float Value = 0.0f; // a bool as 0 or 1

        bool operator==(const Call&) const = default;
    };

    Json TraceTag = Json::object();
    bool TraceObjectName = true;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const
    {
        return !m_Triggers.empty() && m_Triggers.count(name) > 0;
    }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    const std::vector<Call>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

    // The state machine. Setting a controller enters its default state at the next update. A controller is
    // not changed while an animator plays it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }
    // The object whose local placement the states move; its current placement becomes the rest pose.
    void SetTarget(GameObject* target);
    GameObject* Target() const { return m_Target.Get(); }
    // Jumps to a state at its start, without a blend; unknown names are ignored.
    void Play(const std::string& state);
    // Empty before the first update with a controller.
    const std::string& CurrentState() const;
    float StateTime() const { return m_StateTime; }
    const AnimatorPose& CurrentPose() const { return m_Pose; }

    // Advances the state machine by dt seconds (LateUpdate does this with the frame's game time).
    void Tick(float dt);

    void LateUpdate() override;

private:
    void Record(Call::Kind kind, const std::string& name, float value);
    void Enter(int state, float blend);
    bool Holds(const AnimatorTransition& t) const;
    AnimatorPose StatePose() const;
    void Apply();

    std::unordered_set<std::string> m_Triggers;
    std::unordered_map<std::string, bool> m_Bools;
    std::unordered_map<std::string, float> m_Floats;
    std::vector<Call> m_Calls;
    // Set, Reset and the like so far. The transitions hold or not by the state and the parameters only:
    // none held in the state m_QuietState with parameters m_QuietParameters of controller
    // m_QuietController, so none is tried again until one of those changes.
    std::uint64_t m_ParameterChanges = 0;
    std::uint64_t m_QuietParameters = 0;
    int m_QuietState = -1;
    const AnimatorController* m_QuietController = nullptr;

    std::shared_ptr<const AnimatorController> m_Controller;
    Handle<GameObject> m_Target;
    glm::vec3 m_RestPosition{0.0f};
    glm::vec3 m_RestScale{1.0f};
    glm::quat m_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The target's rotation for the pose's angles, kept while they stay (three sines and cosines).
    glm::quat m_PoseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_PoseRotationEuler{0.0f};
    glm::quat m_PoseRotationStored{1.0f, 0.0f, 0.0f, 0.0f}; // as the target's transform keeps it
    bool m_PoseRotationKnown = false;
    int m_State = -1;
    float m_StateTime = 0.0f;
    AnimatorPose m_Pose;
    AnimatorPose m_BlendFrom;
    float m_BlendLength = 0.0f;
    float m_BlendTime = 0.0f;
};

} // namespace Engine
