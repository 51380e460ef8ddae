// Brings a panel in each time its object is shown: its CanvasGroup fades from transparent and its card
// grows from slightly smaller to its size, with a small overshoot.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

#include <memory>

namespace Ostrin::Glidepot::UI
{

class UIShowAnimation : public Engine::Component
{
public:
    Engine::Handle<Engine::CanvasGroup> Group;
    // The element that grows in; its Transform's scale is driven.
    Engine::Handle<Engine::GameObject> Card;
    float Duration = 0.3f;
    float StartScale = 0.85f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();

    std::shared_ptr<Engine::Tween> m_Fade;
    std::shared_ptr<Engine::Tween> m_Grow;
};

} // namespace Ostrin::Glidepot::UI
