// Keeps its interface element over the spot where one ball of the level stood on the element's first
// frame, as the main camera shows it, so that hints drawn under it (the tutorial hand) point at the ball
// on any screen size and orientation. The element is placed by its pivot; without a camera or without
// that ball it keeps the place the scene gave it. Retarget moves it over another ball, where that ball
// stands now (the hint points there).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

namespace Engine
{
class RectTransform;
}

namespace Ostrin::Glidepot::UI
{

class UIPlayerAnchor : public Engine::Component
{
public:
    // The ball's place in the level's ball list (0 = the first ball).
    std::int32_t PlayerId = 0;

    // Follows ball playerId from where it stands now.
    void Retarget(std::int32_t playerId);

    void Start() override;
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    void Place(Engine::RectTransform& rect);

    std::optional<glm::vec3> m_WorldPoint;
    // Where the main camera showed the point, and the camera and its view it was worked out for.
    Engine::Handle<Engine::Camera> m_SeenBy;
    Engine::Camera::ViewKey m_SeenFrom;
    glm::vec3 m_Screen{0.0f};
    // The layout generation after the last placing (Engine::Runtime::LayoutGeneration): placing again for
    // the same view in the same generation would change nothing.
    std::uint64_t m_PlacedIn = 0;
};

} // namespace Ostrin::Glidepot::UI
