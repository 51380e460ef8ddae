// Frames the board: moves its object over the board's centre (plus an offset) and rescales the camera's
// field of view from where the board's lower-left cell lands in the view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

#include <glm/vec3.hpp>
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

    void FocusCameraOnLevel(const std::vector<Engine::Handle<Field>>& fields);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<CameraController> s_Instance;
};

} // namespace Ostrin::Glidepot::Gameplay
