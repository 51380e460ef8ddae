#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(RaycastTest, BoxesPlacedTurnedAndScaledByTheirTransform)
{
    struct Case
    {
        std::string Name;
        glm::vec3 Position, Euler, Scale, Center, Size;
        Ray R;
        float MaxDistance;
        std::optional<float> Distance; // none: a miss
        glm::vec3 Normal;
    };
    const glm::vec3 down{0, -1, 0};
    const std::vector<Case> cases = {
        {"unit box from above",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({0, 5, 0}, down),
         100,
         4.5f,
         {0, 1, 0}},
        {"moved box",
         {3, 0, 2},
         {},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({3.4f, 5, 2.4f}, down),
         100,
         4.5f,
         {0, 1, 0}},
        {"beside the box", {3, 0, 2}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({3.6f, 5, 2}, down), 100, {}, {}},
        {"centre offset and size",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {0, 1, 0},
         {1, 0.2f, 1},
         Ray({0, 5, 0}, down),
         100,
         3.9f,
         {0, 1, 0}},
        {"scaled tall", {0, 0, 0}, {}, {1, 4, 1}, {}, {1, 1, 1}, Ray({0, 5, 0}, down), 100, 3.0f, {0, 1, 0}},
        {"turned 45 degrees: the corner reaches further out",
         {0, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({0.65f, 5, 0}, down),
         100,
         4.5f,
         {0, 1, 0}},
        {"side hit",
         {0, 0, 0},
         {0, 0, 0},
         {2, 1, 1},
         {},
         {1, 1, 1},
         Ray({-5, 0, 0}, {1, 0, 0}),
         100,
         4.0f,
         {-1, 0, 0}},
        {"short of the box", {0, 0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 5, 0}, down), 4.49f, {}, {}},
        {"exactly reaching it",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({0, 5, 0}, down),
         4.5f,
         4.5f,
         {0, 1, 0}},
        {"pointing away", {0, 0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 5, 0}, {0, 1, 0}), 100, {}, {}},
        {"starting inside", {0, 0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, down), 100, {}, {}},
        {"flattened by a zero scale",
         {0, 0, 0},
         {},
         {1, 0, 1},
         {},
         {1, 1, 1},
         Ray({0, 5, 0}, down),
         100,
         {},
         {}},
        {"parallel to a face, outside",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({-5, 0.6f, 0}, {1, 0, 0}),
         100,
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        GameObject& go = rt.CreateObject("box");
        go.GetTransform().SetPosition(c.Position);
        go.GetTransform().SetEulerAngles(c.Euler);
        go.GetTransform().SetLocalScale(c.Scale);
        auto& box = go.AddComponent<BoxCollider>(c.Size, c.Center);
        auto hit = PhysicsWorld::Of(rt).Raycast(c.R, c.MaxDistance);
        ASSERT_EQ(hit.has_value(), c.Distance.has_value());
        if (!hit)
            continue;
        EXPECT_EQ(hit->Collider, &box);
        EXPECT_NEAR(hit->Distance, *c.Distance, 1e-4f);
        ExpectNear(hit->Point, c.R.GetPoint(*c.Distance));
        ExpectNear(hit->Normal, c.Normal);
    }
}

TEST(RaycastTest, ReportsTheNearestEnabledColliderOnAnActiveObject)
{
    Runtime rt;
    auto box = [&](const char* name, float y) -> BoxCollider&
    {
        GameObject& go = rt.CreateObject(name);
        go.GetTransform().SetPosition({0, y, 0});
        return go.AddComponent<BoxCollider>();
    };
    BoxCollider& low = box("low", 0);
    BoxCollider& high = box("high", 2);
    BoxCollider& top = box("top", 4);
    const Ray ray({0, 10, 0}, {0, -1, 0});
    auto& world = PhysicsWorld::Of(rt);
    EXPECT_EQ(world.Raycast(ray)->Collider, &top);
    top.SetEnabled(false);
    EXPECT_EQ(world.Raycast(ray)->Collider, &high);
    high.Object().SetActive(false);
    EXPECT_EQ(world.Raycast(ray)->Collider, &low);
    EXPECT_FALSE(world.Raycast(ray, 5.0f).has_value()) << "low's top is 9.5 away";
    rt.Destroy(low.Object());
    EXPECT_FALSE(world.Raycast(ray).has_value());

    top.SetEnabled(true);
    high.Object().SetActive(true);
    std::vector<std::string> order;
    for (auto& hit : world.RaycastAll(ray))
        order.push_back(hit.Collider->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"top", "high"}));
}

TEST(RaycastTest, ChildBoxesFollowTheirParentsTransform)
{
    Runtime rt;
    GameObject& parent = rt.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = rt.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& box = child.AddComponent<BoxCollider>();
    auto hit = PhysicsWorld::Of(rt).Raycast(Ray({12.9f, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &box);
    EXPECT_NEAR(hit->Distance, 4.0f, 1e-4f) << "a 2-unit box centred at x 12";
}
