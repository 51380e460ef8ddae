#include "game/scenes/tutorial_hand_template.h"

#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/ui_tutorial_hand.h"

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;

// Where the fingertip lies in the hand pictures, as a fraction of the picture.
constexpr glm::vec2 kFingertip{0.40f, 0.86f};
constexpr glm::vec2 kHandSize{300.0f, 300.0f};
// The drag: from the ball straight up, about two cells of a small board.
constexpr glm::vec3 kSwipeStart{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kSwipeEnd{0.0f, 340.0f, 0.0f};

Image& HandPicture(GameObject& root, const char* name, const char* sprite)
{
    Image& image = UiFactory::CreateImage(root, name, glm::vec4(1.0f), sprite, kHandSize);
    image.RaycastTarget = false;
    image.PreserveAspect = true;
    image.ShadowColor = {0.05f, 0.06f, 0.12f, 0.25f};
    image.ShadowOffset = {8.0f, -10.0f};
    image.ShadowBlur = 16.0f;
    image.Object().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kFingertip, {0.0f, 0.0f}, kHandSize);
    return image;
}
} // namespace

Template TutorialHandTemplate()
{
    return {
        "TutorialHand", [](GameObject& root)
        {
            root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            Image& pressed = HandPicture(root, "FingerHand", "hand_press");
            Image& lifted = HandPicture(root, "NoFingerHand", "hand_lift");
            auto& hand = root.AddComponent<UI::UITutorialHand>();
            hand.SetHands(&pressed, &lifted);
            hand.SetImagesToFade({&pressed, &lifted});
            hand.SetPositions(kSwipeStart, kSwipeEnd);
            hand.SetAnimDuration(0.5f);
            // The drag eases in and out like a finger; the return drifts back a little faster at
            // first, so the hand seems to lift away before it settles at the start.
            hand.SetCurves(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
                           AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
        }};
}

} // namespace Ostrin::Glidepot::Scenes
