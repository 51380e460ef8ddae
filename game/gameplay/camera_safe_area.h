// Keeps the main camera's view on the part of the screen that the interface leaves to the board: above
// the banner's place at the bottom, and below the top bar on a portrait screen or between its left and
// right groups on a landscape one (where the level label and the settings button sit in the corners). On
// a portrait screen less than kNearSquareAspect times as tall as wide (a tablet upright) the board is
// framed by its height and would reach the elements that stand over its ends on a phone (the board's
// buttons at the foot, the solo play's button at the head), so there it stays clear of those too.
// The camera controller frames the board into that rectangle and frames it again when it changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class CameraSafeArea final : public Engine::Component
{
public:
    static constexpr float kNearSquareAspect = 1.6f;

    // The interface's elements along the top edge, and those over the board's ends upright (the board
    // stays above those in the screen's lower half and below the others on a near-square screen).
    std::vector<Engine::Handle<Engine::RectTransform>> TopBar;
    std::vector<Engine::Handle<Engine::RectTransform>> Ends;
    // Space kept free between the board's view and the bars, as a share of the screen's shorter side.
    float Gap = 0.015f;

    // The free rectangle in screen pixels, for a screen of this size with these top elements, these safe
    // insets (Engine::Input::SafeInsetMin and Max) and these elements over the board's ends.
    static Engine::UiRect Compute(glm::vec2 screen, const std::vector<Engine::UiRect>& topBar, float gap,
                                  glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f),
                                  const std::vector<Engine::UiRect>& ends = {});
    Engine::UiRect Current() const;

    void LateUpdate() override;

private:
    // Gathers the top bar's rectangles into bar, the ends' into ends.
    Engine::UiRect Current(std::vector<Engine::UiRect>& bar, std::vector<Engine::UiRect>& ends) const;
    // The bars' rectangles, kept from frame to frame so that gathering them allocates nothing.
    std::vector<Engine::UiRect> m_Bar, m_Ends;
    // What the last free rectangle was worked out from: the same again gives the same rectangle.
    struct Shown
    {
        const Engine::RectTransform* Element;
        bool Active;
        bool operator==(const Shown&) const = default;
    };
    struct Inputs
    {
        std::uint64_t Generation = 0; // Engine::Runtime::LayoutGeneration
        glm::vec2 InsetMin{0.0f}, InsetMax{0.0f};
        float Gap = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    static Shown ShownOf(const Engine::Handle<Engine::RectTransform>& element);
    // Whether the elements and their being shown are those the last rectangle was worked out from.
    bool SameShown() const;
    std::vector<Shown> m_Shown;
    Inputs m_Inputs;
    Engine::UiRect m_Free;
};

} // namespace Ostrin::Glidepot::Gameplay
