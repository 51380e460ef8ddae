/*
 * Checks that positions, directions and rotations read from a Transform stay right while the
 * hierarchy above it changes. The tests build small parent chains in a Runtime with one loaded
 * scene, write through local or world setters, and read back through the opposite side. World
 * values are kept between reads, so the usual pattern is read, change an ancestor, read again. The
 * last test compares the kept rotation bit for bit with a product worked out from local rotations
 * alone.
 */
#include "engine/core/runtime.h"

#include <cstring>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f)
{
    // Each component is compared on its own, so one axis off by eps or more fails the whole
    // comparison.
    return glm::all(glm::epsilonEqual(a, b, eps));
}
} // namespace

TEST(TransformTest, WorldAndLocalAgreeThroughParents)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", nullptr}});
    rt.Scenes().LoadSceneNow(0);
    GameObject& parent = rt.CreateObject("parent");
    GameObject& child = rt.CreateObject("child", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({1, 0, 2});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The parent's scale applies first, then its turn, then its position: (0,0,1) becomes (0,0,2),
    // then (2,0,0), then (3,0,2).
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y carries local +z to world +x.
    EXPECT_TRUE(Near(child.GetTransform().Position(), {3, 0, 2}));
    // Setting a world position has to undo the parent: (1,5,2) minus (1,0,2) is (0,5,0), the turn
    // about y leaves that alone, and halving for the scale gives a local (0,2.5,0).
    child.GetTransform().SetPosition({1, 5, 2});
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {0, 2.5f, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));

    // A child's cached world placement follows every later change of its ancestors.
    GameObject& grandchild = rt.CreateObject("grandchild", &child.GetTransform());
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {1, 5, 2}));
    parent.GetTransform().SetLocalPosition({2, 0, 2});
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {2, 5, 2}));
    // The child's local y stays 2.5, so with the parent's scale down from 2 to 1 its world height
    // drops from 5 to 2.5.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {2, 2.5f, 2}));
    // Without the second argument the local placement is kept, not the world one. The grandchild's
    // local position is zero, so it lands on the parent at (2,0,2).
    grandchild.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_TRUE(Near(grandchild.GetTransform().Position(), {2, 0, 2}));
    grandchild.GetTransform().SetParent(&child.GetTransform());

    // Passing true keeps the world placement instead. The parent's list ends up empty because the
    // grandchild went back under the child just before and leaves along with it.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {2, 2.5f, 2}));
    EXPECT_TRUE(parent.GetTransform().Children().empty());
}

TEST(TransformTest, EulerAnglesRoundTripAndLookAtKeepsUpUp)
{
    const glm::vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {10, 200, 30}, {60, 90, 0}, {350, 10, 5}};
    for (glm::vec3 a : angles)
    {
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(a));
        glm::quat q1 = Transform::FromEuler(a), q2 = Transform::FromEuler(back);
        // Rotations are compared, not angles, since different angle triples can describe one
        // rotation. The absolute value is needed because q and -q are the same rotation and their
        // dot product is -1.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
    }
    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", nullptr}});
    rt.Scenes().LoadSceneNow(0);
    Transform& t = rt.CreateObject("ball").GetTransform();
    t.SetPosition({2, 0, 3});
    t.LookAt({3, 0, 3}); // to the right
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));
    t.Rotate({0, 180, 0}); // about its own up axis
    EXPECT_TRUE(Near(t.Forward(), {-1, 0, 0}));
    // A camera pitched 90 degrees looks down with screen up along world +z and right along +x.
    t.SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t.Forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(t.Up(), {0, 0, 1}));
    EXPECT_TRUE(Near(t.Right(), {1, 0, 0}));
}

// The world rotation is kept too, through moves that only slide or scale. After each change it must be
// what the chain of local rotations gives now, also for a child whose rotation was asked for but never
// its matrix.
TEST(TransformTest, AKeptWorldRotationFollowsEveryChangeAboveIt)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", nullptr}});
    rt.Scenes().LoadSceneNow(0);
    Transform& a = rt.CreateObject("a").GetTransform();
    Transform& b = rt.CreateObject("b", &a).GetTransform();
    Transform& c = rt.CreateObject("c", &b).GetTransform();
    Transform& other = rt.CreateObject("other").GetTransform();
    other.SetLocalEulerAngles({0, 0, 30});
    a.SetLocalEulerAngles({0, 40, 0});
    b.SetLocalEulerAngles({20, 0, 0});
    c.SetLocalEulerAngles({0, 0, 10});
    // Multiplies local rotations from the root down and never asks for a kept world value. It is a
    // std::function because the lambda has to call itself by name.
    const std::function<glm::quat(const Transform&)> fresh = [&](const Transform& t)
    { return t.Parent() ? fresh(*t.Parent()) * t.LocalRotation() : t.LocalRotation(); };

    // The changes build on each other and their order matters: c has to go to other before it can
    // come back under b. The second pass starts from what the first left, with the chain other, a,
    // b, c.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the root's local rotation",
         [&] {
             a.SetLocalRotation(Transform::FromEuler({5, 60, 0}));
         }},
        {"the parent's world rotation",
         [&] {
             b.SetRotation(Transform::FromEuler({0, 0, 45}));
         }},
        {"the root turned about itself",
         [&] {
             a.Rotate({0, 15, 0});
         }},
        {"the parent looking elsewhere",
         [&] {
             b.LookAt({3, 1, 2});
         }},
        {"a new parent", [&] { c.SetParent(&other); }},
        {"the new parent turned",
         [&] {
             other.SetLocalEulerAngles({0, 70, 0});
         }},
        {"back under b, keeping the world", [&] { c.SetParent(&b, true); }},
        {"the root moved under another", [&] { a.SetParent(&other); }},
        {"an ancestor's parent turned",
         [&] {
             other.SetLocalEulerAngles({10, 0, 0});
         }},
    };
    for (bool matrixToo : {false, true})
        for (const auto& [what, change] : changes)
        {
            // Asking first makes sure there is a kept rotation that the change can turn stale;
            // without it the later read would be worked out fresh and prove nothing.
            SCOPED_TRACE(std::string(what) + (matrixToo ? ", matrix asked too" : ""));
            (void)c.Rotation();
            if (matrixToo)
                (void)c.LocalToWorld();
            change();
            const glm::quat expected = fresh(c);
            const glm::quat kept = c.Rotation();
            // Compares bits with no tolerance, so the kept value must come from the same
            // multiplications in the same order as the chain, not from a matrix or an incremental
            // update.
            EXPECT_EQ(std::memcmp(&kept, &expected, sizeof kept), 0);
        }

    // A move is counted when a world matrix that was worked out goes stale, not for the rotation alone.
    c.Watch();
    (void)c.Rotation();
    // The loop's last change came after c's matrix was asked for, and since then only the rotation
    // has been read. So c has no valid matrix here, and turning a adds nothing to the count.
    const std::uint64_t before = rt.WatchedMoves();
    a.SetLocalEulerAngles({0, 10, 0});
    EXPECT_EQ(rt.WatchedMoves(), before);
    (void)c.LocalToWorld();
    a.SetLocalEulerAngles({0, 20, 0});
    EXPECT_EQ(rt.WatchedMoves(), before + 1);
    c.Unwatch();
}
