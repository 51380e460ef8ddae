// A one-time hint on the first level with more than one ball: a line of text above the board's lower edge
// telling the player that a tap on a ball selects it. It leaves once the player has selected another ball
// (and is not shown again: the store remembers it) or the level is won. While the dead-end restart shows,
// which stands in its place sideways, it steps aside.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/ui/ui_dead_end_button.h"

#include <string>

namespace Ostrin::Glidepot::UI
{

class UISelectHint : public Engine::Component
{
public:
    static constexpr const char* ShownKey = "SelectHintDone";
    Engine::Handle<Engine::Text> Label;
    Engine::Handle<UIDeadEndButton> DeadEnd;

    void Start() override;
    void Update() override;

private:
    void Finish(bool learned);
    const void* m_FirstSelected = nullptr;
    bool m_Showing = false;
};

} // namespace Ostrin::Glidepot::UI
