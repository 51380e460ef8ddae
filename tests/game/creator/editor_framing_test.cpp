// Where the editor's grid goes: the part of the screen the controls leave, and the camera height that
// shows a whole area.
#include "game/creator/editor_framing.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

using Engine::UiRect;
using Ostrin::Glidepot::Creator::EditorFraming;

TEST(EditorFramingTest, TheFreeRectangleAvoidsThePanelAndTheTopLinesOverIt)
{
    struct Case
    {
        const char* What;
        glm::vec2 Screen;
        UiRect Panel;
        std::vector<UiRect> Lines;
        UiRect Free;
    };
    // gap 0.01: a margin of 1 % of the shorter side (6 px on 600, 10 px on 1000).
    const Case cases[] = {
        {"portrait: above the bottom panel, below the title",
         {600, 1000},
         {{0, 0}, {600, 300}},
         {{{100, 940}, {500, 990}}},
         {{6, 306}, {594, 934}}},
        {"portrait without lines", {600, 1000}, {{0, 0}, {600, 300}}, {}, {{6, 306}, {594, 994}}},
        {"landscape: left of the right-hand column; lines inside the column do not count",
         {1000, 600},
         {{700, 0}, {1000, 600}},
         {{{720, 550}, {980, 590}}},
         {{6, 6}, {694, 594}}},
        {"landscape: a line reaching over the grid's part still counts",
         {1000, 600},
         {{700, 0}, {1000, 600}},
         {{{300, 560}, {980, 590}}},
         {{6, 6}, {694, 554}}},
        {"no panel (hidden): the whole screen", {1000, 600}, {}, {}, {{6, 6}, {994, 594}}},
        {"a panel over everything still leaves a line of the screen",
         {600, 1000},
         {{0, 0}, {600, 1000}},
         {},
         {{6, 999}, {594, 1000}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const UiRect free = EditorFraming::FreeRect(c.Screen, c.Panel, c.Lines, 0.01f);
        EXPECT_FLOAT_EQ(free.Min.x, c.Free.Min.x);
        EXPECT_FLOAT_EQ(free.Min.y, c.Free.Min.y);
        EXPECT_FLOAT_EQ(free.Max.x, c.Free.Max.x);
        EXPECT_FLOAT_EQ(free.Max.y, c.Free.Max.y);
    }
}

TEST(EditorFramingTest, TheCameraHeightShowsTheWholeAreaInAViewOfAnyShape)
{
    // The half-extents seen from a height h with a vertical field of view f and aspect a are
    // h tan(f/2) vertically and a h tan(f/2) across: the area fits both ways, and fills one of them.
    for (const float aspect : {0.5f, 0.75f, 1.0f, 16.0f / 9.0f, 3.0f})
    {
        SCOPED_TRACE(aspect);
        const glm::vec2 area{13.5f, 17.5f};
        const float h = EditorFraming::FitHeight(area, aspect, 30.0f);
        const float halfUp = h * std::tan(glm::radians(15.0f)), halfAcross = halfUp * aspect;
        EXPECT_GE(halfUp * 1.0001f, area.y * 0.5f);
        EXPECT_GE(halfAcross * 1.0001f, area.x * 0.5f);
        EXPECT_TRUE(std::abs(halfUp - area.y * 0.5f) < 1e-3f || std::abs(halfAcross - area.x * 0.5f) < 1e-3f)
            << "no more height than one of the sides needs";
    }
}
