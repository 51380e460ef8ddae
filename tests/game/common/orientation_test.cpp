// The orientation helpers: facing an object, facing the main camera, and a fixed world orientation
// under a turning parent.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/common/align_to_camera_up.h"
#include "game/common/look_at.h"
#include "game/common/look_at_camera.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Steps a small scene frame by frame and compares where objects face, within 1e-4 per axis because
// rotations leave rounding errors. The first test moves a target and the camera between frames and
// expects the two looking objects to follow. The second turns a parent and expects the child to
// keep its world orientation.
void ExpectNear(glm::vec3 a, glm::vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(LookAtTest, FacesItsTargetEveryFrameAndTheCameraFromItsFirstFrame)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"s", [](Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    GameObject& target = rt.CreateObject("Target");
    target.GetTransform().SetPosition({3, 0, 0});
    GameObject& camera = rt.CreateObject("Camera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 0, -5});

    // Neither object is given a position, so the expected directions are those from the origin: a
    // target at (3, 0, 0) means forward (1, 0, 0).
    GameObject& a = rt.CreateObject("A");
    a.AddComponent<Ostrin::LookAt>().SetTarget(&target);
    GameObject& b = rt.CreateObject("B");
    b.AddComponent<Ostrin::LookAtCamera>();
    rt.Step(1.0 / 60);
    ExpectNear(a.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(b.GetTransform().Forward(), {0, 0, -1});

    // Both move before the next frame, so a direction worked out only once would fail below.
    target.GetTransform().SetPosition({0, 0, 4});
    camera.GetTransform().SetPosition({-2, 0, 0});
    rt.Step(1.0 / 60);
    ExpectNear(a.GetTransform().Forward(), {0, 0, 1});
    ExpectNear(b.GetTransform().Forward(), {-1, 0, 0});

    // A target that is gone leaves the object as it was.
    rt.Destroy(target);
    rt.Step(1.0 / 60);
    ExpectNear(a.GetTransform().Forward(), {0, 0, 1});
}

TEST(LookAtTest, AlignToCameraUpHoldsItsWorldOrientationUnderATurningParent)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"s", [](Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    GameObject& parent = rt.CreateObject("Parent");
    GameObject& child = rt.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Ostrin::AlignToCameraUp>();
    for (float yaw : {0.0f, 37.0f, 90.0f})
    {
        // The parent also leans by 20 degrees about z, which would tilt the child if it inherited
        // the rotation.
        parent.GetTransform().SetEulerAngles({0, yaw, 20});
        rt.Step(1.0 / 60);
        ExpectNear(child.GetTransform().Forward(), {0, 0, -1}); // half round about the vertical
        // Forward alone would not show a roll about the forward axis, so the up direction is
        // checked as well.
        ExpectNear(child.GetTransform().Rotation() * glm::vec3(0, 1, 0), {0, 1, 0});
    }
}
