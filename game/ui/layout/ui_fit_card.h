// Keeps a panel's card on the screen and clear of the banner's place at the bottom: the card keeps its
// layout and shrinks as a whole where the room above the banner is smaller than Size, and stands in the
// middle of the screen, lifted only as far as it must to clear the banner. It sits on the panel (whose
// rectangle is the whole screen) and drives Frame, a stretched element that holds the card, so the card's own
// scale stays free for its show animation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/same_bits.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Ostrin::Glidepot::UI
{

class UIFitCard final : public Engine::Component
{
public:
    Engine::Handle<Engine::GameObject> Frame;
    // The card with whatever stands out of it, in canvas units, and the room kept around it; on a screen
    // wider than tall SizeSideways where it is given (a card laid out another way there).
    glm::vec2 Size{0.0f};
    glm::vec2 SizeSideways{0.0f};
    float Margin = 40.0f;

    void LateUpdate() override;

private:
    void Fit();

    // What a fit is worked out from besides the layout: the frame and the settings above.
    struct Settings
    {
        Engine::Handle<Engine::GameObject> Frame;
        glm::vec2 Size{0.0f};
        glm::vec2 SizeSideways{0.0f};
        float Margin = 0.0f;
        bool operator==(const Settings& o) const
        {
            return Frame.Get() == o.Frame.Get() && Engine::SameBits(Size, o.Size) &&
                   Engine::SameBits(SizeSideways, o.SizeSideways) && Engine::SameBits(Margin, o.Margin);
        }
    };

    // The screen and the banner's height this was fitted to, in canvas units.
    glm::vec3 m_FittedTo{-1.0f};
    // The layout generation (Engine::Runtime::LayoutGeneration) and the settings after the last look: the
    // screen's size and every layout count in the generation, so while both stand a look changes nothing.
    std::uint64_t m_LookedIn = 0;
    Settings m_LookedWith;
};

} // namespace Ostrin::Glidepot::UI
