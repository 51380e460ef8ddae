// The level number of the interface: on its first frame the label shows the displayed number of the
// level being played (1 for the first level), digits only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Ostrin::Glidepot::UI
{

class UILevelID : public Engine::Component
{
public:
    // Scene wiring: the label that shows the number.
    void SetLevelIdText(Engine::Text* text) { m_LevelIdText = text; }

    void Start() override;

private:
    Engine::Handle<Engine::Text> m_LevelIdText;
};

} // namespace Ostrin::Glidepot::UI
