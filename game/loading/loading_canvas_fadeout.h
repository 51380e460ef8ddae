// The loading screen's fade: once the main scene is in (stage FadingOut) the logos fade out first, then
// the background; when the background is gone the loading sequence completes, which destroys the
// controller's object and this screen with it. Sits on the LoadingSceneController's object, disabled in
// the scene until the sequence enables it. Runs at most once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/loading/i_loader_initializable.h"

#include <vector>

class LoadingCanvasFadeout
    : public Engine::Castable<LoadingCanvasFadeout, Engine::Component, ILoaderInitializable>
{
public:
    // Faded first.
    std::vector<Engine::Handle<Engine::Image>> LogoImagesToControl;
    // The object that carries the background image.
    Engine::Handle<Engine::GameObject> BackgroundImageToControl;
    // Progress units per second of unscaled time.
    float FadeOutSpeed = 2.0f;

    void OnLoadingStageChanged(LoadingSceneStage newStage) override;

    float Progress() const { return m_Progress; }
    bool Started() const { return m_Started; }

    void Start() override;
    void Update() override;

    // The opacities at a given progress, clamped to 0..1.
    static float LogoOpacity(float progress);
    static float BackgroundOpacity(float progress);

private:
    static void SetAlpha(Engine::Image& image, float alpha);

    Engine::Handle<Engine::Image> m_BackgroundImage;
    float m_Progress = 0.0f;
    bool m_Started = false;
};
