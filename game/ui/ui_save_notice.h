// The notice that progress could not be saved: shown once a run, for a few seconds, the first time a
// save of the persistent store fails (a full disk, a folder without write permission, a progress file
// that could not be read and is therefore not replaced). The log says why.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Ostrin::Glidepot::UI
{

class UISaveNotice : public Engine::Component
{
public:
    static constexpr const char* Message = "Progress could not be saved";
    // Seconds of real time the notice stays.
    float ShowSeconds = 4.0f;

    // Scene wiring: the label, hidden until it is needed.
    void SetLabel(Engine::Text* label) { m_Label = label; }

    void Update() override;

private:
    Engine::Handle<Engine::Text> m_Label;
    double m_HideAt = -1.0;
};

} // namespace Ostrin::Glidepot::UI
