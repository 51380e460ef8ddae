// Frames the board: moves its object over the board's centre (plus an offset) and rescales the camera's
// field of view from where the board's lower-left cell lands in the view.
//
// The view is the camera's view rectangle (Engine::Camera::ViewRect). When the screen or that rectangle
// changes shape, the last board is framed again from the field of view that the first framing started
// from, so a resized or turned window shows the whole board as a fresh level would.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class Field;

class CameraController : public Engine::Component
{
public:
    static CameraController* Instance() { return s_Instance.Get(); }

    Engine::Handle<Engine::Camera> CamRef;
    glm::vec3 CamPosOffset{0.0f};
    // When FogLength is above 0, the camera's fog is centred on the board and starts FogMargin beyond its
    // corners, so whatever lies around the board fades into the horizon over FogLength.
    float FogMargin = 0.0f;
    float FogLength = 0.0f;

    void FocusCameraOnLevel(const std::vector<Engine::Handle<Field>>& fields);
    // Gives the camera this view rectangle and frames the board into it, when the rectangle or the
    // screen differs from the last framing.
    void FitInto(glm::vec4 viewRect);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Frame();

    static inline Engine::Handle<CameraController> s_Instance;
    bool m_HasBoard = false;
    float m_MinX = 0.0f, m_MinY = 0.0f, m_MaxX = 0.0f, m_MaxY = 0.0f;
    float m_StartFieldOfView = 0.0f;
    glm::vec4 m_FramedRect{0.0f};
    glm::ivec2 m_FramedScreen{0};
};

} // namespace Ostrin::Glidepot::Gameplay
