// Floor cells and targets on a built board: who counts as taking a cell, when a cell is done, which ball a
// target accepts, and the target marker.
#include "board_fixture.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

using namespace BoardTest;
using Ostrin::Glidepot::Gameplay::PlayerTarget;

namespace
{
using FieldTargetTest = BoardFixture;

Engine::MeshRenderer* Marker(Field& field)
{
    Engine::GameObject* marker = field.Object().FindChild("TargetMarker");
    return marker ? marker->GetComponent<Engine::MeshRenderer>() : nullptr;
}
} // namespace

TEST_F(FieldTargetTest, TakenAndDoneDependOnTheBallStandingThere)
{
    // Row 1: ball 0 (colour 1) on its own target; a colour-2 target with ball 1 (colour 1) on it.
    // Row 0: an empty colour-1 target; a plain cell with ball 2; an empty plain cell.
    Play({"{\"Fields\":[{\"X\":0,\"Y\":1},{\"X\":1,\"Y\":1},{\"X\":0,\"Y\":0},{\"X\":1,\"Y\":0},{\"X\":2,"
          "\"Y\":0}],"
          "\"Players\":[{\"Id\":1,\"X\":0,\"Y\":1},{\"Id\":1,\"X\":1,\"Y\":1},{\"Id\":3,\"X\":1,\"Y\":0}],"
          "\"PlayerTargets\":[{\"Id\":1,\"X\":0,\"Y\":1},{\"Id\":2,\"X\":1,\"Y\":1},{\"Id\":1,\"X\":0,\"Y\":"
          "0}]}"});
    struct Case
    {
        const char* What;
        int X, Y;
        int Standing; // ball index or -1
        bool Done;
    };
    const Case cases[] = {
        {"its own colour on a target", 0, 1, 0, true}, {"a wrong colour on a target", 1, 1, 1, false},
        {"an empty target", 0, 0, -1, false},          {"a ball on a plain cell", 1, 0, 2, true},
        {"an empty plain cell", 2, 0, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Field& field = *FieldAt(c.X, c.Y);
        EXPECT_EQ(field.IsDone(), c.Done);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(field.IsTaken(&Ball(b)), c.Standing >= 0 && c.Standing != b) << "for ball " << b;
        EXPECT_EQ(field.IsTaken(nullptr), c.Standing >= 0);
    }
}

TEST_F(FieldTargetTest, ATargetAcceptsOnlyAFreeBallOfItsColour)
{
    Play({LevelText({"1A", "2."})});
    const std::shared_ptr<PlayerTarget> target = FieldAt(1, 1)->PlayerTarget;
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->ValidatePlayer(Ball(0)));
    EXPECT_FALSE(target->ValidatePlayer(Ball(1))) << "another colour";
    EXPECT_FALSE(target->IsTaken());
    target->CurrentPlayer = &Ball(0);
    EXPECT_TRUE(target->IsTaken());
    EXPECT_FALSE(target->ValidatePlayer(Ball(0))) << "already holds a ball";
    Ball(1).TargetId = 0;
    EXPECT_FALSE(target->ValidatePlayer(Ball(1))) << "the right colour, but taken";
}

TEST_F(FieldTargetTest, TheMarkerShowsOnTargetCellsInTheTargetsColour)
{
    Play({LevelText({"1.B"})});
    Field& plain = *FieldAt(1, 0);
    Field& target = *FieldAt(2, 0);
    EXPECT_EQ(Marker(plain), nullptr) << "a cell without a target makes no marker";
    ASSERT_NE(Marker(target), nullptr);
    EXPECT_TRUE(Marker(target)->Object().ActiveSelf());
    EXPECT_EQ(Marker(target)->SharedMaterial(), Match().PlayerSetups[1]->FloorMat);
    EXPECT_TRUE(target.Loc.Compare(Location(2, 0)));

    // Init with no target hides the marker again.
    target.Init(nullptr);
    EXPECT_FALSE(Marker(target)->Object().ActiveSelf());
    EXPECT_EQ(Marker(target)->SharedMaterial(), nullptr);
    EXPECT_EQ(target.PlayerTarget, nullptr);

    // A later target shows the same marker again, in its own colour.
    Engine::MeshRenderer* ring = Marker(target);
    target.Init(std::make_shared<PlayerTarget>(Location(2, 0), 0, Match().PlayerSetups[0]));
    EXPECT_EQ(Marker(target), ring);
    EXPECT_TRUE(ring->Object().ActiveSelf());
    EXPECT_EQ(ring->SharedMaterial(), Match().PlayerSetups[0]->FloorMat);
    std::size_t markers = 0;
    for (const Engine::Transform* child : target.GetTransform().Children())
        markers += child->Object().Name() == "TargetMarker" ? 1 : 0;
    EXPECT_EQ(markers, 1u);
}

TEST_F(FieldTargetTest, RecolouringRecordsTheBallOrTheTargetsFloor)
{
    Play({LevelText({"1.."})});
    Field& field = *FieldAt(2, 0);
    EXPECT_EQ(field.CurrentColor.Get(), nullptr);
    field.RefreshColor(Ball(0), false);
    EXPECT_EQ(field.CurrentColor.Get(), &Ball(0));

    auto* tile = field.Object().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(tile, nullptr);
    const auto target = std::make_shared<PlayerTarget>(Location(2, 0), 3, Match().GetPlayerSetup(3));
    field.RefreshColor(target, true);
    EXPECT_EQ(field.PlayerTarget, target);
    EXPECT_EQ(tile->SharedMaterial(), Match().PlayerSetups[3]->FloorMat);
}
