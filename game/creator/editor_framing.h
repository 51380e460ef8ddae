// Keeps the editor's grid in the part of the screen that its controls leave free: between the title
// lines and the control panel on a portrait screen, left of the panel on a landscape one. The camera
// looks straight down; its view rectangle becomes that part and its height shows the whole grid with a
// margin. Both follow the screen: a resized or turned window frames the grid again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

class EditorFraming : public Engine::Component
{
public:
    Engine::Handle<Engine::Camera> CamRef;
    // Below the grid on a portrait screen, beside it on a landscape one.
    Engine::Handle<Engine::RectTransform> Panel;
    // Lines along the top edge; the grid stays below those over its part of the screen.
    std::vector<Engine::Handle<Engine::RectTransform>> TopLines;
    // The centres of the grid's lower-left and upper-right cells (x, z).
    glm::vec2 GridMin{0.0f}, GridMax{0.0f};
    // Cells of floor kept round the grid's outer cells, whose halves reach half a cell past the centres.
    float Margin = 0.75f;
    // Space between the grid's view and the controls, as a share of the screen's shorter side.
    float Gap = 0.015f;

    // The free rectangle in screen pixels for these controls' screen rectangles.
    static Engine::UiRect FreeRect(glm::vec2 screen, const Engine::UiRect& panel,
                                   const std::vector<Engine::UiRect>& topLines, float gap);
    // How high above the grid's plane a camera looking straight down with this vertical field of view
    // (degrees) sees an area of this size (x, z) whole in a view of this aspect (width / height).
    static float FitHeight(glm::vec2 area, float aspect, float fieldOfView);

    void LateUpdate() override;

private:
    glm::vec4 m_FramedRect{-1.0f};
    glm::ivec2 m_FramedScreen{0};
};

} // namespace Ostrin::Glidepot::Creator
