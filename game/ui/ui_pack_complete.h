// The moment after the last level of the pack: the win panel of that level says that the pack is
// complete and that the boards now come back mirrored, before the loop over the later levels begins. It
// comes once: only the first pass shows the list's last level under the list's own length as its number.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Ostrin::Glidepot::UI
{

class UIPackComplete final : public Engine::Component
{
public:
    Engine::Handle<Engine::GameObject> Panel;
    Engine::Handle<Engine::Text> Title;
    Engine::Handle<Engine::Text> Hint;

    bool IsLastOfPack() const { return m_LastOfPack; }

    void Start() override;
    void LateUpdate() override;

private:
    bool m_LastOfPack = false;
    bool m_Done = false;
    int m_Count = 0;
};

} // namespace Ostrin::Glidepot::UI
