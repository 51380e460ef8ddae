/*
 * Simulates pointer presses through the Runtime's input and checks which objects receive
 * OnMouseDown. Loading the scene builds a camera above three tiles, and a recorder on each tile
 * appends its object's name to the fixture's list. Tests turn a world point into a screen position
 * with the camera, put the pointer there and step one frame, during which the press is delivered.
 * A press is the button going down, so Release has to come between two presses that should both
 * count.
 */
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Recorders are created by AddComponent and hold no link to the fixture, so they reach its list
// through this pointer. It is set before the scene loads and cleared in TearDown.
std::vector<std::string>* s_Pressed = nullptr;

class PressRecorder final : public Component
{
public:
    void OnMouseDown() override { s_Pressed->push_back(Object().Name()); }
};

// A camera looking straight down on a row of three tiles at x = -2, 0, 2.
struct MouseDownTest : ::testing::Test
{
    Runtime Rt;
    Scene* TheScene = nullptr;
    Camera* Cam = nullptr;
    std::vector<std::string> Pressed;

    void SetUp() override
    {
        s_Pressed = &Pressed;
        Rt.Input().SetScreenSize(1080, 1920);
        // The function runs when the scene is loaded, so TheScene and Cam stay null until
        // LoadSceneNow below.
        Rt.Scenes().SetBuildList({{"board", [this](Scene& s)
                                   {
                                       TheScene = &s;
                                       GameObject& cam = s.CreateObject("camera");
                                       cam.GetTransform().SetPosition({0, 10, 0});
                                       cam.GetTransform().SetEulerAngles({90, 0, 0});
                                       Cam = &cam.AddComponent<Camera>();
                                       for (int x : {-2, 0, 2})
                                       {
                                           GameObject& tile = s.CreateObject("tile" + std::to_string(x));
                                           tile.GetTransform().SetPosition({float(x), 0, 0});
                                           // A tile reaches 0.5 to either side of its centre,
                                           // which leaves gaps such as x = 0.5 to 1.5.
                                           tile.AddComponent<BoxCollider>(glm::vec3(1, 0.2f, 1));
                                           tile.AddComponent<PressRecorder>();
                                       }
                                   }}});
        Rt.Scenes().LoadSceneNow(0);
        Rt.Step(1.0 / 60);
    }
    void TearDown() override { s_Pressed = nullptr; }

    glm::vec2 ScreenOf(glm::vec3 world) const
    {
        const glm::vec3 s = Cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the button down. Calling it again without Release moves the held pointer and is no
    // new press.
    void Press(glm::vec2 at)
    {
        Rt.Input().SetPointerPosition(at);
        Rt.Input().SetPointerButton(true);
        Rt.Step(1.0 / 60);
    }
    void Release()
    {
        Rt.Input().SetPointerButton(false);
        Rt.Step(1.0 / 60);
    }
};
} // namespace

TEST_F(MouseDownTest, APressIsSentToTheObjectOfTheColliderUnderThePointerOnce)
{
    Press(ScreenOf({2, 0, 0}));
    EXPECT_EQ(Pressed, std::vector<std::string>{"tile2"});
    Rt.Step(1.0 / 60); // held: no new press
    Release();
    // Near a corner of the tile, which covers x from -2.5 to -1.5 and z from -0.5 to 0.5.
    Press(ScreenOf({-2.4f, 0, 0.4f}));
    Press(ScreenOf({1, 0, 0})); // the gap between two tiles (the button never went up: no press)
    Release();
    Press(ScreenOf({1, 0, 0}));
    EXPECT_EQ(Pressed, (std::vector<std::string>{"tile2", "tile-2"}));
}

TEST_F(MouseDownTest, NothingIsSentWithoutAMainCameraOrToDisabledComponents)
{
    // The collider stays enabled and is still under the pointer; it is the recorder that must not
    // be called.
    TheScene->FindObjectOfType<PressRecorder>()->SetEnabled(false); // tile-2
    Press(ScreenOf({-2, 0, 0}));
    Release();
    Cam->SetEnabled(false);
    // The centre of the 1080 by 1920 screen, where tile0 lies: with a main camera this press would
    // be recorded.
    Press({540, 960});
    EXPECT_TRUE(Pressed.empty());
}

TEST_F(MouseDownTest, PressesOverTheInterfaceReachTheWorldUnlessBlocked)
{
    Canvas& canvas = UiFactory::CreateCanvas(*TheScene, "ui");
    Image& panel = UiFactory::CreateImage(canvas.Object(), "panel", {1, 1, 1, 1});
    const glm::vec2 over = ScreenOf({0, 0, 0});
    panel.Object().GetComponent<RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, over, {200, 200});
    Rt.Step(1.0 / 60);
    Press(over);
    Release();
    EXPECT_EQ(Pressed, std::vector<std::string>{"tile0"});
    // Off until now, which is why the first press went through the panel to tile0.
    PhysicsWorld::Of(Rt).BlockPressesOverInterface = true;
    Press(over);
    Release();
    EXPECT_EQ(Pressed, std::vector<std::string>{"tile0"}) << "the panel took this one";
    // At 10 units' distance one world unit is about 166 pixels, so tile2 is some 333 pixels from
    // the centre of a panel 200 wide.
    Press(ScreenOf({2, 0, 0}));
    EXPECT_EQ(Pressed, (std::vector<std::string>{"tile0", "tile2"})) << "outside the panel";
}
