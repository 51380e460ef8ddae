/*
 * Keeps the flag and the panel object's active state in step through SetVisible.
 */
#include "game/ui/ui_settings.h"

#include "engine/core/game_object.h"

namespace Ostrin::Glidepot::UI
{

void UISettings::Start()
{
    SetVisible(false);
}

void UISettings::SetVisible(bool value)
{
    Object().SetActive(value);
    m_IsVisible = value;
}

} // namespace Ostrin::Glidepot::UI
