// The slides made on the board so far (PlayerController::MovesMade), in its label; an undo counts back
// down. The label is written only when the count changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace Ostrin::Glidepot::UI
{

class UIMovesCounter final : public Engine::Component
{
public:
    Engine::Handle<Engine::Text> Number;

    void LateUpdate() override;

private:
    std::int32_t m_Shown = -1;
};

} // namespace Ostrin::Glidepot::UI
