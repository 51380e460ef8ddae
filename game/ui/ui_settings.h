// The settings panel: sits on the panel's own object, which it shows and hides. Hidden from its first
// frame until a button opens it.
#pragma once

#include "engine/core/component.h"

namespace Ostrin::Glidepot::UI
{

class UISettings final : public Engine::Component
{
public:
    bool IsVisible() const { return m_IsVisible; }
    // Only the flag; SetVisible also shows or hides the panel.
    void SetIsVisible(bool value) { m_IsVisible = value; }

    // For the buttons.
    void ChangeVisible() { SetVisible(!IsVisible()); }
    void SetVisible(bool value);

    void Start() override;

private:
    bool m_IsVisible = false;
};

} // namespace Ostrin::Glidepot::UI
