// Sorting in steps: whatever the number of runs and merge passes (even, odd, a short last run), and
// however often a step is cut, the vector ends sorted with the same items std::sort gives.
#include "solver/sort_in_steps.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
using Ostrin::Glidepot::Solver::SliceClock;
using Ostrin::Glidepot::Solver::SortInSteps;

TEST(SortInSteps, EndsAsStdSortWhereverItIsCut)
{
    constexpr std::size_t Run = SortInSteps<unsigned __int128>::RunLength;
    std::mt19937_64 random(7);
    const std::atomic<bool> never{false};
    for (const std::size_t n : {std::size_t(0), std::size_t(1), Run, Run + 1, 2 * Run, 3 * Run + 5, 4 * Run})
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(testing::Message() << n << (cut ? " cut" : " whole"));
            std::vector<unsigned __int128> items(n);
            for (auto& item : items)
                item = (static_cast<unsigned __int128>(random() % 1000) << 64) | random(); // duplicates too
            auto expected = items;
            std::sort(expected.begin(), expected.end());
            SortInSteps<unsigned __int128> sort;
            sort.Start(items);
            SliceClock clock;
            int steps = 1;
            for (;; ++steps)
            {
                clock.Start(cut ? std::chrono::steady_clock::now()
                                : std::chrono::steady_clock::time_point::max(),
                            never);
                if (sort.Step(clock))
                    break;
                ASSERT_LT(steps, 1000);
            }
            EXPECT_TRUE(items == expected);
            if (cut && n > Run)
            {
                EXPECT_GT(steps, 2) << "a run, then merges, each in its own step";
            }
        }
}

} // namespace
