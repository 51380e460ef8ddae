// The search's containers: the position set across its table's doublings (done a few slots per insert,
// with look-ups under way), and the array whose blocks never move.
#include "solver/large_block.h"
#include "solver/state_set.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace
{
using Ostrin::Glidepot::Solver::LargeVector;
using Ostrin::Glidepot::Solver::StateSet;

// The i-th key: 40 bits that differ for every i, spread over the table (in the high half of a wide key,
// whose low half is not enough to tell keys apart).
template <class Key>
Key NthKey(std::uint64_t i)
{
    const std::uint64_t spread = (i * 0x9E3779B97F4A7C15ULL) & ((std::uint64_t(1) << 40) - 1);
    if constexpr (sizeof(Key) > 8)
        return static_cast<Key>(spread) << 64 | Key(i % 7);
    else
        return spread;
}
// A key no NthKey is.
template <class Key>
Key Stranger(const Key& key)
{
    return key + (Key(1) << (sizeof(Key) > 8 ? 100 : 41));
}

// Inserts `count` keys (each twice, the second time as a repeat) and checks, as the set grows, that every
// key keeps the number it got, that Find agrees with Insert, and that keys never inserted are not found.
template <class Key>
void CheckNumbering(StateSet<Key>& set, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
    {
        bool added = false;
        const Key key = NthKey<Key>(i);
        ASSERT_EQ(set.Insert(key, added), i);
        ASSERT_TRUE(added);
        // An older key, found again while the table may be moving.
        const std::uint64_t older = (i * 7919) % (i + 1);
        ASSERT_EQ(set.Insert(NthKey<Key>(older), added), older);
        ASSERT_FALSE(added);
        ASSERT_EQ(set.Find(key), i);
    }
    ASSERT_EQ(set.Size(), count);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const Key key = NthKey<Key>(i);
        ASSERT_EQ(set.Find(key), i);
        ASSERT_EQ(set.KeyOf(static_cast<std::uint32_t>(i)), key);
        ASSERT_EQ(set.Find(Stranger(key)), StateSet<Key>::None);
    }
}

TEST(SolverStateSet, KeepsEveryNumberWhileItsTableDoublesInSteps)
{
    // 300 k keys take the table through its doublings up to 2^20 slots (the larger ones come from blocks
    // that start zeroed); the wide keys do not fit in a slot, so the key array answers a tag's match.
    StateSet<std::uint64_t> exact(42, 1 << 20);
    CheckNumbering(exact, 300'000);
    StateSet<unsigned __int128> wide;
    CheckNumbering(wide, 300'000);
}

TEST(SolverLargeVector, HoldsItsElementsAcrossBlocksWithoutMovingThem)
{
    LargeVector<std::uint64_t> values;
    const std::size_t count = 2 * LargeVector<std::uint64_t>::PerBlock + 1000;
    values.push_back(0);
    const std::uint64_t* first = &values[0];
    for (std::uint64_t i = 1; i < count; ++i)
    {
        values.push_back(i * 3);
        if (i == LargeVector<std::uint64_t>::PerBlock / 2)
            values.ReserveAhead();
    }
    ASSERT_EQ(values.size(), count);
    EXPECT_NE(first, &values[0]) << "the first block grows like a vector until it is whole";
    const std::uint64_t* whole = &values[0];
    values.ReserveAhead();
    values.push_back(1);
    EXPECT_EQ(whole, &values[0]) << "whole blocks stay where they are";
    for (std::uint64_t i = 0; i < count; ++i)
        ASSERT_EQ(values[i], i * 3);

    // AnyOf over a range across a block's end, stopping where asked.
    const std::size_t edge = LargeVector<std::uint64_t>::PerBlock;
    std::size_t seen = 0;
    EXPECT_FALSE(values.View().AnyOf(edge - 5, edge + 5,
                                     [&](std::uint64_t v)
                                     {
                                         EXPECT_EQ(v, (edge - 5 + seen++) * 3);
                                         return false;
                                     }));
    EXPECT_EQ(seen, 10u);
    EXPECT_TRUE(
        values.View().AnyOf(edge - 5, edge + 5, [&](std::uint64_t v) { return v == (edge + 2) * 3; }));

    LargeVector<std::uint64_t> moved(std::move(values));
    EXPECT_EQ(moved.size(), count + 1);
    EXPECT_EQ(moved[count - 1], (count - 1) * 3);
    moved.Clear();
    EXPECT_EQ(moved.size(), 0u);
    moved.push_back(7);
    EXPECT_EQ(moved[0], 7u);
}

} // namespace
