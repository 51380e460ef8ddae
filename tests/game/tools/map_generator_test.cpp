// MapGenerator: copies of its template on the editor's centred grid, the halves truncated toward zero.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/tools/map_generator.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

using namespace Engine;

TEST(MapGeneratorTest, LaysOutTheCentredGridAtTheTopOfTheScene)
{
    struct Case
    {
        int SizeX, SizeY;
        int MinX, MaxX, MinY, MaxY;
    };
    // The lowest cell is minus half the size, truncated, and the highest is that plus the size
    // less one: 5 gives -2 to 2, 4 gives -2 to 1.
    for (const Case c : {Case{5, 4, -2, 2, -2, 1}, Case{1, 1, 0, 0, 0, 0}, Case{20, 3, -10, 9, -1, 1}})
    {
        SCOPED_TRACE(std::to_string(c.SizeX) + "x" + std::to_string(c.SizeY));
        Runtime rt;
        rt.Scenes().SetBuildList({{"grid", [](Scene&) {}}});
        rt.Scenes().LoadSceneNow(0);
        GameObject& holder = rt.CreateObject("Generator");
        holder.GetTransform().SetPosition({100.0f, 5.0f, 100.0f}); // does not shift the copies
        auto& generator = holder.AddComponent<MapGenerator>();
        // Set after adding the component but before the first step, after which the copies are
        // looked for.
        generator.Template = {"Tile", [](GameObject&) {}};
        generator.SizeX = c.SizeX;
        generator.SizeY = c.SizeY;
        rt.Step(1.0 / 60);

        std::set<std::pair<int, int>> cells;
        for (const auto& o : rt.Scenes().ActiveScene()->Objects())
            if (o->IsAlive() && o->Name() == "Tile")
            {
                EXPECT_EQ(o->GetTransform().Parent(), nullptr);
                const glm::vec3 p = o->GetTransform().Position();
                EXPECT_EQ(p.y, 0.0f);
                // Two copies on one cell would count once, leaving the set short of the expected
                // size.
                cells.emplace(static_cast<int>(p.x), static_cast<int>(p.z));
            }
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(c.SizeX * c.SizeY));
        // Pairs sort by x and then z, so the first and last entries are opposite corners: (-2, -2)
        // and (2, 1) for 5x4.
        EXPECT_EQ(cells.begin()->first, c.MinX);
        EXPECT_EQ(cells.begin()->second, c.MinY);
        EXPECT_EQ(cells.rbegin()->first, c.MaxX);
        EXPECT_EQ(cells.rbegin()->second, c.MaxY);
    }
}
