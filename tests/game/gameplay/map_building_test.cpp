// Building a board from a level: mirroring on later passes through the list, the floor cells and their
// lookup, target cells the file leaves out, the hand-off to the match controller, and the background
// square with its shadows.
#include "board_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/extensions.h"

#include <gtest/gtest.h>
#include <map>

using namespace BoardTest;

namespace
{
struct MapBuildingTest : BoardFixture
{
    // ScopedLog refers to LogLines, so LogLines must be declared first: it is then made before the
    // scope and destroyed after it.
    Engine::MemorySink LogLines;
    Engine::Log::ScopedSink ScopedLog{LogLines};

    // Starts a board at a chosen progress through a list of identical levels. Whichever entry is
    // picked the layout is the same, so only the mirroring can differ. The stored values are wiped
    // first, or progress from an earlier case would leak into this one.
    void PlayRepeated(const std::string& level, int count, std::int32_t increment)
    {
        Prefs->DeleteAll();
        Prefs->SetInt("LevelsIncrement", increment);
        Play(std::vector<std::string>(static_cast<std::size_t>(count), level));
    }
    // Cells in the order the controller holds them, which the callers compare too. It needs a live
    // controller, since GetFields gives null without one.
    static std::vector<Location> FieldCells()
    {
        std::vector<Location> cells;
        for (const auto& f : *MapController::GetFields())
            cells.push_back(f->Loc.Clone());
        return cells;
    }
    // The background tiles by cell: every child of the map's object without a Field.
    static std::map<std::pair<int, int>, Engine::GameObject*> Tiles()
    {
        // Keyed by cell, so two tiles on one cell would count once and the size checks would come
        // out short.
        std::map<std::pair<int, int>, Engine::GameObject*> tiles;
        for (Engine::Transform* child : MapController::Instance()->GetTransform().Children())
            if (!child->Object().GetComponent<Field>())
            {
                const Location at = Ostrin::Extensions::ToLocation(child->Position());
                tiles[{at.X, at.Y}] = &child->Object();
            }
        return tiles;
    }
    // A tile casts if any renderer in it does. On the way it checks that casting and receiving
    // agree on each renderer, so the callers need to ask about casting only.
    static bool Shadowed(Engine::GameObject& tile)
    {
        const auto renderers = tile.GetComponentsInChildren<Engine::MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty());
        bool any = false;
        for (const auto* r : renderers)
        {
            EXPECT_EQ(r->CastShadows, r->ReceiveShadows);
            any = any || r->CastShadows;
        }
        return any;
    }
};

// Order counts: the same cells in another order are not the same.
bool Same(const std::vector<Location>& a, const std::vector<Location>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].Compare(b[i]))
            return false;
    return true;
}
} // namespace

TEST_F(MapBuildingTest, EachPassOverTheEndOfTheListMirrorsTheBoardItsOwnWay)
{
    // The first flag reverses the columns (x), the second the rows (y). The pattern repeats every
    // four passes, so 7 acts like 3, and a negative count mirrors nothing.
    const std::pair<bool, bool> none{false, false}, rows{false, true}, columns{true, false}, both{true, true};
    const std::pair<int, std::pair<bool, bool>> flags[] = {{-1, none}, {0, none}, {1, rows},  {2, columns},
                                                           {3, both},  {4, none}, {5, rows},  {6, columns},
                                                           {7, both},  {8, none}, {100, none}};
    for (const auto& [passes, expected] : flags)
        EXPECT_EQ(MapController::MirrorFlags(passes), expected) << "passes " << passes;

    // The largest field X is 3 and the largest Y 5; the ball stands at (0, 5).
    const std::string level = "{\"Fields\":[{\"X\":0,\"Y\":5},{\"X\":2,\"Y\":3},{\"X\":3,\"Y\":0}],"
                              "\"Players\":[{\"Id\":1,\"X\":0,\"Y\":5}],\"PlayerTargets\":[]}";
    struct Case
    {
        int Levels;
        std::int32_t Increment;
        Location Field, Ball; // where (2, 3) and the ball end up
    };
    // Mirroring turns x into 3 - x and y into 5 - y, so (2, 3) goes to (2, 2) by rows, (1, 3) by
    // columns and (1, 2) by both. The rows fit a pass count of LevelsIncrement divided by the
    // number of levels less six: with 20 levels 13 / 14 is 0, 14 / 14 is 1 and 42 / 14 is 3, and
    // with 7 levels 2 / 1 is 2. Where that divisor is zero or negative, as with 6 and 5 levels,
    // the board stays as it is.
    const Case cases[] = {
        {20, 0, {2, 3}, {0, 5}},  {20, 13, {2, 3}, {0, 5}},  {20, 14, {2, 2}, {0, 0}},
        {20, 28, {1, 3}, {3, 5}}, {20, 42, {1, 2}, {3, 0}},  {20, 56, {2, 3}, {0, 5}},
        {20, 70, {2, 2}, {0, 0}}, {20, 112, {2, 3}, {0, 5}}, {20, -14, {2, 3}, {0, 5}},
        {6, 14, {2, 3}, {0, 5}},  {7, 2, {1, 3}, {3, 5}},    {5, 3, {2, 3}, {0, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Levels) + " levels, LevelsIncrement " + std::to_string(c.Increment));
        PlayRepeated(level, c.Levels, c.Increment);
        ASSERT_NE(FieldAt(c.Field.X, c.Field.Y), nullptr);
        EXPECT_TRUE(Ball(0).Loc.Compare(c.Ball));
        EXPECT_EQ(MapController::GetFields()->size(), 3u);
        for (const auto& f : *MapController::GetFields())
        {
            // A mirrored cell must have moved its object as well as its Loc, or the picture and
            // the rules would disagree.
            EXPECT_EQ(f->GetTransform().Position(), Ostrin::Extensions::ToPosition(f->Loc));
            EXPECT_EQ(f->GetTransform().Parent(), &MapController::Instance()->GetTransform());
        }
    }
}

TEST_F(MapBuildingTest, MirroringUsesTheLargestFieldCoordinateEvenWhenNegative)
{
    // Every field has X of -2 or less, so the largest X stays at its start value of -1.
    const std::string level =
        "{\"Fields\":[{\"X\":-3,\"Y\":0},{\"X\":-2,\"Y\":0}],"
        "\"Players\":[{\"Id\":1,\"X\":-3,\"Y\":0}],\"PlayerTargets\":[{\"Id\":1,\"X\":-2,\"Y\":0}]}";
    // 28 over 20 levels is the second pass, which reverses the columns only. With -1 as the
    // largest X, x becomes -1 - x: -3 goes to 2 and -2 to 1.
    PlayRepeated(level, 20, 28);
    EXPECT_TRUE(Same(FieldCells(), {{2, 0}, {1, 0}}));
    EXPECT_TRUE(Ball(0).Loc.Compare(Location(2, 0)));
    // Balls and targets must be mirrored with the same maximum as the cells, or they would land
    // off the floor.
    EXPECT_TRUE(Match().Targets.at(0)->Location.Compare(Location(1, 0)));
}

TEST_F(MapBuildingTest, MirroringALevelAtTheCoordinateBoundsStaysWithin32Bits)
{
    // The reader takes coordinates up to a million either way, so a mirrored cell is at most two million.
    const std::string level = "{\"Fields\":[{\"X\":-1000000,\"Y\":-1000000},{\"X\":1000000,\"Y\":1000000}],"
                              "\"Players\":[{\"Id\":1,\"X\":-1000000,\"Y\":-1000000}],"
                              "\"PlayerTargets\":[{\"Id\":1,\"X\":1000000,\"Y\":1000000}]}";
    PlayRepeated(level, 20, 42); // the third pass: columns and rows reversed
    // Each coordinate c becomes 1000000 - c, so -1000000 goes to 2000000, which is below the
    // 32-bit limit of 2147483647, and 1000000 goes to 0.
    EXPECT_TRUE(Same(FieldCells(), {{2000000, 2000000}, {0, 0}}));
    EXPECT_TRUE(Ball(0).Loc.Compare(Location(2000000, 2000000)));
    EXPECT_TRUE(Match().Targets.at(0)->Location.Compare(Location(0, 0)));
}

TEST_F(MapBuildingTest, TargetsOffTheFloorGetACellAfterTheFilesCells)
{
    const std::string level = "{\"Fields\":[{\"X\":0,\"Y\":0},{\"X\":1,\"Y\":0}],"
                              "\"Players\":[{\"Id\":2,\"X\":0,\"Y\":0}],"
                              "\"PlayerTargets\":[{\"Id\":3,\"X\":5,\"Y\":5},{\"Id\":2,\"X\":1,\"Y\":0}]}";
    Play({level});
    // The target at (5, 5) comes first among the targets, yet its cell is last: the file's own
    // cells are made before any is added. The target at (1, 0) already has a floor cell and adds
    // none.
    EXPECT_TRUE(Same(FieldCells(), {{0, 0}, {1, 0}, {5, 5}}));
    Field* added = FieldAt(5, 5);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Loc.Compare(Location(5, 5))) << "placed by the builder";
    ASSERT_NE(added->PlayerTarget, nullptr);
    // Ids arrive one lower than in the file.
    EXPECT_EQ(added->PlayerTarget->Id, 2);
    EXPECT_EQ(FieldAt(1, 0)->PlayerTarget->Id, 1);
    EXPECT_EQ(Ball(0).TargetId, 1);
    EXPECT_EQ(MapController::GetLastLevelName(), "test1");
}

TEST_F(MapBuildingTest, ABallOffTheFloorGetsACellToStandOn)
{
    Play({"{\"Fields\":[{\"X\":0,\"Y\":0}],\"Players\":[{\"Id\":1,\"X\":3,\"Y\":0}],\"PlayerTargets\":[]}"});
    ASSERT_NE(FieldAt(3, 0), nullptr);
    // The added cell also knows the ball on it, just as a cell from the file would.
    EXPECT_EQ(FieldAt(3, 0)->CurrentPlayer.Get(), &Ball(0));
    EXPECT_TRUE(Same(FieldCells(), {{0, 0}, {3, 0}}));
}

TEST_F(MapBuildingTest, ADuplicatedCellMakesTwoObjectsAndTheLaterIsFound)
{
    Play({"{\"Fields\":[{\"X\":0,\"Y\":0},{\"X\":1,\"Y\":0},{\"X\":0,\"Y\":0}],\"Players\":[],"
          "\"PlayerTargets\":[]}"});
    const auto& fields = *MapController::GetFields();
    // Both objects stay in the list, so a walk over GetFields meets (0, 0) twice, while a lookup
    // by cell gives only the third entry.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_NE(fields[0].Get(), fields[2].Get());
    EXPECT_EQ(FieldAt(0, 0), fields[2].Get());
}

TEST_F(MapBuildingTest, CellsAndTilesWakeInPlaceOnceTheWholeBoardIsMade)
{
    // A probe on every cell and tile notes where its object stands and how many cells there are when it
    // wakes.
    struct WakeProbe final : Engine::Component
    {
        // The probe needs Awake alone, so it signs up for no per-frame calls.
        WakeProbe() { UseFrameHooks(NoFrameHooks); }
        void Awake() override
        {
            At = GetTransform().Position();
            Cells = MapController::GetFields()->size();
        }
        glm::vec3 At{-1.0f};
        // A probe that never woke keeps 0 here and fails the check for six cells.
        std::size_t Cells = 0;
    };
    // Wraps a template: same name, the original build first, then the probe on the finished root.
    // The build function is copied into the lambda, since the argument is gone by the time the
    // wrapper runs.
    const auto probed = [](Engine::Template made)
    {
        return Engine::Template{made.Name, [build = made.Build](Engine::GameObject& root)
                                {
                                    build(root);
                                    root.AddComponent<WakeProbe>();
                                }};
    };
    // Set before Play, so the wrapped templates are in place when the board is made. Setting them
    // later would leave cells and tiles without a probe.
    AfterBuild = [&](Engine::Scene& scene)
    {
        scene.FindObjectOfType<MapController>()->SetTemplates(
            probed(Ostrin::Glidepot::Scenes::FieldTemplate()),
            probed(Ostrin::Glidepot::Scenes::BackgroundTileTemplate()));
    };
    Play({LevelText({"1..", ".A."})});
    std::size_t probes = 0;
    for (Engine::Transform* child : MapController::Instance()->GetTransform().Children())
    {
        const WakeProbe* probe = child->Object().GetComponent<WakeProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->At, child->Position());
        // Even the first object to wake must see all six cells. Fewer would mean that objects wake
        // while the board is still being made.
        EXPECT_EQ(probe->Cells, 6u);
        ++probes;
    }
    // The six cells lie inside the square and replace six tiles, so the total stays 400.
    EXPECT_EQ(probes, 20u * 20u) << "six cells and the tiles around them";
}

TEST_F(MapBuildingTest, TheBackgroundFillsTheSquareAroundTheBoardAndOnlyItsMiddleCastsShadows)
{
    // One floor cell far outside the square, which does not grow to cover it.
    Play({"{\"Fields\":[{\"X\":0,\"Y\":0},{\"X\":30,\"Y\":0}],\"Players\":[],\"PlayerTargets\":[]}"});
    const auto tiles = Tiles();
    // Only (0, 0) takes the place of a tile; the cell at x = 30 is outside the square, which
    // leaves 399.
    EXPECT_EQ(tiles.size(), 20u * 20u - 1u);
    EXPECT_EQ(tiles.count({0, 0}), 0u) << "no tile on a floor cell";
    EXPECT_NE(FieldAt(30, 0), nullptr);
    for (const auto& [cell, tile] : tiles)
    {
        // A side of 20 runs from -10 to 9, so the square reaches one cell further on the negative
        // side.
        EXPECT_GE(cell.first, -10);
        EXPECT_LE(cell.first, 9);
        EXPECT_GE(cell.second, -10);
        EXPECT_LE(cell.second, 9);
    }
    // Cells on both sides of the shadow's edge: up to 4 in x and 6 in y, edge included, a tile
    // casts. One step beyond in either direction, as at (5, 0) or (4, 7), it does not.
    const std::pair<std::pair<int, int>, bool> shadows[] = {
        {{4, 6}, true},   {{-4, -6}, true}, {{1, 0}, true},  {{5, 0}, false},     {{0, -7}, false},
        {{-5, 6}, false}, {{4, 7}, false},  {{9, 9}, false}, {{-10, -10}, false},
    };
    for (const auto& [cell, casts] : shadows)
        EXPECT_EQ(Shadowed(*tiles.at(cell)), casts) << cell.first << ", " << cell.second;
}

TEST_F(MapBuildingTest, TheBackgroundSettingsShapeTheSquare)
{
    struct Case
    {
        int Width, Height, RadiusX, RadiusY;
        std::size_t Tiles;
        int MinX, MaxX, MinY, MaxY;
    };
    // A size of 3 starts at -1 and gives 9 places, one of them the floor cell, so 8 tiles. 4 by 2
    // gives 8 places and 7 tiles. With both radii 0 only the floor cell is in the middle, so no
    // tile casts; with radii 1 and 0 just (-1, 0) and (1, 0) do.
    const Case cases[] = {
        {3, 3, 0, 0, 8, -1, 1, -1, 1}, // odd sizes halve toward zero
        {4, 2, 1, 0, 7, -2, 1, -1, 0}, // the floor cell at (0, 0) is left out
        {0, 5, 1, 1, 0, 0, 0, 0, 0},   // nothing without a width
        {5, -1, 1, 1, 0, 0, 0, 0, 0},  // nor with a negative height
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        // Replaced for each case before Play, because the sizes must be known when the background
        // is made.
        AfterBuild = [&](Engine::Scene& scene) {
            scene.FindObjectOfType<MapController>()->SetBackgroundSize(c.Width, c.Height, c.RadiusX,
                                                                       c.RadiusY);
        };
        Play({LevelText({"1"})});
        const auto tiles = Tiles();
        EXPECT_EQ(tiles.size(), c.Tiles);
        // Does not run for the cases without tiles, so their bounds of 0 are never compared.
        for (const auto& [cell, tile] : tiles)
        {
            EXPECT_GE(cell.first, c.MinX);
            EXPECT_LE(cell.first, c.MaxX);
            EXPECT_GE(cell.second, c.MinY);
            EXPECT_LE(cell.second, c.MaxY);
            const bool inside = std::abs(cell.first) <= c.RadiusX && std::abs(cell.second) <= c.RadiusY;
            EXPECT_EQ(Shadowed(*tile), inside) << cell.first << ", " << cell.second;
        }
    }
}

TEST_F(MapBuildingTest, CellKeysAndLookupsWithoutAController)
{
    // The key is x + 1000 * y: (3, 2) gives 3 + 2000, and (-1, 1) gives -1 + 1000, the same 999 as
    // (999, 0).
    EXPECT_EQ(MapController::GetHashCoord(3, 2), 2003);
    EXPECT_EQ(MapController::GetHashCoord(-1, 1), 999);
    EXPECT_EQ(MapController::GetHashCoord(999, 0), 999);
    EXPECT_EQ(MapController::GetHashCoord(0, -1), -1000);

    Play({LevelText({"1."})});
    ASSERT_NE(FieldAt(1, 0), nullptr);
    EXPECT_EQ(FieldAt(2, 0), nullptr);
    // The second scene has no map controller. The lookups must then answer null instead of
    // reaching for the cells of the scene just left.
    Rt.Scenes().LoadSceneNow(1);
    EXPECT_EQ(MapController::Instance(), nullptr);
    EXPECT_EQ(FieldAt(1, 0), nullptr);
    EXPECT_EQ(MapController::GetFields(), nullptr);
}

TEST_F(MapBuildingTest, ALevelThatDoesNotParseBuildsNothingAndSaysWhy)
{
    // The text breaks off inside the ball's entry. The field before it is complete but still is
    // not built: a level is taken whole or not at all.
    Play({"{\"Fields\":[{\"X\":0,\"Y\":0}],\"Players\":[{\"Id\":1,\"X\":0"});
    // Empty, not null: the controller is there and merely has no cells, unlike in a scene without
    // a controller.
    EXPECT_TRUE(MapController::GetFields()->empty());
    EXPECT_TRUE(Match().Players.empty());
    EXPECT_EQ(Match().CurrentPlayer(), nullptr);
    EXPECT_TRUE(LogLines.Contains(Engine::LogLevel::Error, "test1")) << "the error names the level";
    // With no current ball a key press must pass without a move and without a crash.
    Key(Engine::Key::D);
    EXPECT_TRUE(Of("move").empty());
}
