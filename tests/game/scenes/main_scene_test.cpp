// The authored "Main" scene as play relies on it: its components, the swipe threshold for the screen, a
// camera whose screen up is world +z and that frames every shipped board, the templates and colour sets.
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game/creator/level_serializer.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/ball_animation.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/templates.h"
#include "game/settings/shipped_level_resources.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Ostrin::Glidepot;
using Gameplay::MapController;
using Gameplay::PlayerController;

namespace
{
// Runs the real scene builder on the shipped levels. Levels is read at each load through the
// captured fixture, so a test can swap in its own list before calling LoadLevel.
struct MainSceneTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<LevelListSettings> Levels = LevelListSettings::MakeShipped();

    MainSceneTest()
    {
        Log::SetStderr(false);
        Rt.Scenes().SetBuildList({{"Main", [this](Scene& s) { Scenes::BuildMainScene(s, Levels); }}});
    }
    ~MainSceneTest() override { Log::SetStderr(true); }

    // The index goes into the prefs before the load because the map controller reads it when it is
    // created, and the step then runs the frame that builds the board. Each call replaces the
    // scene, so pointers to the objects of the last one are no longer valid.
    void LoadLevel(int index)
    {
        Rt.Prefs().SetInt("LastLevelPlayed", index);
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
    }
};
} // namespace

TEST_F(MainSceneTest, HoldsTheComponentsOfPlayAndBuildsTheBoardBeforeTheFirstSelection)
{
    LoadLevel(0);
    ASSERT_NE(MapController::Instance(), nullptr);
    ASSERT_NE(PlayerController::Instance(), nullptr);
    ASSERT_NE(Gameplay::CameraController::Instance(), nullptr);
    ASSERT_NE(NiceVibrationsManager::Instance(), nullptr);
    ASSERT_NE(AudioController::Instance(), nullptr);
    EXPECT_EQ(Gameplay::CameraController::Instance()->CamRef.Get(), Camera::Main());

    const auto& sources = AudioController::Instance()->Sources;
    // The sound ids index this list directly, so its size is checked before they are used.
    ASSERT_GE(sources.size(), 6u);
    for (int id : {SoundBank::Win, SoundBank::Arrival, SoundBank::Refused, SoundBank::Slide})
    {
        ASSERT_TRUE(sources[static_cast<std::size_t>(id)].IsAlive()) << "sound " << id;
        EXPECT_NE(sources[static_cast<std::size_t>(id)]->Clip(), nullptr) << "sound " << id;
    }
    EXPECT_TRUE(sources[SoundBank::Slide]->Loop()) << "the sliding sound lasts the whole slide";

    // The map controller's first frame ran before the match controller's, which found a ball to select.
    EXPECT_EQ(MapController::GetLastLevelName(), "level01");
    // There has to be a ball, or the comparison below would say nothing about a selection.
    ASSERT_FALSE(PlayerController::Instance()->Players.empty());
    EXPECT_EQ(PlayerController::Instance()->CurrentPlayer(), PlayerController::GetPlayer(0));
}

// The threshold is 4% of the shorter side but at least 20 pixels: 1080 gives 43.2 in either
// orientation, 500 gives exactly 20, and 320 would give 12.8 and is raised to 20.
TEST_F(MainSceneTest, TheSwipeThresholdFollowsTheShorterSideOfTheScreen)
{
    struct Case
    {
        int Width, Height;
        float Threshold;
    };
    const Case cases[] = {
        {1080, 1920, 43.2f}, {1920, 1080, 43.2f}, {2160, 3840, 86.4f}, {500, 900, 20.0f}, {320, 480, 20.0f},
    };
    for (const Case& c : cases)
    {
        // Set before the load, so that the new scene starts with this size.
        Rt.Input().SetScreenSize(c.Width, c.Height);
        LoadLevel(0);
        EXPECT_NEAR(PlayerController::Instance()->SwipeThreshold(), c.Threshold, 1e-3f)
            << c.Width << "x" << c.Height;
    }
}

TEST_F(MainSceneTest, ScreenUpIsForwardAndScreenRightIsRight)
{
    LoadLevel(0);
    const Camera& camera = *Camera::Main();
    const glm::vec3 rig = Gameplay::CameraController::Instance()->GetTransform().Position();
    // The point takes the rig's x so that it lies straight ahead of the camera. Off to the side,
    // perspective would shift a point sideways on the screen as it moves away, and the check on
    // equal x would fail.
    const glm::vec3 centre(rig.x, 0.0f, 0.0f);
    const glm::vec3 here = camera.WorldToScreenPoint(centre);
    const glm::vec3 ahead = camera.WorldToScreenPoint(centre + glm::vec3(0, 0, 1));
    const glm::vec3 right = camera.WorldToScreenPoint(centre + glm::vec3(1, 0, 0));
    // Screen y grows upwards here, so a step towards world +z has to raise it. The margin of 10
    // pixels keeps rounding from passing as a direction.
    EXPECT_GT(ahead.y, here.y + 10.0f);
    EXPECT_NEAR(ahead.x, here.x, 1e-2f);
    EXPECT_GT(right.x, here.x + 10.0f);
    EXPECT_NEAR(right.y, here.y, 1e-2f);
}

TEST_F(MainSceneTest, EveryShippedBoardIsFramedInsideTheView)
{
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1440, 2560}, std::pair{720, 1560}})
    {
        Rt.Input().SetScreenSize(width, height);
        for (int index = 0; index < static_cast<int>(Levels->Levels.size()); ++index)
        {
            LoadLevel(index);
            // Confirms that the wanted level was built, as a corrected index would otherwise frame
            // another board unnoticed.
            ASSERT_EQ(MapController::GetLastLevelName(),
                      Levels->Levels[static_cast<std::size_t>(index)].Name);
            const Camera& camera = *Camera::Main();
            for (const auto& field : *MapController::GetFields())
            {
                // A viewport point is inside the view when x and y lie between 0 and 1. The depth
                // is checked as well, because a point behind the camera can project into that
                // range too.
                const glm::vec3 p = camera.WorldToViewportPoint(field->GetTransform().Position());
                EXPECT_GT(p.z, 0.0f);
                EXPECT_TRUE(p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f)
                    << MapController::GetLastLevelName() << " on " << width << "x" << height << ": cell ("
                    << field->Loc.X << ", " << field->Loc.Y << ") at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST_F(MainSceneTest, OnAPhoneHeldSidewaysTheCellsReachTouchSize)
{
    // 844 x 390: a phone held sideways, one pixel per CSS pixel. The smallest cell is one of the far row.
    Rt.Input().SetScreenSize(844, 390);
    for (int index = 0; index < static_cast<int>(Levels->Levels.size()); ++index)
    {
        LoadLevel(index);
        Rt.Step(1.0 / 60); // the safe area has given the camera its view and the board is framed into it
        const Camera& camera = *Camera::Main();
        // The bounds start the wrong way round, so the first field sets both. Field rows can be
        // negative, which rules out 0 as a start.
        int rowsMin = 1 << 30, rowsMax = -(1 << 30);
        float smallest = 1e9f;
        for (const auto& field : *MapController::GetFields())
        {
            const glm::vec3 at = field->GetTransform().Position();
            // The cell's width on the screen, from its left to its right edge at half a unit
            // either side of the centre. Perspective makes it shrink with distance, hence the
            // minimum over all cells.
            const float width = camera.WorldToScreenPoint(at + glm::vec3(0.5f, 0, 0)).x -
                                camera.WorldToScreenPoint(at - glm::vec3(0.5f, 0, 0)).x;
            smallest = std::min(smallest, width);
            rowsMin = std::min(rowsMin, field->Loc.Y);
            rowsMax = std::max(rowsMax, field->Loc.Y);
            // The far rows' balls still stand inside the view.
            const glm::vec3 top = camera.WorldToViewportPoint(at + glm::vec3(0, Scenes::BallDiameter, 0.5f));
            const glm::vec3 near = camera.WorldToViewportPoint(at - glm::vec3(0, 0, 0.5f));
            EXPECT_LT(top.y, 1.0f) << MapController::GetLastLevelName();
            EXPECT_GT(near.y, 0.0f) << MapController::GetLastLevelName();
        }
        // Seven rows fit 40 pixels each in the height such a screen leaves to the board.
        if (rowsMax - rowsMin + 1 <= 7)
        {
            EXPECT_GE(smallest, 40.0f) << MapController::GetLastLevelName();
        }
    }
}

TEST_F(MainSceneTest, ATouchAnywhereOnADrawnBallFindsThatBallsCell)
{
    // Ball 1 with ball 2 right behind it and ball 4 beside it; ball 3 behind an empty cell, on a board
    // wide enough for rays well off the view's axis.
    std::string fields;
    // Writes all 35 cells of a 7 by 5 board, with a comma before each one except the first.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            fields += (fields.empty() ? "" : ",") + std::string(R"({"X":)") + std::to_string(x) + R"(,"Y":)" +
                      std::to_string(y) + "}";
    // Six balls: ids 1 and 2 appear twice, the second of each in opposite corners of the board.
    // Each id has as many targets as balls, and no ball starts on a target of its own id.
    const std::string level =
        R"({"Fields":[)" + fields +
        R"(],"Players":[{"Id":1,"X":1,"Y":1},{"Id":2,"X":1,"Y":2},{"Id":3,"X":4,"Y":2},)"
        R"({"Id":4,"X":2,"Y":1},{"Id":1,"X":6,"Y":4},{"Id":2,"X":0,"Y":0}],)"
        R"("PlayerTargets":[{"Id":1,"X":0,"Y":4},{"Id":2,"X":6,"Y":0},{"Id":3,"X":3,"Y":4},)"
        R"({"Id":4,"X":5,"Y":0},{"Id":1,"X":0,"Y":3},{"Id":2,"X":6,"Y":1}]})";
    // Replaced before LoadLevel, since the scene takes the list while it is being built.
    Levels = std::make_shared<LevelListSettings>();
    Levels->Levels.push_back({"touch", level});
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{844, 390}})
    {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Rt.Input().SetScreenSize(width, height);
        LoadLevel(0);
        // A second frame is needed: only then is the board framed into the view that the safe area
        // leaves to the camera, and the rays below depend on the final camera.
        Rt.Step(1.0 / 60);
        const Camera& camera = *Camera::Main();
        const glm::vec3 eye = camera.GetTransform().Position();
        // A ball as it is drawn, reduced to a sphere, so that what the eye can see is worked out
        // without the code under test.
        struct Ball
        {
            const Gameplay::Player* Player;
            glm::vec3 Centre;
            float Radius;
        };
        std::vector<Ball> balls;
        for (const auto& player : PlayerController::Instance()->Players)
        {
            // The drawn sphere is the child named Visual. Its scale is taken as the diameter, so
            // half of it is the radius.
            const GameObject* visual = player->Object().FindChild("Visual");
            ASSERT_NE(visual, nullptr);
            balls.push_back({player.Get(), visual->GetTransform().Position(),
                             visual->GetTransform().LocalScale().x * 0.5f});
        }
        ASSERT_EQ(balls.size(), 6u);
        // Whether the sight line to a point meets another ball before it.
        auto hidden = [&](glm::vec3 point, const Ball& own)
        {
            const glm::vec3 dir = glm::normalize(point - eye);
            const float reach = glm::length(point - eye);
            for (const Ball& other : balls)
            {
                if (other.Player == own.Player)
                    continue;
                // Solves for where the sight line enters the sphere. With b and c as below, the
                // distances are -b minus or plus the root of b*b - c, and a negative value under
                // the root means a miss. For a ball of radius 1 centred 10 units straight ahead, b
                // is -10 and c is 99, so the line enters at 10 - 1 = 9. The ball hides the point
                // if that is nearer than the point itself.
                const glm::vec3 oc = eye - other.Centre;
                const float b = glm::dot(oc, dir), c = glm::dot(oc, oc) - other.Radius * other.Radius;
                if (b * b - c > 0.0f && -b - std::sqrt(b * b - c) < reach)
                    return true;
            }
            return false;
        };
        int tried = 0;
        for (const Ball& ball : balls)
        {
            int missed = 0;
            // Points spread over the sphere; those the camera sees, a little inside the drawn outline.
            constexpr int kPoints = 600;
            for (int i = 0; i < kPoints; ++i)
            {
                // Heights in equal steps combined with a fixed turn per point spread the points
                // evenly, as equal bands of height on a sphere have equal area. The half step
                // keeps them off the poles: the first is at 1 - 1/600.
                const float z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kPoints;
                const float around = 2.39996323f * static_cast<float>(i);
                // The height called z goes into the y component, so the spiral's axis stands
                // upright in the world.
                const glm::vec3 n(std::sqrt(1.0f - z * z) * std::cos(around), z,
                                  std::sqrt(1.0f - z * z) * std::sin(around));
                const glm::vec3 point = ball.Centre + n * ball.Radius;
                // The dot product is the cosine between the surface normal and the direction to
                // the eye. Below 0 the point is on the ball's far side; the limit of 0.1 also
                // drops the thin rim, where rounding could put the pixel just outside the ball.
                if (glm::dot(n, glm::normalize(eye - point)) < 0.1f || hidden(point, ball))
                    continue;
                ++tried;
                const glm::vec3 screen = camera.WorldToScreenPoint(point);
                // The point goes to a pixel and back into a ray, the way a real touch arrives, so
                // errors in either conversion would show as misses.
                const Gameplay::Field* field =
                    MapController::FieldUnder(camera.ScreenPointToRay({screen.x, screen.y}), 1000.0f);
                // Compares the ball itself and not its id, since two balls can share an id.
                if (!field || !field->CurrentPlayer.Is(ball.Player))
                    ++missed;
            }
            EXPECT_EQ(missed, 0) << "ball on (" << ball.Player->Loc.X << ", " << ball.Player->Loc.Y << ")";
        }
        // Guards against passing with nothing tested: the visibility filter must leave more than
        // 600 of the 3600 points.
        EXPECT_GT(tried, 6 * 100);
    }
}

TEST_F(MainSceneTest, TheTouchFindsTheCellThatCollidersOnEveryCellWouldGive)
{
    // The map controller tries only the cells near the ray; colliders of the same shapes on every cell, tried
    // all, must give the same cell for every pixel: over the board, off it, and on the cells' corners and
    // edges, where two cells meet the ray at the same distance.
    for (const int level : {0, 9, 39})
        for (const auto& [width, height] :
             {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{390, 844}})
        {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << width << "x" << height);
            Rt.Input().SetScreenSize(width, height);
            LoadLevel(level);
            // The colliders take their size, centre and rotation from the same shapes that the map
            // controller tries, so a difference can only come from the choice of cells or the
            // order of hits.
            for (const auto& field : *MapController::GetFields())
                for (const BoxShape& shape : field->TouchShapes())
                    field->Object()
                        .AddComponent<BoxCollider>(shape.Size, shape.Center)
                        .SetRotation(shape.Rotation);
            const Camera& camera = *Camera::Main();
            std::vector<glm::vec2> pixels;
            // A sample every 8 pixels over the whole screen, 135 by 240 points at 1080x1920,
            // including those that miss the board.
            for (int y = 0; y < height; y += 8)
                for (int x = 0; x < width; x += 8)
                    pixels.emplace_back(x, y);
            // The grid would seldom land exactly on a border, so two opposite corners and two edge
            // midpoints of each cell are added. One cell's right edge is its neighbour's left
            // edge, which tests how ties are settled.
            for (const auto& field : *MapController::GetFields())
                for (const glm::vec3 corner : {glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, 0.5f),
                                               glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.5f, 0.0f, 0.0f)})
                {
                    const glm::vec3 screen =
                        camera.WorldToScreenPoint(field->GetTransform().Position() + corner);
                    pixels.emplace_back(screen.x, screen.y);
                }
            int onBoard = 0, differ = 0;
            for (const glm::vec2 pixel : pixels)
            {
                const Ray ray = camera.ScreenPointToRay(pixel);
                const auto hit = PhysicsWorld::Of(Rt).Raycast(ray, 1000.0f);
                // Null when the ray hits nothing, in which case FieldUnder has to return null as
                // well.
                const Gameplay::Field* expected =
                    hit ? hit->Collider->Object().GetComponent<Gameplay::Field>() : nullptr;
                onBoard += expected ? 1 : 0;
                // The increment runs only on a mismatch, so differ counts them all while just the
                // first five are reported.
                if (MapController::FieldUnder(ray, 1000.0f) != expected && ++differ <= 5)
                    ADD_FAILURE() << "pixel (" << pixel.x << ", " << pixel.y << ")";
            }
            EXPECT_EQ(differ, 0);
            // Two nulls agree as well, so enough rays must really hit the board.
            EXPECT_GT(onBoard, 100);
        }
}

TEST_F(MainSceneTest, TheBallsGlideWithoutAJumpAndComeToRestOnTheirCell)
{
    LoadLevel(0);
    Gameplay::Player& ball = *PlayerController::GetPlayer(0);
    ASSERT_TRUE(ball.Loc.Compare(Ostrin::Location(0, -2)));
    // Starts with the resting position, so the first step of the slide is measured too.
    std::vector<glm::vec3> path{ball.GetTransform().Position()};
    ball.PositionUpdated.Add([&] { path.push_back(ball.GetTransform().Position()); });
    // Short frames, so that a gap where the eased half-cells meet the straight middle would stand out.
    const double dt = 1.0 / 1200;
    Rt.Input().SetKey(Key::W, true);
    // The key is down for a single short frame and then released: one press has to carry the ball
    // the whole way.
    Rt.Step(dt);
    Rt.Input().SetKey(Key::W, false);
    // 480 frames of 1/1200 s are 0.4 s. The slide from row -2 to row 1 is three cells, about 0.3 s
    // at full pace, which leaves time for the eased ends.
    for (int frame = 0; frame < 480; ++frame)
        Rt.Step(dt);
    // About 360 frames fall within the slide, so this count shows that the position was updated
    // frame by frame and not in a few large moves.
    ASSERT_GT(path.size(), 300u);
    // A cell takes 0.1 s in the middle of the slide; the eased parts may run a little faster on the way.
    const float cruise = static_cast<float>(dt / 0.1);
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_LE(glm::distance(path[i], path[i - 1]), 2.0f * cruise) << "step " << i;
    // Exact equality is intended: the ball must end on the centre of its cell, not wherever the
    // last frame's easing left it. The location's Y is world z, so (0, 1) lies at z = 1.
    EXPECT_EQ(path.back(), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(ball.Loc.Compare(Ostrin::Location(0, 1)));
}

TEST(MainSceneTemplatesTest, TheFieldTheTileAndTheBallCarryWhatPlayNeeds)
{
    // The templates are instantiated into an empty scene, so whatever is found on them comes from
    // the template and not from the main scene.
    Runtime rt;
    rt.Scenes().SetBuildList({{"Empty", nullptr}});
    rt.Scenes().LoadSceneNow(0);

    GameObject& cell = rt.Instantiate(Scenes::FieldTemplate());
    ASSERT_NE(cell.GetComponent<Gameplay::Field>(), nullptr);
    EXPECT_FALSE(cell.GetComponent<Gameplay::Field>()->TouchShapes().empty())
        << "the pointer ray finds the cell";
    EXPECT_EQ(cell.GetComponent<BoxCollider>(), nullptr) << "the map controller tries the shapes itself";
    EXPECT_EQ(cell.FindChild("TargetMarker"), nullptr) << "made when the cell gets a target";
    const auto targetSets = Scenes::ColourSets();
    // Giving the cell a target is what creates the marker, so the checks on it must come after
    // this call.
    cell.GetComponent<Gameplay::Field>()->Init(
        std::make_shared<Gameplay::PlayerTarget>(Ostrin::Location(0, 0), 1, targetSets[1]));
    GameObject* marker = cell.FindChild("TargetMarker");
    ASSERT_NE(marker, nullptr);
    const MeshRenderer* ring = marker->GetComponent<MeshRenderer>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(marker->ActiveInHierarchy());
    // A target shows the floor material of its colour set, while the ball further down shows the
    // player material.
    EXPECT_EQ(ring->SharedMaterial(), targetSets[1]->FloorMat);

    GameObject& tile = rt.Instantiate(Scenes::BackgroundTileTemplate());
    EXPECT_FALSE(tile.GetComponentsInChildren<MeshRenderer>(true).empty());
    EXPECT_EQ(tile.GetComponentInChildren<BoxCollider>(true), nullptr);

    GameObject& ballObject = rt.Instantiate(Scenes::BallTemplate());
    auto* ball = ballObject.GetComponent<Gameplay::Player>();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->BallAnimator(), nullptr);
    EXPECT_EQ(ballObject.GetComponentInChildren<BoxCollider>(true), nullptr) << "only cells focus a ball";
    EXPECT_FLOAT_EQ(ball->OneFieldMoveDuration, 0.1f);
    const auto sets = Scenes::ColourSets();
    // Index 2 is used so that a ball left with the look of the first set would fail the check on
    // its renderers.
    ball->Init(2, sets[2]);
    for (const MeshRenderer* r : ballObject.GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(r->SharedMaterial(), sets[2]->PlayerMat);
}

TEST(MainSceneTemplatesTest, TheColourSetsAreDistinctAndCoverTheShippedLevels)
{
    const auto sets = Scenes::ColourSets();
    ASSERT_GE(sets.size(), 5u);
    for (std::size_t i = 0; i < sets.size(); ++i)
    {
        ASSERT_NE(sets[i]->PlayerMat, nullptr);
        ASSERT_NE(sets[i]->FloorMat, nullptr);
        // Looks only at the sets before i, so each pair is compared once and no set with itself.
        for (std::size_t j = 0; j < i; ++j)
        {
            EXPECT_NE(sets[i]->PlayerMat->Color, sets[j]->PlayerMat->Color) << i << " and " << j;
            EXPECT_NE(sets[i]->UIColor, sets[j]->UIColor) << i << " and " << j;
        }
    }
    std::int32_t highest = 0;
    for (const auto& resource : ShippedLevelResources())
    {
        const auto level = Creator::LevelSerializer::ParseLevel(resource.Text, resource.Name);
        for (const auto& p : level.Players)
            highest = std::max(highest, p.Id);
        // Targets count as well as balls, because a cell's marker takes its material from a colour
        // set too.
        for (const auto& t : level.PlayerTargets)
            highest = std::max(highest, t.Id);
    }
    EXPECT_LE(highest, static_cast<std::int32_t>(sets.size())) << "file ids start at 1";
}
