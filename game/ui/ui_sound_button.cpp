/*
 * Draws the sound switch from the state the live AudioController holds; the button keeps no copy
 * of it, so a press flips the controller's value first and then redraws from that.
 */
#include "game/ui/ui_sound_button.h"

#include "game/feedback/audio_controller.h"
#include "game/ui/switch_look.h"

namespace Ostrin::Glidepot::UI
{

void UISoundButton::SetWidgets(Engine::Image* background, Engine::GameObject* onIcon,
                               Engine::GameObject* offIcon, glm::vec4 onColor, glm::vec4 offColor)
{
    m_BGImage = background;
    m_AudioOnIcon = onIcon;
    m_AudioOffIcon = offIcon;
    m_OnColor = onColor;
    m_OffColor = offColor;
}

void UISoundButton::ChangeSoundStatus()
{
    // Looked up at each call and not stored, so no pointer to an old controller is kept.
    AudioController* audio = AudioController::Instance();
    if (!audio)
        return;
    audio->SetSoundStatus(!audio->SoundStatus());
    Refresh();
}

void UISoundButton::Refresh()
{
    if (const AudioController* audio = AudioController::Instance())
        ShowSwitch(audio->SoundStatus(), m_AudioOnIcon.Get(), m_AudioOffIcon.Get(), m_BGImage.Get(),
                   m_OnColor, m_OffColor);
}

} // namespace Ostrin::Glidepot::UI
