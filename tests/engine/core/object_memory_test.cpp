// Where scene objects live: the block pool they are made in, the life tokens their handles share, and
// the scratch vectors the runtime lends itself.
#include "engine/core/block_pool.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_vectors.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace
{
struct Plain : Component
{
};
} // namespace

TEST(BlockPoolTest, BlocksOfEverySizeAreAlignedSeparateAndReused)
{
    struct Held
    {
        unsigned char* Block;
        std::size_t Size;
    };
    std::vector<Held> held;
    for (std::size_t size = 1; size <= BlockPool::MaxBlock + 64; size += 7)
        for (int copy = 0; copy < 3; ++copy)
        {
            auto* block = static_cast<unsigned char*>(BlockPool::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::Granule, 0u) << size;
            std::memset(block, static_cast<int>(held.size() % 251), size);
            held.push_back({block, size});
        }
    // Every block still holds its own pattern: none was handed out twice or overlaps another.
    for (std::size_t i = 0; i < held.size(); ++i)
        for (std::size_t b = 0; b < held[i].Size; ++b)
            ASSERT_EQ(held[i].Block[b], i % 251) << "block " << i << " of " << held[i].Size << " bytes";

    void* first = held.front().Block;
    const std::size_t firstSize = held.front().Size;
    for (const Held& h : held)
        BlockPool::Free(h.Block, h.Size);
    if (!BlockPool::ReusesBlocks)
        return;
    // A freed block is the next one of its size (the pool gives memory back only to itself).
    std::vector<void*> again;
    bool reused = false;
    for (std::size_t i = 0; i < held.size() && !reused; ++i)
    {
        again.push_back(BlockPool::Allocate(firstSize));
        reused = again.back() == first;
    }
    EXPECT_TRUE(reused);
    for (void* block : again)
        BlockPool::Free(block, firstSize);
}

TEST(LifeTokenTest, AHandleOutlivesItsObjectEvenWhenTheMemoryIsReused)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", [](Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);

    GameObject& first = rt.CreateObject("first");
    Handle<Plain> old = &first.AddComponent<Plain>();
    Handle<Plain> copy = old;
    rt.Destroy(first);
    EXPECT_FALSE(old.IsAlive()) << "dead as soon as it is destroyed";
    rt.Step(0.0); // frees the object

    // New objects of the same sizes take the freed blocks; the old handles must not see them.
    std::vector<Handle<Plain>> fresh;
    for (int i = 0; i < 8; ++i)
        fresh.emplace_back(&rt.CreateObject("next").AddComponent<Plain>());
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(copy.IsAlive());
    for (const Handle<Plain>& h : fresh)
        EXPECT_TRUE(h.IsAlive());
}

TEST(LifeTokenTest, AHandleTakenBetweenDestroyAndTheEndOfTheFrameIsDeadAtOnce)
{
    Runtime rt;
    rt.Scenes().SetBuildList({{"Main", [](Scene&) {}}});
    rt.Scenes().LoadSceneNow(0);
    GameObject& object = rt.CreateObject("doomed");
    Plain& component = object.AddComponent<Plain>();
    rt.Destroy(object);
    // No handle existed before the destroy, so its token is made now, already dead.
    const Handle<Plain> late = &component;
    EXPECT_FALSE(late.IsAlive());
    EXPECT_TRUE(late.Is(&component));
    rt.Step(0.0);
    EXPECT_EQ(late.Get(), nullptr);
}

TEST(ScratchVectorsTest, NestedLeasesAreSeparateAndGiveTheirCapacityBack)
{
    ScratchVectors<int> scratch;
    const int* outerData = nullptr;
    {
        auto outer = scratch.Borrow();
        outer->assign(100, 1);
        outerData = outer->data();
        {
            auto inner = scratch.Borrow();
            EXPECT_TRUE(inner->empty());
            inner->assign(10, 2);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(outer->size(), 100u);
        EXPECT_EQ(outer->back(), 1);
    }
    // The last one given back is lent first, empty, with the room it had.
    auto again = scratch.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), outerData);
}
