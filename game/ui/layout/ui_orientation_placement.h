// Places an interface element one way on a portrait screen and another on a landscape one (wider than
// tall), and follows the screen when it turns or is resized. The anchor, pivot and position change, and
// the size too where a placement gives one. A third placement, where given, serves a landscape screen
// less than kWideAspect times as wide as tall (a 4:3 or 3:2 tablet sideways): there the strip beside the
// banner is narrower than the left column, but the screen has room in height.
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace Ostrin::Glidepot::UI
{

class UIOrientationPlacement : public Engine::Component
{
public:
    struct Placement
    {
        glm::vec2 Anchor{0.5f, 0.5f};
        glm::vec2 Pivot{0.5f, 0.5f};
        glm::vec2 Position{0.0f, 0.0f};
        glm::vec2 Size{0.0f, 0.0f}; // (0, 0): the size the scene gave
        bool operator==(const Placement&) const = default;
    };

    static constexpr float kWideAspect = 1.6f;

    // The portrait placement, the landscape one, and the one for a near-square sideways screen (the
    // landscape one where none is given).
    void SetPlacements(const Placement& portrait, const Placement& landscape,
                       const std::optional<Placement>& nearSquare = std::nullopt);

    // Whether a screen of this size takes the near-square placement.
    static bool IsNearSquare(int width, int height)
    {
        return width > height && static_cast<float>(width) < kWideAspect * static_cast<float>(height);
    }

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Placement m_Portrait;
    Placement m_Landscape;
    std::optional<Placement> m_NearSquare;
    bool m_HasSceneSize = false;
    glm::vec2 m_SceneSize{0.0f};
    // The layout generation after the last placing (Engine::Runtime::LayoutGeneration; 0: not placed
    // since the placements were set). The screen's size counts there, so in the same generation the same
    // placement applies, and applying it again would change nothing.
    std::uint64_t m_AppliedIn = 0;
};

} // namespace Ostrin::Glidepot::UI
