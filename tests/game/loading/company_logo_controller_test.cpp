// The company logo takes its mobile size on portrait and square screens and keeps the scene's otherwise.
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/loading/company_logo_controller.h"

#include <gtest/gtest.h>

namespace
{

// One screen size and the logo size expected on it, either the mobile size or the one the scene
// had set.
struct ScreenCase
{
    int Width;
    int Height;
    glm::vec2 ExpectedSize;
};

// The mobile size applies while the width is no greater than the height. The cases sit on both
// sides of that edge: 1000 x 1000 takes it, and one more pixel of width, 1001 x 1000, keeps the
// scene's size.
TEST(CompanyLogoControllerTest, PortraitAndSquareScreensTakeTheMobileSize)
{
    const glm::vec2 sceneSize{640.0f, 320.0f};
    const glm::vec2 mobile{900.0f, 900.0f};
    const ScreenCase cases[] = {
        {1080, 1920, mobile}, {1000, 1000, mobile}, {1920, 1080, sceneSize}, {1001, 1000, sceneSize}};
    for (const ScreenCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Engine::Runtime rt;
        // Set before the scene loads, because the logo picks its size during the load: the check
        // follows LoadSceneNow without a frame in between.
        rt.Input().SetScreenSize(c.Width, c.Height);
        // Filled in by the scene builder during the load and owned by the scene, so it is valid
        // only while this runtime lives.
        Engine::RectTransform* rect = nullptr;
        rt.Scenes().SetBuildList({{"Loader", [&](Engine::Scene& scene)
                                   {
                                       Engine::GameObject& logo = scene.CreateObject("CompanyLogo");
                                       rect = &logo.AddComponent<Engine::RectTransform>();
                                       rect->SetSizeDelta(sceneSize);
                                       logo.AddComponent<CompanyLogoController>();
                                   }}});
        rt.Scenes().LoadSceneNow(0);
        EXPECT_EQ(rect->SizeDelta(), c.ExpectedSize);
    }
}

TEST(CompanyLogoControllerTest, MobileSizeIsSettableInTheScene)
{
    Engine::Runtime rt;
    rt.Input().SetScreenSize(720, 1280);
    Engine::RectTransform* rect = nullptr;
    rt.Scenes().SetBuildList({{"Loader", [&](Engine::Scene& scene)
                               {
                                   Engine::GameObject& logo = scene.CreateObject("CompanyLogo");
                                   rect = &logo.AddComponent<Engine::RectTransform>();
                                   // The value is assigned after AddComponent has returned and
                                   // still counts, so the controller must not read it as early as
                                   // its construction.
                                   logo.AddComponent<CompanyLogoController>().SizeInMobile = {500.0f, 250.0f};
                               }}});
    rt.Scenes().LoadSceneNow(0);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(500.0f, 250.0f));
}

} // namespace
