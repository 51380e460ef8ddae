/*
 * Casts rays at box colliders and checks which box is hit, how far away, where, and with what
 * surface normal. The first tests work from tables of placements with distances computed by hand.
 * The later ones change colliders between casts, since the physics world may answer a repeated ray
 * from its last result. There the same ray is asked before and after each change, and the answer
 * is compared with the full list of hits.
 */
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

#include <cmath>
#include <functional>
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
    // Center and Size are in the object's own space, before its scale and turn apply, while the
    // ray, distance and normal are in world space.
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
    // Most distances are the ray's start height of 5 minus the height of the box's top. With the
    // centre at 1 and a height of 0.2 the top is at 1.1, giving 3.9; a y scale of 4 puts it at 2,
    // giving 3. Turned 45 degrees, a unit box's corner reaches 0.707 along x, so a ray at 0.65
    // hits where an unturned box ends at 0.5. A start inside the box and a box flattened to zero
    // height both count as misses, and a hit exactly at the maximum distance counts.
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
        // A new runtime for each case, so the ray meets no box from an earlier one.
        Runtime rt;
        GameObject& go = rt.CreateObject("box");
        go.GetTransform().SetPosition(c.Position);
        go.GetTransform().SetEulerAngles(c.Euler);
        go.GetTransform().SetLocalScale(c.Scale);
        auto& box = go.AddComponent<BoxCollider>(c.Size, c.Center);
        auto hit = PhysicsWorld::Of(rt).Raycast(c.R, c.MaxDistance);
        // Compares hit or miss before any value is read. A mismatch ends the whole test, because
        // the lines below would read an empty optional.
        ASSERT_EQ(hit.has_value(), c.Distance.has_value());
        if (!hit)
            continue;
        EXPECT_EQ(hit->Collider, &box);
        EXPECT_NEAR(hit->Distance, *c.Distance, 1e-4f);
        // Ties the reported point to the ray itself, so point and distance cannot disagree with
        // each other.
        ExpectNear(hit->Point, c.R.GetPoint(*c.Distance));
        ExpectNear(hit->Normal, c.Normal);
    }
}

TEST(RaycastTest, ABoxTurnedAboutItsOwnCentreIsHitWhereItLies)
{
    // The angle turns the box inside its collider; the object itself stays unturned in all the
    // cases.
    struct Case
    {
        const char* Name;
        float TurnX; // degrees about the object's x axis
        glm::vec3 From;
        std::optional<float> Distance;
        glm::vec3 Normal;
    };
    // A plate of 2 x 2 x 0.1 whose centre is 1 above its object at (3, 0, 0), hit by rays straight down.
    const Case cases[] = {
        {"unturned: its thin side is its depth, seen edge-on from above", 0.0f, {3, 5, 0}, 3.0f, {0, 1, 0}},
        {"turned flat", 90.0f, {3, 5, 0.9f}, 3.95f, {0, 1, 0}},
        {"turned flat, beyond its edge", 90.0f, {3, 5, 1.1f}, {}, {}},
        {"turned half way", 45.0f, {3, 5, 0}, 4.0f - 0.05f * std::sqrt(2.0f), {0, 0.70710678f, -0.70710678f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        GameObject& go = rt.CreateObject("plate");
        go.GetTransform().SetPosition({3, 0, 0});
        auto& box = go.AddComponent<BoxCollider>(glm::vec3(2.0f, 2.0f, 0.1f), glm::vec3(0.0f, 1.0f, 0.0f));
        // The turn is about the box's centre, which stays at (3,1,0). Turned flat, the plate's top
        // is at 1.05, giving 3.95, and it covers z from -1 to 1, so 0.9 hits and 1.1 misses. A
        // turn about the object's origin would swing the centre to (3,0,1), and the ray at z 1.1
        // would hit. At 45 degrees the surface lies 0.05 * sqrt(2) above the centre along the ray,
        // and the normal is the box's own -z side turned upwards.
        box.SetRotation(glm::angleAxis(glm::radians(c.TurnX), glm::vec3(1.0f, 0.0f, 0.0f)));
        const Ray ray(c.From, {0, -1, 0});
        const auto hit = PhysicsWorld::Of(rt).Raycast(ray, 100.0f);
        ASSERT_EQ(hit.has_value(), c.Distance.has_value());
        if (!hit)
            continue;
        EXPECT_NEAR(hit->Distance, *c.Distance, 1e-4f);
        ExpectNear(hit->Normal, c.Normal);
    }
}

TEST(RaycastTest, ReportsTheNearestEnabledColliderOnAnActiveObject)
{
    Runtime rt;
    // Stacks unit boxes on the y axis. With the ray starting at 10, their tops at 4.5, 2.5 and 0.5
    // are hit at distances 5.5, 7.5 and 9.5.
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
    // Switching off the component and, further down, deactivating its object are two separate ways
    // out of the cast, and each must uncover the next box below.
    top.SetEnabled(false);
    EXPECT_EQ(world.Raycast(ray)->Collider, &high);
    high.Object().SetActive(false);
    EXPECT_EQ(world.Raycast(ray)->Collider, &low);
    EXPECT_FALSE(world.Raycast(ray, 5.0f).has_value()) << "low's top is 9.5 away";
    // No frame is stepped before the next cast: a destroyed object must stop being hit at once,
    // not only when it is freed.
    rt.Destroy(low.Object());
    EXPECT_FALSE(world.Raycast(ray).has_value());

    top.SetEnabled(true);
    high.Object().SetActive(true);
    std::vector<std::string> order;
    for (auto& hit : world.RaycastAll(ray))
        order.push_back(hit.Collider->Object().Name());
    // Nearest first. The destroyed low box stays out, while both boxes that were switched on again
    // are back.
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
    // The child's centre is at 10 + 2 * 1 = 12 and the box is 2 wide, reaching from 11 to 13. A
    // box that ignored the parent's scale would end at 12.5, and the ray at 12.9 would miss it.
    // The top is at 1, hence the distance 5 - 1 = 4.
    auto hit = PhysicsWorld::Of(rt).Raycast(Ray({12.9f, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &box);
    EXPECT_NEAR(hit->Distance, 4.0f, 1e-4f) << "a 2-unit box centred at x 12";
}

// A cast asked again with the same ray is answered from the last one unless a collider changed since: each
// change below, made after a cast, must show in the next cast with the same ray. The boxes stand on a
// board under a parent, one above the other along the ray: "near" (hit first) over "far".
TEST(RaycastTest, EveryChangeOfAColliderAfterACastShowsInTheNextCast)
{
    // Plain pointers into objects the runtime owns. A change may destroy one of them, so the
    // pointers are not read again after the frame is stepped.
    struct Board
    {
        GameObject* Parent;
        BoxCollider* Near;
        BoxCollider* Far;
        BoxCollider* Aside; // off the ray
    };
    // The expected object is given by name, because some changes create the object to be hit and
    // there is no pointer to it beforehand. The runtime is passed in for the changes that create
    // or destroy objects.
    struct Case
    {
        std::string Name;
        std::function<void(Runtime&, Board&)> Change;
        std::string Expected; // the object hit next, "" for none
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Runtime&, Board&) {}, "near"},
        {"the near box moved off the ray",
         [](Runtime&, Board& b) {
             b.Near->GetTransform().SetLocalPosition({5, 2, 0});
         },
         "far"},
        {"moved twice in a row",
         [](Runtime&, Board& b)
         {
             // Both boxes move with no cast in between, so the second change arrives when the kept
             // answer is already out of date, and it must still count.
             b.Near->GetTransform().SetLocalPosition({5, 2, 0});
             b.Far->GetTransform().SetLocalPosition({5, 0, 0});
         },
         ""},
        {"the parent moved both off the ray",
         [](Runtime&, Board& b) {
             // The boxes' own transforms are not written here; the change reaches them only
             // through their parent.
             b.Parent->GetTransform().SetPosition({0, 0, 7});
         },
         ""},
        {"the parent turned: the box aside comes over the near one",
         [](Runtime&, Board& b) {
             // A quarter turn about z carries aside from (3,0,0) to (0,3,0), onto the ray, and
             // near from (0,2,0) to (-2,0,0), off it. Far stays at the origin underneath, so a
             // missed update of aside would show as a different name.
             b.Parent->GetTransform().SetEulerAngles({0, 0, 90});
         },
         "aside"},
        {"another box moved onto the ray in front",
         [](Runtime&, Board& b) {
             // Aside was not part of the kept answer, so watching only the box that was hit would
             // miss this.
             b.Aside->GetTransform().SetLocalPosition({0, 4, 0});
         },
         "aside"},
        {"re-parented under a far-away object",
         [](Runtime& rt, Board& b)
         {
             // Re-parenting keeps the local position, so near ends up at (50,2,0).
             GameObject& away = rt.CreateObject("away");
             away.GetTransform().SetPosition({50, 0, 0});
             b.Near->GetTransform().SetParent(&away.GetTransform());
         },
         "far"},
        {"the near box disabled", [](Runtime&, Board& b) { b.Near->SetEnabled(false); }, "far"},
        {"its object deactivated", [](Runtime&, Board& b) { b.Near->Object().SetActive(false); }, "far"},
        {"the parent deactivated", [](Runtime&, Board& b) { b.Parent->SetActive(false); }, ""},
        {"destroyed, before the end of the frame",
         [](Runtime& rt, Board& b) { rt.Destroy(b.Near->Object()); }, "far"},
        {"the far one destroyed: the near one still answers",
         [](Runtime& rt, Board& b) { rt.Destroy(b.Far->Object()); }, "near"},
        {"the near box made smaller than its distance from the ray",
         [](Runtime&, Board& b) {
             // The ray runs at x 0.2 and the box now reaches only 0.05 from its centre, so it
             // passes beside it. The transform does not change at all.
             b.Near->SetSize({0.1f, 1, 0.1f});
         },
         "far"},
        {"the near box's centre moved",
         [](Runtime&, Board& b) {
             b.Near->SetCenter({3, 0, 0});
         },
         "far"},
        {"the far box's centre moved up in front",
         [](Runtime&, Board& b) {
             // The object stays where it is, but the box's top is now at 4.5, above near's 2.5.
             b.Far->SetCenter({0, 4, 0});
         },
         "far"},
        {"a new box in front",
         [](Runtime& rt, Board& b)
         {
             // The box is added after the object has been placed, so the collider's arrival itself
             // has to put an end to the kept answer.
             GameObject& go = rt.CreateObject("new", &b.Parent->GetTransform());
             go.GetTransform().SetLocalPosition({0, 6, 0});
             go.AddComponent<BoxCollider>();
         },
         "new"},
        {"a disabled box moved in front",
         [](Runtime&, Board& b)
         {
             // A moved collider that is disabled must not be picked up just because its transform
             // changed.
             b.Aside->SetEnabled(false);
             b.Aside->GetTransform().SetLocalPosition({0, 4, 0});
         },
         "near"},
        {"a box disabled, moved in front and enabled again",
         [](Runtime&, Board& b)
         {
             // The move happens while the collider is disabled, so enabling it must use the new
             // place rather than the one it had when it was switched off.
             b.Aside->SetEnabled(false);
             b.Aside->GetTransform().SetLocalPosition({0, 4, 0});
             b.Aside->SetEnabled(true);
         },
         "aside"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime rt;
        GameObject& parent = rt.CreateObject("parent");
        auto box = [&](const char* name, glm::vec3 at) -> BoxCollider&
        {
            GameObject& go = rt.CreateObject(name, &parent.GetTransform());
            go.GetTransform().SetLocalPosition(at);
            return go.AddComponent<BoxCollider>();
        };
        // Elements in braces are evaluated left to right, so near, far and aside are created in
        // that order. With the parent at the origin their local positions are also their world
        // positions.
        Board board{&parent, &box("near", {0, 2, 0}), &box("far", {0, 0, 0}), &box("aside", {3, 0, 0})};
        // Slightly off the axis at x 0.2: inside a unit box's half width of 0.5, but outside the
        // box that one of the changes shrinks.
        const Ray ray({0.2f, 10, 0}, {0, -1, 0});
        auto& world = PhysicsWorld::Of(rt);
        // The first cast works the answer out and the second repeats it, so there is something to
        // go stale before the change is made.
        ASSERT_EQ(world.Raycast(ray, 100)->Collider, board.Near);
        ASSERT_EQ(world.Raycast(ray, 100)->Collider, board.Near) << "the same answer asked twice";
        c.Change(rt, board);
        const auto hit = world.Raycast(ray, 100);
        EXPECT_EQ(hit ? hit->Collider->Object().Name() : "", c.Expected);
        // Whatever the cache answered must be what a cast from scratch finds.
        const auto all = world.RaycastAll(ray, 100);
        EXPECT_EQ(all.empty() ? "" : all.front().Collider->Object().Name(), c.Expected);
        if (hit && !all.empty())
        {
            // Exact equality, since an answer that is kept and one worked out anew must be the
            // same numbers, not merely close.
            EXPECT_EQ(hit->Distance, all.front().Distance);
            EXPECT_EQ(hit->Point, all.front().Point);
        }
        rt.Step(1.0 / 60); // the end of the frame: destroyed ones are freed, and still not answered
        const auto after = world.Raycast(ray, 100);
        EXPECT_EQ(after ? after->Collider->Object().Name() : "", c.Expected);
    }
}
