// The layout checks that tests of several screens share: interface elements whole on the screen (or in
// its safe area), clear of its edges (a line that touches the edge reads as cut off), none over another.
#pragma once

#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{

using NamedRect = std::pair<std::string, Engine::UiRect>;

// Whether the two rectangles share more than an edge.
inline bool Overlap(const Engine::UiRect& a, const Engine::UiRect& b)
{
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// Each rectangle lies at least `margin` pixels inside every edge of the area (the screen, or its safe
// area), and no two overlap.
inline void ExpectInsideAndApart(const std::vector<NamedRect>& items, const Engine::UiRect& area,
                                 float margin)
{
    for (std::size_t a = 0; a < items.size(); ++a)
    {
        const auto& [name, r] = items[a];
        EXPECT_TRUE(r.Min.x >= area.Min.x + margin && r.Min.y >= area.Min.y + margin &&
                    r.Max.x <= area.Max.x - margin && r.Max.y <= area.Max.y - margin)
            << name << " leaves the area or touches its edge: " << r.Min.x << "," << r.Min.y << " - "
            << r.Max.x << "," << r.Max.y << " in " << area.Min.x << "," << area.Min.y << " - " << area.Max.x
            << "," << area.Max.y;
        for (std::size_t b = a + 1; b < items.size(); ++b)
        {
            EXPECT_FALSE(Overlap(r, items[b].second)) << name << " and " << items[b].first;
        }
    }
}

} // namespace TestSupport
