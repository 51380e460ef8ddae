/*
 * Shrinks and lifts a card's frame so that the card fits the canvas above the banner's place.
 * LateUpdate decides whether anything relevant changed and calls Fit, which measures in canvas
 * units and writes the frame's scale and position. Two stages of remembered values keep unchanged
 * frames cheap.
 */
#include "game/ui/layout/ui_fit_card.h"

#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Ostrin::Glidepot::UI
{

void UIFitCard::LateUpdate()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    const Settings settings{Frame, Size, SizeSideways, Margin};
    if (settings == m_LookedWith)
    {
        if (m_LookedIn == runtime.LayoutGeneration())
            return;
    }
    else
        m_FittedTo = glm::vec3(-1.0f); // other settings fit the same screen anew
    Fit();
    // Read after Fit, so a layout change made by the fit itself does not cause another look.
    m_LookedIn = runtime.LayoutGeneration();
    m_LookedWith = settings;
}

void UIFitCard::Fit()
{
    Engine::GameObject* frame = Frame.Get();
    Engine::RectTransform* frameRect = frame ? frame->GetComponent<Engine::RectTransform>() : nullptr;
    if (!frameRect || Size.x <= 0.0f || Size.y <= 0.0f)
        return;
    const Engine::UiLayout layout = Engine::LayoutOfObject(Object());
    if (layout.Frame.Scale.y <= 0.0f)
        return;
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    // The banner's place is kept whether or not one has loaded, as the board's framing keeps it.
    const float banner =
        Engine::BannerPixelSize(Engine::AdSize::Standard(), input.ScreenWidth(), input.ScreenHeight()).y /
        layout.Frame.Scale.y;
    const glm::vec2 screen = layout.Local.Max - layout.Local.Min;
    const glm::vec3 fitted{screen, banner};
    if (fitted == m_FittedTo)
        return;
    m_FittedTo = fitted;
    const bool sideways =
        input.ScreenWidth() > input.ScreenHeight() && SizeSideways.x > 0.0f && SizeSideways.y > 0.0f;
    const glm::vec2 size = sideways ? SizeSideways : Size;
    // Never enlarges, and the floor of 0.1 keeps the scale positive when margins exceed the room.
    // A 900 by 1900 card on a 1080 by 1920 canvas with banner 150 and margin 40 gets 1730 / 1900,
    // about 0.91.
    const float scale =
        std::max(0.1f, std::min({1.0f, (screen.x - Margin) / size.x, (screen.y - banner - Margin) / size.y}));
    frame->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    // Centred on the screen, lifted only as far as the banner's place needs.
    const float below = (screen.y - scale * size.y) * 0.5f;
    // In that example 95 units lie below the centred card, so it rises by 150 + 20 - 95 = 75.
    frameRect->SetAnchoredPosition({0.0f, std::max(0.0f, banner + Margin * 0.5f - below)});
}

} // namespace Ostrin::Glidepot::UI
