// The won level's result on the win panel (PlayerController::Result): three stars, as many lit as the
// win earned against the level's par, and a line with the slides made, the par and the level's best.
// Without a known par the stars stay hidden and the line leaves the par out. Filled in whenever the panel
// is shown with a result it has not shown yet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

namespace Ostrin::Glidepot::UI
{

class UIWinResult final : public Engine::Component
{
public:
    std::array<Engine::Handle<Engine::Image>, 3> Stars;
    Engine::Handle<Engine::GameObject> StarRow;
    Engine::Handle<Engine::Text> Line;
    glm::vec4 LitColor{1.0f};
    glm::vec4 UnlitColor{0.5f};

    // The line for a result: "Moves 7   Par 5   Best 6"; without a par "Moves 7   Best 6".
    static std::string LineFor(std::int32_t moves, std::int32_t par, std::int32_t best);

    void LateUpdate() override;

private:
    std::int32_t m_ShownMoves = -1;
};

} // namespace Ostrin::Glidepot::UI
