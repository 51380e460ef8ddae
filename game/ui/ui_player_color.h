// Tints the text label and the image on its own object in the interface colour of one ball of the
// level, read once on its first frame (the balls stand by then: the map builds them before any
// interface component starts). An index that names no ball leaves both as they are.
#pragma once

#include "engine/core/component.h"

#include <cstdint>

namespace Ostrin::Glidepot::UI
{

class UIPlayerColor : public Engine::Component
{
public:
    // The ball's place in the level's ball list (0 = the first ball), not its colour id.
    std::int32_t PlayerId = 0;

    void Start() override;
};

} // namespace Ostrin::Glidepot::UI
