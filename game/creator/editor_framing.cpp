/*
 * Computes the screen area the controls leave free and places a camera so that the grid fits into
 * it. LateUpdate gathers the visible controls' rectangles, FreeRect cuts them off the screen, and
 * FitHeight turns the grid's size into a camera height. The work on the camera is skipped while
 * screen and free area stay the same.
 */
#include "game/creator/editor_framing.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace Ostrin::Glidepot::Creator
{

Engine::UiRect EditorFraming::FreeRect(glm::vec2 screen, const Engine::UiRect& panel,
                                       const std::vector<Engine::UiRect>& topLines, float gap)
{
    const float margin = gap * std::min(screen.x, screen.y);
    Engine::UiRect free{glm::vec2(margin), screen - glm::vec2(margin)};
    if (panel.Width() > 0.0f && panel.Height() > 0.0f)
    {
        // A landscape screen loses the side from the panel's left edge on, others the strip below
        // its top edge; a square screen counts as portrait.
        if (screen.x > screen.y)
            free.Max.x = std::min(free.Max.x, panel.Min.x - margin);
        else
            free.Min.y = std::max(free.Min.y, panel.Max.y + margin);
    }
    // Runs after the panel is cut off, because a line counts only if it overlaps the width that is
    // left.
    for (const Engine::UiRect& line : topLines)
        if (line.Width() > 0.0f && line.Min.x < free.Max.x && line.Max.x > free.Min.x)
            free.Max.y = std::min(free.Max.y, line.Min.y - margin);
    // Controls that fill the screen still leave the grid a view on it, however thin.
    free.Min = glm::min(free.Min, screen - glm::vec2(1.0f));
    free.Max = glm::max(free.Max, free.Min + glm::vec2(1.0f));
    return free;
}

float EditorFraming::FitHeight(glm::vec2 area, float aspect, float fieldOfView)
{
    // The tighter side decides: an area of 12.5 by 16.5 at aspect 0.5 needs max(16.5, 25) / 2 =
    // 12.5, which at 60 degrees gives a height of about 21.65.
    const float halfHeight = std::max(area.y, area.x / std::max(aspect, 1e-4f)) * 0.5f;
    return halfHeight / std::tan(glm::radians(fieldOfView) * 0.5f);
}

void EditorFraming::LateUpdate()
{
    Engine::Camera* camera = CamRef.Get();
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    if (!camera || input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0)
        return;
    const glm::vec2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
    std::vector<Engine::UiRect> lines;
    for (const auto& line : TopLines)
        if (line && line->Object().ActiveInHierarchy())
            lines.push_back(line->ScreenRect());
    const Engine::UiRect free = FreeRect(
        screen, Panel && Panel->Object().ActiveInHierarchy() ? Panel->ScreenRect() : Engine::UiRect{}, lines,
        Gap);
    const glm::vec4 rect{free.Min.x / screen.x, free.Min.y / screen.y, free.Width() / screen.x,
                         free.Height() / screen.y};
    const glm::ivec2 pixels{input.ScreenWidth(), input.ScreenHeight()};
    // The stored rectangle starts at -1, which no free area equals, so the first pass frames the
    // grid. Changes to GridMin, GridMax or Margin alone do not get past this test.
    if (rect == m_FramedRect && pixels == m_FramedScreen)
        return;
    m_FramedRect = rect;
    m_FramedScreen = pixels;
    camera->ViewRect = rect;
    const float height =
        FitHeight(GridMax - GridMin + glm::vec2(2.0f * Margin), camera->Aspect(), camera->FieldOfView);
    const glm::vec2 centre = (GridMin + GridMax) * 0.5f;
    camera->GetTransform().SetPosition({centre.x, height, centre.y});
    // Twice the height puts the grid's plane halfway to the far plane, so it is not clipped
    // however high the camera goes.
    camera->FarClipPlane = height * 2.0f;
}

} // namespace Ostrin::Glidepot::Creator
