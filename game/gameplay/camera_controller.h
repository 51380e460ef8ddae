// Frames the board: moves its object over the board's centre (plus an offset) and rescales the camera's
// field of view from where the board's lower-left cell lands in the view.
//
// A view wider than tall (a phone held sideways) is framed another way: the rule above leaves a share of
// the view's height free that does not shrink with the board, so a board there came out far below touch
// size. There the field of view is chosen so that the board's outline, its cells' outer edges and the
// pieces standing on them up to StandingHeight, fits the view with WideMargin left free: a small share on
// the short side (above and below), a larger one beside it.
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
    // For a wide view: how high the pieces on the cells reach, and the shares of the view's width (x, each
    // side) and height (y, above and below) left free around the board.
    float StandingHeight = 0.0f;
    glm::vec2 WideMargin{0.10f, 0.04f};

    void FocusCameraOnLevel(const std::vector<Engine::Handle<Field>>& fields);
    // Gives the camera this view rectangle and frames the board into it, when the rectangle or the
    // screen differs from the last framing.
    void FitInto(glm::vec4 viewRect);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Frame();
    // The field of view that fits the board's outline into a wide view, in degrees.
    float WideFieldOfView(const Engine::Camera& camera) const;

    static inline Engine::Handle<CameraController> s_Instance;
    bool m_HasBoard = false;
    float m_MinX = 0.0f, m_MinY = 0.0f, m_MaxX = 0.0f, m_MaxY = 0.0f;
    float m_StartFieldOfView = 0.0f;
    glm::vec4 m_FramedRect{0.0f};
    glm::ivec2 m_FramedScreen{0};
};

} // namespace Ostrin::Glidepot::Gameplay
