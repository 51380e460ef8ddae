/*
 * Each run is a fresh sequence of two tweens that move progress values from 0 to 1, while their
 * update callbacks turn progress into a position through MoveBetween. PlayAnim builds a run, and
 * the run's completion calls PlayAnim again, which makes the loop. Update breaks it on a key press
 * by killing the sequence and calling Hide; Replay undoes the hiding and starts over.
 */
#include "game/ui/ui_tutorial_hand.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Ostrin::Glidepot::UI
{

namespace
{
constexpr float kHideDuration = 0.2f;

void SetShown(const Engine::Handle<Engine::Image>& image, bool shown)
{
    if (Engine::Image* i = image.Get())
        i->Object().SetActive(shown);
}
} // namespace

void UITutorialHand::SetHands(Engine::Image* fingerHand, Engine::Image* noFingerHand)
{
    m_FingerHand = fingerHand;
    m_NoFingerHand = noFingerHand;
}

void UITutorialHand::SetImagesToFade(std::vector<Engine::Image*> images)
{
    m_ImagesToFade.assign(images.begin(), images.end());
}

// A run reads both positions from the hand at each update, so a change shows in the run under way,
// whereas the duration is read when PlayAnim builds the run.
void UITutorialHand::SetPositions(glm::vec3 startPos, glm::vec3 endPos)
{
    m_StartPos = startPos;
    m_EndPos = endPos;
}

void UITutorialHand::SetCurves(Engine::AnimationCurve swipeDown, Engine::AnimationCurve swipeTop)
{
    m_SwipeDownCurve = std::move(swipeDown);
    m_SwipeTopCurve = std::move(swipeTop);
}

void UITutorialHand::Awake()
{
    GetTransform().SetLocalPosition(m_StartPos);
    PlayAnim();
}

void UITutorialHand::MoveBetween(glm::vec3 from, glm::vec3 to, const Engine::AnimationCurve& curve,
                                 float progress)
{
    // With from at x = 0 and to at x = 10, a curve value of 0.4 places the hand at 4, and a value
    // of 1.2 is cut to 1 and places it at 10.
    const float t = std::clamp(curve.Evaluate(progress), 0.0f, 1.0f);
    GetTransform().SetLocalPosition(glm::mix(from, to, t));
}

void UITutorialHand::PlayAnim()
{
    // Replay can come in the middle of a run; without this the old sequence would keep moving the
    // hand alongside the new one.
    if (m_SwipeSeq)
        m_SwipeSeq->Kill(false);
    m_SwipeSeq = Engine::Tweens::NewSequence();
    m_SwipeSeq->SetOwner(Object());
    SetShown(m_FingerHand, true);
    SetShown(m_NoFingerHand, false);

    // One run's two progress values, shared by its drives and callbacks.
    struct Progress
    {
        float First = 0.0f;
        float Second = 0.0f;
    };
    auto progress = std::make_shared<Progress>();
    // The callbacks look the hand up through this handle each time, so they do nothing once it has
    // been destroyed.
    Engine::Handle<UITutorialHand> self(this);

    auto driveA = Engine::Tweens::To([progress] { return progress->First; },
                                     [progress](float v) { progress->First = v; }, 1.0f, m_AnimDuration);
    driveA->SetEase(Engine::Ease::Linear)
        .OnUpdate(
            [self, progress]
            {
                if (UITutorialHand* hand = self.Get())
                    hand->MoveBetween(hand->m_StartPos, hand->m_EndPos, hand->m_SwipeDownCurve,
                                      progress->First);
            });
    auto driveB = Engine::Tweens::To([progress] { return progress->Second; },
                                     [progress](float v) { progress->Second = v; }, 1.0f, m_AnimDuration);
    driveB->SetEase(Engine::Ease::Linear)
        .OnUpdate(
            [self, progress]
            {
                if (UITutorialHand* hand = self.Get())
                    hand->MoveBetween(hand->m_EndPos, hand->m_StartPos, hand->m_SwipeTopCurve,
                                      progress->Second);
            });

    // With a duration of 0.5, the drag fills 0 to 0.5, the images swap at 0.5 and the way back
    // fills 0.5 to 1.
    m_SwipeSeq->Insert(0.0f, *driveA);
    m_SwipeSeq->InsertCallback(m_AnimDuration,
                               [self]
                               {
                                   if (UITutorialHand* hand = self.Get())
                                   {
                                       SetShown(hand->m_FingerHand, false);
                                       SetShown(hand->m_NoFingerHand, true);
                                   }
                               });
    m_SwipeSeq->Insert(m_AnimDuration, *driveB);
    m_SwipeSeq->OnComplete(
        [self]
        {
            if (UITutorialHand* hand = self.Get())
                hand->PlayAnim();
        });
}

void UITutorialHand::Replay(glm::vec3 startPos, glm::vec3 endPos)
{
    SetPositions(startPos, endPos);
    // The fades must stop before alpha is restored, or one still running would pull the images
    // back towards transparent.
    for (const auto& fade : m_Fades)
        fade->Kill(false);
    m_Fades.clear();
    for (const auto& image : m_ImagesToFade)
        if (Engine::Image* i = image.Get())
            i->Color.a = 1.0f;
    m_Hiding = false;
    m_ReplayFrame = Object().GetScene().GetRuntime().GetTime().FrameCount;
    GetTransform().SetLocalPosition(m_StartPos);
    PlayAnim();
}

void UITutorialHand::Update()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    if (m_Hiding || !runtime.Input().AnyKeyDown() || m_ReplayFrame == runtime.GetTime().FrameCount)
        return;
    // Set before Hide, so that later key presses return early and do not add a second set of fades
    // to m_Fades.
    m_Hiding = true;
    if (m_SwipeSeq)
        m_SwipeSeq->Kill(false);
    Hide();
}

void UITutorialHand::Hide()
{
    for (const auto& image : m_ImagesToFade)
        if (Engine::Image* i = image.Get())
            m_Fades.push_back(Engine::Tweens::Fade(*i, 0.0f, kHideDuration));
}

} // namespace Ostrin::Glidepot::UI
