/*
 * Draws the vibration switch from the state the live NiceVibrationsManager holds; the button keeps
 * no copy of it, so a press flips the manager's value first and then redraws from that.
 */
#include "game/ui/ui_vibe_button.h"

#include "game/feedback/nice_vibrations_manager.h"
#include "game/ui/switch_look.h"

namespace Ostrin::Glidepot::UI
{

void UIVibeButton::SetWidgets(Engine::Image* background, Engine::GameObject* onIcon,
                              Engine::GameObject* offIcon, glm::vec4 onColor, glm::vec4 offColor)
{
    m_BGImage = background;
    m_VibeOnIcon = onIcon;
    m_VibeOffIcon = offIcon;
    m_OnColor = onColor;
    m_OffColor = offColor;
}

void UIVibeButton::ChangeVibeStatus()
{
    // Looked up at each call and not stored, so no pointer to an old manager is kept.
    NiceVibrationsManager* vibes = NiceVibrationsManager::Instance();
    if (!vibes)
        return;
    vibes->SetIsVibeEnabled(!vibes->IsVibeEnabled());
    Refresh();
}

void UIVibeButton::Refresh()
{
    if (const NiceVibrationsManager* vibes = NiceVibrationsManager::Instance())
        ShowSwitch(vibes->IsVibeEnabled(), m_VibeOnIcon.Get(), m_VibeOffIcon.Get(), m_BGImage.Get(),
                   m_OnColor, m_OffColor);
}

} // namespace Ostrin::Glidepot::UI
