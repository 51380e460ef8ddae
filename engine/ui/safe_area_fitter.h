// Keeps its element over the screen's safe area: the element fills its parent (a canvas, which covers the
// whole screen) less Input's safe insets, in canvas units. Controls placed under it stay clear of a
// phone's notch, rounded corners and home indicator, while backdrops placed on the canvas itself still
// cover the whole screen. It fits when it wakes and again before every other component's LateUpdate, so
// a turn or a resize is followed in the same frame.
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine
{

class SafeAreaFitter final : public Component
{
public:
    static constexpr int Order = -1000;

    void Awake() override;
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    // What the last fit was made for (the parent's scale, the insets); the same again changes nothing.
    glm::vec2 m_Scale{0.0f}, m_InsetMin{-1.0f}, m_InsetMax{-1.0f};
    // The layout generation after the last fit (Runtime::LayoutGeneration): the parent's scale is the same
    // while it stands.
    std::uint64_t m_FittedIn = 0;
};

} // namespace Engine
