// Framing the board: the controller's object goes over the board's centre plus the offset, and the field of
// view is rescaled from where the lower-left cell lands in the view. A camera looking straight down from
// the offset's height puts that cell at a viewport position these cases can choose.
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/field.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Location;
using Ostrin::Glidepot::Gameplay::CameraController;
using Ostrin::Glidepot::Gameplay::Field;

namespace
{
struct CameraControllerTest : ::testing::Test
{
    Runtime Rt;
    CameraController* Controller = nullptr;
    Camera* Cam = nullptr;

    CameraControllerTest()
    {
        Rt.Scenes().SetBuildList({{"Board", [this](Scene& scene)
                                   {
                                       GameObject& rig = scene.CreateObject("Rig");
                                       GameObject& eye = scene.CreateObject("Camera", &rig.GetTransform());
                                       eye.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                                       Cam = &eye.AddComponent<Camera>();
                                       Cam->AspectOverride = 1.0f;
                                       Controller = &rig.AddComponent<CameraController>();
                                       Controller->CamRef = Cam;
                                   }}});
        Rt.Scenes().LoadSceneNow(0);
    }

    std::vector<Handle<Field>> Fields(std::initializer_list<std::pair<int, int>> cells)
    {
        std::vector<Handle<Field>> fields;
        for (const auto& [x, y] : cells)
        {
            GameObject& object = Rt.CreateObject("Field");
            object.GetTransform().SetPosition(glm::vec3(x, 0, y));
            Field& field = object.AddComponent<Field>();
            field.Loc = Location(x, y);
            fields.emplace_back(&field);
        }
        return fields;
    }
    // The height above the board at which one viewport unit spans this many world units.
    static float HeightFor(float worldPerViewport, float fov)
    {
        return worldPerViewport / (2.0f * std::tan(glm::radians(fov) * 0.5f));
    }
};
} // namespace

TEST_F(CameraControllerTest, TheFieldOfViewScalesFromWhereTheLowerLeftCellLands)
{
    struct Case
    {
        const char* What;
        int Width, Height;      // the board runs from (0, 0) to (Width, Height)
        float WorldPerViewport; // chooses the corner's viewport position
        float Aspect;
        float Expected;
    };
    // Corner at x = 0.5 - Width / 2 / (span * aspect), y = 0.5 - Height / 2 / span.
    const Case cases[] = {
        {"corner at (0.12, 0.25): unchanged", 76, 50, 100.0f, 1.0f, 60.0f},
        {"corner at (0.1, 0.3): the horizontal term", 16, 8, 20.0f, 1.0f, 62.4f},
        {"corner at (0.3, 0.4): nearer the middle narrows", 4, 2, 10.0f, 1.0f, 42.0f},
        {"corner at (0.1, 0.1): nearer the edges widens", 8, 8, 10.0f, 1.0f, 78.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Cam->FieldOfView = 60.0f;
        Cam->AspectOverride = c.Aspect;
        Controller->CamPosOffset = {0.0f, HeightFor(c.WorldPerViewport, 60.0f), 0.0f};
        Controller->FocusCameraOnLevel(Fields({{0, 0}, {c.Width, c.Height}, {1, 1}}));
        EXPECT_NEAR(Cam->FieldOfView, c.Expected, 1e-3f);
    }
}

TEST_F(CameraControllerTest, AWideViewFitsTheBoardsOutlineIntoItsMargins)
{
    struct Case
    {
        const char* What;
        int Width, Height; // the board's cells run from (0, 0) to (Width, Height)
        float Aspect;
        bool ByHeight; // whether the height is the side that binds
    };
    const Case cases[] = {
        {"a small board: its height binds", 2, 3, 2.0f, true},
        {"a tall board", 3, 9, 1.8f, true},
        {"a long flat board: its width binds", 30, 2, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Cam->FieldOfView = 60.0f;
        Cam->AspectOverride = c.Aspect;
        Controller->CamPosOffset = {0.0f, 20.0f, 0.0f};
        Controller->StandingHeight = 0.8f;
        Controller->FocusCameraOnLevel(Fields({{0, 0}, {c.Width, c.Height}}));
        // The outline's corners, the raised ones included, stay inside the margins; the binding side's
        // reach them.
        glm::vec2 reach(0.0f);
        for (const float x : {-0.5f, c.Width + 0.5f})
            for (const float z : {-0.5f, c.Height + 0.5f})
                for (const float y : {0.0f, 0.8f})
                {
                    const glm::vec3 p = Cam->WorldToViewportPoint({x, y, z});
                    reach = glm::max(reach, glm::abs(glm::vec2(p) - 0.5f));
                }
        const glm::vec2 limit = glm::vec2(0.5f) - Controller->WideMargin;
        EXPECT_LE(reach.x, limit.x + 1e-4f);
        EXPECT_LE(reach.y, limit.y + 1e-4f);
        EXPECT_NEAR(c.ByHeight ? reach.y : reach.x, c.ByHeight ? limit.y : limit.x, 1e-4f);
    }
}

TEST_F(CameraControllerTest, TheObjectGoesOverTheCentreOfTheExtremeCellsPlusTheOffset)
{
    struct Case
    {
        const char* What;
        std::vector<Handle<Field>> Cells;
        glm::vec3 Centre;
    };
    const Case cases[] = {
        {"the extremes only", Fields({{0, 0}, {1, 0}, {5, 0}}), {2.5f, 0.0f, 0.0f}},
        {"a single field", Fields({{-3, 7}}), {-3.0f, 0.0f, 7.0f}},
        {"negative and positive", Fields({{-4, -2}, {2, 6}, {0, 9}}), {-1.0f, 0.0f, 3.5f}},
    };
    const glm::vec3 offset{1.0f, 12.0f, -3.0f};
    Controller->CamPosOffset = offset;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        Controller->FocusCameraOnLevel(c.Cells);
        const glm::vec3 at = Controller->GetTransform().Position();
        EXPECT_NEAR(glm::distance(at, c.Centre + offset), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(Cam->GetTransform().Position(), at), 0.0f, 1e-5f)
            << "the camera rides along";
    }
}

TEST_F(CameraControllerTest, AnEmptyBoardLeavesTheViewAlone)
{
    Controller->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Cam->FieldOfView = 45.0f;
    Controller->FocusCameraOnLevel({});
    EXPECT_EQ(Controller->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Cam->FieldOfView, 45.0f);
}
