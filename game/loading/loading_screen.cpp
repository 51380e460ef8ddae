/*
 * Assembles the loading screen on a given root object and returns raw pointers to the parts it
 * made. The root first gets a canvas if it has none, then a background child and a logo child. The
 * controller and the fade come last, because the fade is handed the logo image and the background
 * object built before it.
 */
#include "game/loading/loading_screen.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

LoadingScreen AddLoadingScreen(Engine::GameObject& root, std::shared_ptr<const LoaderSettings> settings,
                               const LoadingScreenLook& look)
{
    LoadingScreen screen;
    Engine::Scene& scene = root.GetScene();
    // A root that already has a canvas keeps its own scale mode, resolution and sorting order;
    // those three values of the look are then ignored.
    if (root.GetComponent<Engine::Canvas>() == nullptr)
    {
        if (root.GetComponent<Engine::RectTransform>() == nullptr)
            root.AddComponent<Engine::RectTransform>();
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.SetScaleMode(Engine::Canvas::ScaleModes::ScaleWithScreenSize);
        canvas.SetReferenceResolution(look.ReferenceResolution);
        canvas.SortingOrder = look.SortingOrder;
    }

    Engine::GameObject& background = scene.CreateObject("Background", &root.GetTransform());
    auto& backgroundRect = background.AddComponent<Engine::RectTransform>();
    backgroundRect.SetAnchorMin({0.0f, 0.0f});
    backgroundRect.SetAnchorMax({1.0f, 1.0f});
    // With the anchors at the parent's corners, a size delta of zero means exactly the parent's
    // size at every resolution.
    backgroundRect.SetSizeDelta({0.0f, 0.0f});
    screen.Background = &background.AddComponent<Engine::Image>();
    screen.Background->Color = look.BackgroundColor;
    screen.Background->Sprite = look.BackgroundSprite;

    Engine::GameObject& logo = scene.CreateObject("CompanyLogo", &root.GetTransform());
    logo.AddComponent<Engine::RectTransform>().SetSizeDelta(look.LogoLandscapeSize);
    screen.Logo = &logo.AddComponent<Engine::Image>();
    screen.Logo->Color = look.LogoColor;
    screen.Logo->Sprite = look.LogoSprite;
    screen.CompanyLogo = &logo.AddComponent<CompanyLogoController>();

    screen.Controller = &root.AddComponent<LoadingSceneController>();
    // The settings pointer is moved out here, so the parameter is empty from this line on.
    screen.Controller->Settings = std::move(settings);
    screen.Fadeout = &root.AddComponent<LoadingCanvasFadeout>();
    screen.Fadeout->SetEnabled(false);
    screen.Fadeout->LogoImagesToControl = {screen.Logo};
    screen.Fadeout->BackgroundImageToControl = &background;
    return screen;
}
