/*
 * Describes how a ball moves on the spot as a set of animation states, each with a function that
 * computes the pose from the time spent in it. One controller holds the states and the transitions
 * between them and is shared by all balls. What differs from ball to ball, such as HitPower, is
 * read from the animator passed to the pose function. Triggers start the single moves, while the
 * Ready flag switches between resting and bobbing.
 */
#include "game/scenes/ball_animation.h"

#include "engine/anim/animator_controller.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;
constexpr float kTau = glm::two_pi<float>();

// A squash that flattens the ball and springs back, deeper for a harder hit.
AnimatorPose Squash(float t, float length, float power, float depth)
{
    const float u = t / length;
    // The sine is zero at both ends, so the ball starts and finishes in its rest shape, and the
    // decay moves the deepest point forward to about a third of the length. With power 1 and depth
    // 0.35 the peak s is about 0.16, a height of 0.84.
    const float s = std::sin(u * glm::pi<float>()) * std::exp(-2.0f * u) * depth * power;
    AnimatorPose pose;
    pose.Scale = {1.0f + s, 1.0f - s, 1.0f + s};
    // Shrinking about the centre would lift the underside off the floor, so the ball sinks by the
    // height it loses.
    pose.Position = {0.0f, -s * BallRestHeight, 0.0f};
    return pose;
}

std::shared_ptr<const AnimatorController> BallController()
{
    // Built on the first call and kept for the whole run; since all balls use this one object, it
    // is handed out as const.
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>();
        c->AddState({"Idle", 0.0f, false, nullptr, "", 0.1f});
        c->AddState({"Ready", 1.6f, true,
                     [](float t, const Animator&)
                     {
                         AnimatorPose pose;
                         // The bob runs from 0 up to 0.06 at 0.8 and back to 0 at 1.6, so the loop
                         // closes without a jump. The length stands both here and in the state's
                         // entry, as in the other states: change the two together.
                         pose.Position.y = 0.06f * (0.5f - 0.5f * std::cos(t / 1.6f * kTau));
                         return pose;
                     },
                     "", 0.1f, true});
        c->AddState({"Move", 0.2f, true,
                     [](float, const Animator&)
                     {
                         AnimatorPose pose;
                         pose.Scale = {0.9f, 0.95f, 1.18f}; // stretched along the way it travels
                         return pose;
                     },
                     "", 0.1f});
        c->AddState({"Hit", 0.35f, false,
                     [](float t, const Animator& a)
                     { return Squash(t, 0.35f, a.GetFloat("HitPower"), 0.35f); },
                     "Idle", 0.08f});
        c->AddState({"HitOther", 0.4f, false,
                     [](float t, const Animator& a)
                     {
                         AnimatorPose pose = Squash(t, 0.4f, a.GetFloat("HitPower"), 0.45f);
                         std::swap(pose.Scale.y, pose.Scale.z); // flattened against the ball in front
                         // The sinking from Squash suits a ball flattened in height; here the
                         // height grows instead, so it is cancelled.
                         pose.Position.y = 0.0f;
                         return pose;
                     },
                     "Idle", 0.08f});
        c->AddState({"HitBy", 0.5f, false,
                     [](float t, const Animator&)
                     {
                         AnimatorPose pose;
                         // Three full swings from side to side, starting at zero and fading evenly
                         // from 14 degrees to nothing at 0.5.
                         pose.Euler.z = 14.0f * std::sin(t / 0.5f * 3.0f * kTau) * (1.0f - t / 0.5f);
                         return pose;
                     },
                     "Idle", 0.08f});
        c->AddState({"Win", 0.6f, true,
                     [](float t, const Animator&)
                     {
                         const float u = t / 0.6f;
                         AnimatorPose pose;
                         pose.Position.y = 0.5f * std::sin(u * glm::pi<float>());
                         // One whole turn per hop: 360 degrees looks the same as 0, so the loop
                         // shows no seam.
                         pose.Euler.y = 360.0f * u;
                         return pose;
                     },
                     "", 0.1f, true});
        c->AddState({"Lose", 0.6f, false, nullptr, "Idle", 0.1f});
        // The win celebration of a ball that already stands on its target: two hops, the second lower.
        c->AddState({"Celebrate", 0.7f, false,
                     [](float t, const Animator&)
                     {
                         AnimatorPose pose;
                         const float first = 0.4f;
                         if (t < first)
                             pose.Position.y = 0.45f * std::sin(t / first * glm::pi<float>());
                         else
                             pose.Position.y =
                                 0.15f * std::sin((t - first) / (0.7f - first) * glm::pi<float>());
                         // A brief squash around the landing between the hops: 1 at 0.4, gone 0.08
                         // before and after. At 0.44 it is 0.5, giving a width of 1.06 and a
                         // height of 0.92.
                         const float land =
                             std::abs(t - first) < 0.08f ? 1.0f - std::abs(t - first) / 0.08f : 0.0f;
                         pose.Scale = {1.0f + 0.12f * land, 1.0f - 0.16f * land, 1.0f + 0.12f * land};
                         return pose;
                     },
                     "Idle", 0.08f});
        c->DefaultState = "Idle";
        // Listed first, a hit against a ball wins over the plain landing set in the same moment.
        c->OnTrigger("", "HitOther", "HitOther", 0.05f);
        c->OnTrigger("", "Hit", "Hit", 0.05f);
        c->OnTrigger("", "HitBy", "HitBy", 0.05f);
        c->OnTrigger("", "Move", "Move", 0.08f);
        c->OnTrigger("", "Win", "Win", 0.15f);
        c->OnTrigger("", "Lose", "Lose", 0.15f);
        c->OnTrigger("", "Celebrate", "Celebrate", 0.05f);
        // Ready is entered only from Idle, so a hit that returns to Idle resumes the bobbing while
        // the flag is still set.
        c->OnBool("Idle", "Ready", true, "Ready", 0.2f);
        c->OnBool("Ready", "Ready", false, "Idle", 0.2f);
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}
} // namespace

void AddBallStates(Animator& animator, GameObject& visual)
{
    animator.SetController(BallController());
    animator.SetTarget(&visual);
    animator.TraceObjectName = false;
}

} // namespace Ostrin::Glidepot::Scenes
