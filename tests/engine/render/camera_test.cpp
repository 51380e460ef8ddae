/*
 * Checks the camera's mappings between world, viewport and screen against hand-computed points and
 * against each other. The fixture has one camera at the origin on a portrait screen, and the tests
 * change its transform, lens fields or view rectangle and ask again. Forward mappings are checked
 * first, then inverses, rays and matrices are required to agree with them. The last tests cover
 * which camera counts as the main one and whether a kept ray follows changes to what it depends
 * on.
 */
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

#include <cmath>
#include <functional>
#include <glm/gtx/norm.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{
struct CameraTest : ::testing::Test
{
    Runtime Rt;
    Camera* Cam = nullptr;

    void SetUp() override
    {
        Rt.Input().SetScreenSize(1080, 1920);
        // The camera is created inside the scene's build function, so Cam is null until the scene
        // is loaded just below.
        Rt.Scenes().SetBuildList(
            {{"s", [this](Scene& s) { Cam = &s.CreateObject("cam").AddComponent<Camera>(); }}});
        Rt.Scenes().LoadSceneNow(0);
    }
    Transform& T() { return Cam->GetTransform(); }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST_F(CameraTest, ViewportOfPointsAtTheEdgesOfTheFieldOfView)
{
    const float aspect = 1080.0f / 1920.0f;
    // The default field of view is 60 degrees from bottom to top, so 30 to either side. At depth
    // 10 that is 5.77 up, and times the aspect of 0.5625 about 3.25 sideways.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_FLOAT_EQ(Cam->Aspect(), aspect);
    ExpectNear(Cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10.0f});
    ExpectNear(Cam->WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10.0f});
    ExpectNear(Cam->WorldToViewportPoint({0, -halfHeight, 10}), {0.5f, 0.0f, 10.0f});
    ExpectNear(Cam->WorldToViewportPoint({halfHeight * aspect, 0, 10}), {1.0f, 0.5f, 10.0f});
    ExpectNear(Cam->WorldToViewportPoint({-halfHeight * aspect * 0.5f, 0, 10}), {0.25f, 0.5f, 10.0f});
    // The tolerance is in pixels here, so it is wider than for the 0 to 1 range. The third
    // component is still the depth in world units.
    ExpectNear(Cam->WorldToScreenPoint({halfHeight * aspect, halfHeight, 10}), {1080.0f, 1920.0f, 10.0f},
               1e-2f);
}

TEST_F(CameraTest, FollowsItsTransformLeftHanded)
{
    // Turned to look straight down with its top towards +z: right stays +x, up on screen is world +z.
    T().SetPosition({2, 10, 3});
    T().SetEulerAngles({90, 0, 0});
    const glm::vec3 centre = Cam->WorldToViewportPoint({2, 0, 3});
    // The third component is the distance along the view direction: from height 10 down to 0 is
    // 10. It goes negative for points behind the camera.
    ExpectNear(centre, {0.5f, 0.5f, 10.0f});
    EXPECT_GT(Cam->WorldToViewportPoint({3, 0, 3}).x, 0.5f) << "world +x is to the right";
    EXPECT_GT(Cam->WorldToViewportPoint({2, 0, 4}).y, 0.5f) << "world +z is up on screen";
    EXPECT_LT(Cam->WorldToViewportPoint({2, 20, 3}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, NarrowingTheFieldOfViewSpreadsPointsFromTheCentre)
{
    const glm::vec3 p{1, 1, 10};
    const glm::vec3 wide = Cam->WorldToViewportPoint(p);
    // Assigned directly with no further call, so the next mapping has to read the current value.
    Cam->FieldOfView = 30.0f;
    const glm::vec3 narrow = Cam->WorldToViewportPoint(p);
    EXPECT_GT(narrow.x, wide.x);
    EXPECT_GT(narrow.y, wide.y);
    // With tan(15 degrees) = 0.268 the point lands at 0.5 + 0.5 * 0.1 / 0.268, about 0.687,
    // against 0.587 at the default 60 degrees.
    const float expected = 0.5f + 0.5f * (1.0f / 10.0f) / std::tan(glm::radians(15.0f));
    EXPECT_NEAR(narrow.y, expected, 1e-5f);
}

TEST_F(CameraTest, RaysAndInversesAgreeWithTheProjection)
{
    T().SetPosition({-1, 7, -4});
    T().SetEulerAngles({55, 20, 5});
    Cam->FieldOfView = 47.0f;
    const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 0, 2}, {-2, 1, 5}, {1.5f, -0.5f, 0.25f}};
    for (const glm::vec3& p : points)
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const glm::vec3 v = Cam->WorldToViewportPoint(p);
        ASSERT_GT(v.z, 0.0f);
        // The inverse needs the depth in v.z: x and y alone name a whole line of points.
        ExpectNear(Cam->ViewportToWorldPoint(v), p, 1e-3f);

        const glm::vec3 screen = Cam->WorldToScreenPoint(p);
        const Ray ray = Cam->ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // The distance along the ray to the spot closest to p, which is right only because the
        // direction has length 1. If the ray passes through p, the point at that distance is p
        // itself.
        const float along = glm::dot(p - ray.Origin, ray.Direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
        // Measured along the view direction, not straight from the camera, because away from the
        // middle the ray's origin is farther off than the near distance.
        EXPECT_NEAR(glm::dot(ray.Origin - T().Position(), T().Forward()), Cam->NearClipPlane, 1e-4f)
            << "rays start on the near plane";

        const glm::vec4 clip = Cam->ViewProjectionMatrix() * glm::vec4(p, 1.0f);
        // Dividing by w gives -1 to 1 across the view, which is then shifted to the viewport's 0
        // to 1.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, v.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, v.y, 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionDepthRunsFromMinusOneAtNearToOneAtFar)
{
    Cam->NearClipPlane = 0.5f;
    Cam->FarClipPlane = 50.0f;
    // The camera is at the origin looking along +z, so a point's z is its depth, and the two
    // points lie exactly on the near and far planes.
    for (auto [z, ndc] : {std::pair{0.5f, -1.0f}, {50.0f, 1.0f}})
    {
        const glm::vec4 clip = Cam->ViewProjectionMatrix() * glm::vec4(0, 0, z, 1);
        EXPECT_NEAR(clip.z / clip.w, ndc, 1e-4f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessOverridden)
{
    Rt.Input().SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(Cam->Aspect(), 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(Cam->WorldToScreenPoint({0, 0, 5}).x, 960.0f);
    Rt.Input().SetScreenSize(0, 0);
    EXPECT_FLOAT_EQ(Cam->Aspect(), 1.0f) << "a zero-sized screen does not divide by zero";
    // The screen is still zero-sized here, so the override also wins over the fallback of 1.
    Cam->AspectOverride = 2.0f;
    EXPECT_FLOAT_EQ(Cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, AViewRectMapsTheViewportOntoPartOfTheScreen)
{
    // The lower 80 % of the screen, without its bottom tenth: a view between two interface bars.
    Cam->ViewRect = {0.0f, 0.1f, 1.0f, 0.7f};
    T().SetPosition({1, 6, -3});
    T().SetEulerAngles({50, 10, 0});
    // Only the rectangle's share of the height counts: 1920 * 0.7 = 1344 pixels, an aspect of
    // about 0.80 instead of 0.5625.
    EXPECT_FLOAT_EQ(Cam->Aspect(), 1080.0f / (1920.0f * 0.7f));
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(2, 0, 3), glm::vec3(-1, 1, 4)})
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const glm::vec3 v = Cam->WorldToViewportPoint(p);
        const glm::vec3 screen = Cam->WorldToScreenPoint(p);
        EXPECT_NEAR(screen.x, v.x * 1080.0f, 1e-2f);
        // The rectangle starts at 0.1 and is 0.7 high, so the middle of the viewport, 0.5, lies at
        // 0.45 of the screen, pixel 864.
        EXPECT_NEAR(screen.y, (0.1f + 0.7f * v.y) * 1920.0f, 1e-2f);
        ExpectNear(Cam->ScreenToViewportPoint({screen.x, screen.y}), {v.x, v.y, 0.0f});
        // What the renderer draws puts the point on the same pixel.
        const glm::vec4 clip = Cam->ScreenProjectionMatrix() * Cam->ViewMatrix() * glm::vec4(p, 1.0f);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 1080.0f, screen.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 1920.0f, screen.y, 1e-2f);
        const Ray ray = Cam->ScreenPointToRay({screen.x, screen.y});
        ExpectNear(ray.GetPoint(glm::dot(p - ray.Origin, ray.Direction)), p, 1e-3f);
    }
    // The whole screen stays in the picture: the screen's top edge lies above the rectangle.
    const glm::vec3 top = Cam->ScreenToViewportPoint({540.0f, 1920.0f});
    // The screen's top is 0.9 above the rectangle's lower edge, and 0.9 / 0.7 is about 1.29.
    // Values outside 0 to 1 are passed on, not clamped.
    EXPECT_NEAR(top.y, 0.9f / 0.7f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera)
{
    EXPECT_EQ(Camera::Main(), Cam);
    Scene& scene = *Rt.Scenes().ActiveScene();
    Camera& overlay = scene.CreateObject("overlay").AddComponent<Camera>();
    // A new camera counts as a main one unless told otherwise, so the overlay has to opt out; it
    // stays enabled for the whole test and must never be chosen.
    overlay.IsMainCamera = false;
    Camera& second = scene.CreateObject("second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), Cam);
    Cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    Cam->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabled cameras go to the end of the order";
    // Cam is now last in the order but is the only one left that is active, enabled and a main
    // camera.
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), Cam);
    Rt.Destroy(Cam->Object());
    EXPECT_EQ(Camera::Main(), nullptr) << "a destroyed camera is gone at once; the overlay is no main camera";
    Rt.Step(1.0 / 60);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraKeptRayTest, AKeptRayFollowsEveryChangeItDependsOn)
{
    // rig > camera. Each change is made once after a ray was cast (and kept) and once to a camera that
    // never cast one: both rays must be the same to the bit.
    struct World
    {
        Runtime Rt;
        Transform* Rig = nullptr;
        Camera* Cam = nullptr;
        World()
        {
            Rt.Input().SetScreenSize(1080, 1920);
            Rt.Scenes().SetBuildList({{"s", [this](Scene& s)
                                       {
                                           Rig = &s.CreateObject("rig").GetTransform();
                                           Rig->SetPosition({1, 8, -6});
                                           Rig->SetEulerAngles({50, 10, 0});
                                           Cam = &s.CreateObject("cam", Rig).AddComponent<Camera>();
                                           Cam->GetTransform().SetLocalPosition({0, 0, -2});
                                       }}});
            Rt.Scenes().LoadSceneNow(0);
        }
        // The pixel is off the middle of the screen on purpose: the ray through the middle keeps
        // its direction when only the field of view or the aspect changes.
        Ray Cast() const { return Cam->ScreenPointToRay({300, 700}); }
    };
    struct Change
    {
        const char* What;
        std::function<void(World&)> Make;
    };
    const Change changes[] = {
        {"the camera moved",
         [](World& w) {
             w.Cam->GetTransform().SetLocalPosition({0, 1, -2});
         }},
        {"the camera turned",
         [](World& w) {
             w.Cam->GetTransform().SetLocalEulerAngles({0, 5, 0});
         }},
        {"the camera placed in the world",
         [](World& w) {
             w.Cam->GetTransform().SetPosition({0, 9, -9});
         }},
        {"the rig moved",
         [](World& w) {
             // The camera's own transform is not written by this and the other rig changes; its
             // ray has to follow through the parent.
             w.Rig->SetLocalPosition({1, 9, -6});
         }},
        {"the rig turned",
         [](World& w) {
             w.Rig->SetEulerAngles({45, 10, 0});
         }},
        {"the rig scaled",
         [](World& w) {
             // Doubling the rig's scale puts the camera 4 behind the rig instead of 2, so it moves
             // although its local position stays the same.
             w.Rig->SetLocalScale({2, 2, 2});
         }},
        {"the camera taken off the rig", [](World& w) { w.Cam->GetTransform().SetParent(nullptr); }},
        {"the field of view", [](World& w) { w.Cam->FieldOfView = 40.0f; }},
        {"the near plane", [](World& w) { w.Cam->NearClipPlane = 1.0f; }},
        {"the aspect override", [](World& w) { w.Cam->AspectOverride = 1.5f; }},
        {"the view rectangle",
         [](World& w) {
             w.Cam->ViewRect = {0.0f, 0.2f, 1.0f, 0.6f};
         }},
        {"the screen's size", [](World& w) { w.Rt.Input().SetScreenSize(1920, 1080); }},
    };
    for (const Change& c : changes)
    {
        World asked, fresh;
        // Makes the camera keep a ray for this pixel before the change; the fresh world casts only
        // after it.
        const Ray before = asked.Cast();
        c.Make(asked);
        c.Make(fresh);
        const Ray expected = fresh.Cast();
        // The same 1.0f goes with both rays, so only the rays themselves can differ.
        EXPECT_TRUE(SameCast(asked.Cast(), 1.0f, expected, 1.0f)) << c.What;
        // Shows that the change really has an effect; otherwise a stale ray would pass the
        // comparison above unnoticed.
        EXPECT_FALSE(SameCast(expected, 1.0f, before, 1.0f)) << c.What << ": the change moves the ray";
    }
}
