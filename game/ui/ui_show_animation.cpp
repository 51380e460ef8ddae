/*
 * Enabling the object sets the group's alpha and the card's scale to their starting values and
 * runs one tween on each; disabling it drops both tweens and puts the full values back. Both paths
 * call Stop first, so a tween left from an earlier showing cannot compete with the values written
 * next.
 */
#include "game/ui/ui_show_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace Ostrin::Glidepot::UI
{

void UIShowAnimation::OnEnable()
{
    Stop();
    if (Engine::CanvasGroup* group = Group.Get())
    {
        group->SetAlpha(0.0f);
        m_Fade = Engine::Tweens::Fade(*group, 1.0f, Duration);
        m_Fade->SetEase(Engine::Ease::OutQuad);
    }
    if (Engine::GameObject* card = Card.Get())
    {
        // The two lambdas hold a handle and test it on each call, since the tween may still run
        // after the card is gone.
        Engine::Handle<Engine::GameObject> target(card);
        card->GetTransform().SetLocalScale(glm::vec3(StartScale, StartScale, 1.0f));
        m_Grow =
            Engine::Tweens::To([target] { return target ? target->GetTransform().LocalScale().x : 1.0f; },
                               [target](float s)
                               {
                                   if (target)
                                       target->GetTransform().SetLocalScale(glm::vec3(s, s, 1.0f));
                               },
                               1.0f, Duration);
        m_Grow->SetEase(Engine::Ease::OutBack).SetOwner(*card);
    }
}

void UIShowAnimation::OnDisable()
{
    Stop();
    if (Engine::CanvasGroup* group = Group.Get())
        group->SetAlpha(1.0f);
    if (Engine::GameObject* card = Card.Get())
        card->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void UIShowAnimation::Stop()
{
    if (m_Fade)
        m_Fade->Kill(false);
    if (m_Grow)
        m_Grow->Kill(false);
    m_Fade.reset();
    m_Grow.reset();
}

} // namespace Ostrin::Glidepot::UI
