// The swipe hint's hand, an interface element. From its creation it loops: the pressed finger drags
// from the start to the end position, then the lifted hand drifts back, each half lasting
// AnimDuration, shaped by its curve; the next run starts at once. The first key or touch stops the loop
// where the hand is and fades every listed image out over 0.2 s; the hand then stays, invisible and
// inert, until its scene closes.
//
// Positions are relative to the hand's parent (its Transform's local position, which moves an interface
// element's pivot). Each curve should run from 0 at 0 to 1 at 1 for the halves to start and end at the
// two positions; values outside 0..1 are clamped, so the hand never passes either end.
//
// The hint shows the same hand again for another swipe: Replay gives it new positions, brings the faded
// images back and starts the loop anew; the key or touch of the frame that asked for it does not hide it.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Ostrin::Glidepot::UI
{

class UITutorialHand final : public Engine::Component
{
public:
    // Scene wiring.
    void SetHands(Engine::Image* fingerHand, Engine::Image* noFingerHand);
    void SetImagesToFade(std::vector<Engine::Image*> images);
    void SetPositions(glm::vec3 startPos, glm::vec3 endPos);
    void SetAnimDuration(float seconds) { m_AnimDuration = seconds; }
    void SetCurves(Engine::AnimationCurve swipeDown, Engine::AnimationCurve swipeTop);

    float AnimDuration() const { return m_AnimDuration; }
    glm::vec3 StartPos() const { return m_StartPos; }
    glm::vec3 EndPos() const { return m_EndPos; }
    bool IsHiding() const { return m_Hiding; }
    // The run now playing; null before the first, and the stopped one after hiding.
    const std::shared_ptr<Engine::Sequence>& SwipeSequence() const { return m_SwipeSeq; }

    // Loops again from startPos to endPos, shown in full, until the next key or touch.
    void Replay(glm::vec3 startPos, glm::vec3 endPos);

    void Awake() override;
    void Update() override;

private:
    void PlayAnim();
    void Hide();
    void MoveBetween(glm::vec3 from, glm::vec3 to, const Engine::AnimationCurve& curve, float progress);

    Engine::Handle<Engine::Image> m_FingerHand;
    Engine::Handle<Engine::Image> m_NoFingerHand;
    std::vector<Engine::Handle<Engine::Image>> m_ImagesToFade;
    glm::vec3 m_StartPos{0.0f};
    glm::vec3 m_EndPos{0.0f};
    float m_AnimDuration = 0.5f;
    Engine::AnimationCurve m_SwipeDownCurve;
    Engine::AnimationCurve m_SwipeTopCurve;
    std::shared_ptr<Engine::Sequence> m_SwipeSeq;
    std::vector<std::shared_ptr<Engine::Tween>> m_Fades;
    bool m_Hiding = false;
    // The frame of the latest Replay: its own key or touch asked for the hand.
    std::uint64_t m_ReplayFrame = ~std::uint64_t(0);
};

} // namespace Ostrin::Glidepot::UI
