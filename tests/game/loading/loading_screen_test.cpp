// What AddLoadingScreen puts on the loader scene's object.
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/loading/loading_screen.h"

#include <gtest/gtest.h>

namespace
{

// The builder runs inside LoadSceneNow, so root and screen are filled only after that call. The
// checks then cover the wiring between the parts, the basic settings and the scene in which the
// object ends up.
TEST(LoadingScreenTest, BuildsTheSequenceOnOneObjectWithTheFadeDisabled)
{
    Engine::Runtime rt;
    // A portrait screen, so the company logo takes its mobile size; the 900 x 900 checked further
    // down depends on this.
    rt.Input().SetScreenSize(720, 1280);
    LoadingScreen screen;
    Engine::GameObject* root = nullptr;
    rt.Scenes().SetBuildList({{"Loader", [&](Engine::Scene& scene)
                               {
                                   root = &scene.CreateObject("LoadingCanvas");
                                   screen = AddLoadingScreen(*root, LoaderSettings::MakeBasic());
                               }}});
    rt.Scenes().LoadSceneNow(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&screen.Controller->Object(), root);
    EXPECT_EQ(&screen.Fadeout->Object(), root);
    // The fade shares its object with the controller, so it is held back by disabling the
    // component alone; the object and the controller stay active.
    EXPECT_FALSE(screen.Fadeout->Enabled());
    EXPECT_EQ(screen.Controller->Settings->Name, "BasicLoaderSettings");
    EXPECT_EQ(screen.Controller->Settings->LateLoaderSceneIndex, 1);
    EXPECT_EQ(screen.Controller->Settings->MainSceneIndex, 2);
    EXPECT_EQ(screen.Controller->Settings->MaximumLateLoaderTime, 6.0f);
    Engine::Canvas* canvas = root->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->SortingOrder, 0);
    ASSERT_EQ(screen.Fadeout->LogoImagesToControl.size(), 1u);
    // The fade must refer to the very image and background that were built, not to others like
    // them, hence the comparison by address.
    EXPECT_EQ(screen.Fadeout->LogoImagesToControl[0].Get(), screen.Logo);
    EXPECT_EQ(screen.Fadeout->BackgroundImageToControl.Get(), &screen.Background->Object());
    // The logo's image and its size controller share one object, so the resize reaches the
    // RectTransform read on the next line.
    EXPECT_EQ(&screen.CompanyLogo->Object(), &screen.Logo->Object());
    EXPECT_EQ(screen.Logo->GetComponent<Engine::RectTransform>()->SizeDelta(), glm::vec2(900.0f, 900.0f));
    EXPECT_EQ(&root->GetScene(), &rt.Scenes().PersistentScene()) << "survives the loads it causes";
}

} // namespace
