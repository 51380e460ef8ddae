/*
 * Fades the loading screen by turning one growing progress value into two opacities, one for the
 * logos and one for the background. The FadingOut notification enables the component, Start looks
 * up the background's image, and Update then advances the progress each frame. When the computed
 * background opacity reaches practically zero, it reports Complete to the controller and switches
 * itself off.
 */
#include "game/loading/loading_canvas_fadeout.h"

#include "engine/core/runtime.h"
#include "game/loading/loading_scene_controller.h"

#include <algorithm>

namespace
{
constexpr float GoneOpacity = 0.001f;
}

void LoadingCanvasFadeout::OnLoadingStageChanged(LoadingSceneStage newStage)
{
    if (newStage == LoadingSceneStage::FadingOut)
        SetEnabled(true);
}

float LoadingCanvasFadeout::LogoOpacity(float progress)
{
    // Full until progress 0.5 and zero from 1.5; at the default speed of 2 that is from 0.25 s to
    // 0.75 s.
    return std::clamp(1.5f - progress, 0.0f, 1.0f);
}

float LoadingCanvasFadeout::BackgroundOpacity(float progress)
{
    // Full until progress 5/3 and zero from 7/3, so it starts only after the logos are gone; at
    // speed 2 that is from about 0.83 s to 1.17 s.
    return std::clamp(3.5f - 1.5f * progress, 0.0f, 1.0f);
}

void LoadingCanvasFadeout::SetAlpha(Engine::Image& image, float alpha)
{
    image.Color.a = alpha;
}

void LoadingCanvasFadeout::Start()
{
    Engine::GameObject* background = BackgroundImageToControl.Get();
    m_BackgroundImage = background != nullptr ? background->GetComponent<Engine::Image>() : nullptr;
    m_Started = true;
}

void LoadingCanvasFadeout::Update()
{
    if (!m_Started)
        return;
    m_Progress += FadeOutSpeed * Object().GetScene().GetRuntime().GetTime().UnscaledDeltaTime;
    const float logoOpacity = LogoOpacity(m_Progress);
    const float backgroundOpacity = BackgroundOpacity(m_Progress);
    for (const auto& logo : LogoImagesToControl)
        if (Engine::Image* image = logo.Get())
            SetAlpha(*image, logoOpacity);
    // A screen without a background image still finishes the sequence on time.
    if (Engine::Image* image = m_BackgroundImage.Get())
        SetAlpha(*image, backgroundOpacity);
    // Tests the computed value, not the image's alpha, so the end does not depend on an image
    // being there.
    if (backgroundOpacity < GoneOpacity)
    {
        if (LoadingSceneController* controller = LoadingSceneController::Instance())
            controller->ChangeStageWithNotification(LoadingSceneStage::Complete);
        SetEnabled(false);
        m_Started = false;
    }
}
