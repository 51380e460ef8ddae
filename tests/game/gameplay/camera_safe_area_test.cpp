// The board's view at every window shape: the whole board, balls included, lies in the part of the screen
// that the interface leaves free, between the top bar (or beside it, in landscape) and the banner; and it
// is framed again when the window is resized or turned, with the swipe threshold following the screen.
#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/render/camera.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/ball_animation.h"
#include "game/scenes/main_scene.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/full_board.h"
#include "tests/support/screen_layout.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ostrin::Glidepot::Gameplay::MapController;
using Ostrin::Glidepot::Gameplay::PlayerController;

namespace
{
// A tall, narrow board and a wide, flat one, beside the 20x20 board.
std::string Strip(int width, int height)
{
    std::string fields;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fields += (fields.empty() ? "" : ",") + std::string("{\"X\":") + std::to_string(x) +
                      ",\"Y\":" + std::to_string(y) + "}";
    return "{\"Fields\":[" + fields +
           "],\"Players\":[{\"Id\":1,\"X\":0,\"Y\":0},{\"Id\":2,\"X\":" + std::to_string(width - 1) +
           ",\"Y\":" + std::to_string(height - 1) + "}],\"PlayerTargets\":[]}";
}

struct SafeAreaTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = std::make_shared<LevelListSettings>();
    std::unique_ptr<UiAdPresenter> Ads;

    SafeAreaTest()
    {
        Levels->Levels.push_back({"Full", TestSupport::FullBoardLevelText()});
        Levels->Levels.push_back({"Tall", Strip(3, 14)});
        Levels->Levels.push_back({"Wide", Strip(14, 3)});
        Levels->Levels.push_back({"Single", Strip(1, 1)});
    }
    void Play(int level, int width, int height)
    {
        Rt.Input().SetScreenSize(width, height);
        Ads = std::make_unique<UiAdPresenter>(Rt);
        Ads->ShowBanner({AdKind::Banner, "banner", {}, {}, {}}, AdSize::Standard(), AdPosition::Bottom);
        Prefs->SetInt("LastLevelPlayed", level);
        LoadScene([this](Scene& scene) { Ostrin::Glidepot::Scenes::BuildMainScene(scene, Levels); });
        Step();
    }
    UiRect RectOf(const std::string& name)
    {
        GameObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    }
    // Every screen point of the board that must be seen: the corners of each floor tile and the top,
    // bottom and sides of each ball.
    std::vector<glm::vec2> BoardPoints()
    {
        std::vector<glm::vec2> points;
        const Camera& camera = *Camera::Main();
        for (const auto& field : MapController::Instance()->Fields)
            for (const glm::vec2 corner :
                 {glm::vec2(-0.5f, -0.5f), {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}})
            {
                const glm::vec3 at = field->GetTransform().Position() + glm::vec3(corner.x, 0.0f, corner.y);
                points.emplace_back(camera.WorldToScreenPoint(at));
            }
        using Ostrin::Glidepot::Scenes::BallDiameter;
        for (int i = 0; PlayerController::GetPlayer(i); ++i)
        {
            const glm::vec3 centre = PlayerController::GetPlayer(i)->GetTransform().Position() +
                                     glm::vec3(0.0f, Ostrin::Glidepot::Scenes::BallRestHeight, 0.0f);
            for (const glm::vec3 d : {glm::vec3(0, 1, 0), {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}})
                points.emplace_back(camera.WorldToScreenPoint(centre + d * (BallDiameter * 0.5f)));
        }
        return points;
    }
    // The free area as the interface leaves it, and the share of it that the board spans across and up.
    glm::vec2 BoardShareOfFreeArea()
    {
        const glm::vec2 screen(Rt.Input().ScreenWidth(), Rt.Input().ScreenHeight());
        const UiRect label = RectOf("LevelLabel"), settings = RectOf("SettingsButton");
        UiRect free{{0.0f, Ads->Banner()->GetComponent<RectTransform>()->ScreenRect().Max.y}, screen};
        if (screen.x > screen.y)
            free.Min.x = label.Max.x, free.Max.x = settings.Min.x;
        else
            free.Max.y = std::min(label.Min.y, settings.Min.y);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2 p : BoardPoints())
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        return (hi - lo) / free.Size();
    }
    void ExpectBoardInSafeArea()
    {
        const glm::vec2 screen(Rt.Input().ScreenWidth(), Rt.Input().ScreenHeight());
        const UiRect label = RectOf("LevelLabel"), settings = RectOf("SettingsButton");
        ASSERT_TRUE(Ads->BannerVisible());
        // The banner lives in the advertising canvas, outside the game's scene; the network's client
        // polls its presenter every frame, which sizes it for the screen.
        Ads->Poll(0.0);
        const UiRect banner = Ads->Banner()->GetComponent<RectTransform>()->ScreenRect();
        // The top bar and the banner stand clear of a notch, rounded corners and a home indicator.
        const UiRect safe{Rt.Input().SafeInsetMin(), screen - Rt.Input().SafeInsetMax()};
        TestSupport::ExpectInsideAndApart(
            {{"LevelLabel", label}, {"SettingsButton", settings}, {"Banner", banner}}, safe, 0.0f);
        const float bannerTop = banner.Max.y;
        const bool landscape = screen.x > screen.y;
        for (const glm::vec2 p : BoardPoints())
        {
            SCOPED_TRACE(testing::Message() << "point " << p.x << ", " << p.y);
            EXPECT_GT(p.y, bannerTop);
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, screen.x);
            EXPECT_LE(p.y, screen.y);
            if (landscape)
            {
                EXPECT_GT(p.x, label.Max.x) << "right of the level label";
                EXPECT_LT(p.x, settings.Min.x) << "left of the settings button";
            }
            else
            {
                EXPECT_LT(p.y, std::min(label.Min.y, settings.Min.y)) << "below the top bar";
            }
        }
    }
};
} // namespace

TEST_F(SafeAreaTest, EveryBoardLiesBetweenTheTopBarAndTheBannerAtEveryWindowShape)
{
    struct Shape
    {
        const char* Name;
        int Width, Height;
        // Safe insets: (left, bottom) and (right, top).
        glm::vec2 InsetMin{0.0f}, InsetMax{0.0f};
    };
    const Shape shapes[] = {
        {"9:16", 1080, 1920},
        {"9:19.5", 1080, 2340},
        {"3:4", 1440, 1920},
        {"16:9", 1920, 1080},
        {"21:9", 2520, 1080},
        {"small 9:16", 360, 640},
        // A phone with a notch and a home indicator (390 x 844 CSS pixels at 3), upright and sideways.
        {"notched phone", 1170, 2532, {0.0f, 102.0f}, {0.0f, 141.0f}},
        {"notched phone sideways", 2532, 1170, {141.0f, 63.0f}, {141.0f, 0.0f}},
    };
    for (const Shape& shape : shapes)
        for (int level = 0; level < 4; ++level)
        {
            SCOPED_TRACE(testing::Message() << shape.Name << ", board " << Levels->Levels[level].Name);
            Rt.Input().SetSafeInsets(shape.InsetMin, shape.InsetMax);
            Play(level, shape.Width, shape.Height);
            ExpectBoardInSafeArea();
            if (level == 0)
            {
                // The largest board is not left small in the middle of a mostly empty screen.
                const glm::vec2 share = BoardShareOfFreeArea();
                EXPECT_GT(std::max(share.x, share.y), 0.6f) << share.x << " across, " << share.y << " up";
            }
        }
}

TEST_F(SafeAreaTest, ResizingOrTurningTheWindowFramesTheBoardAgain)
{
    Play(0, 1080, 1920);
    Handle<PlayerController> playing = PlayerController::Instance();
    const float portraitThreshold = PlayerController::Instance()->SwipeThreshold();
    struct Size
    {
        int Width, Height;
    };
    for (const Size s : {Size{1920, 1080}, Size{700, 1920}, Size{2520, 1080}, Size{1080, 1920}})
    {
        SCOPED_TRACE(testing::Message() << s.Width << "x" << s.Height);
        Rt.Input().SetScreenSize(s.Width, s.Height);
        Step(2);
        ASSERT_TRUE(playing.IsAlive()) << "the same level goes on";
        ExpectBoardInSafeArea();
        EXPECT_FLOAT_EQ(PlayerController::Instance()->SwipeThreshold(),
                        0.04f * static_cast<float>(std::min(s.Width, s.Height)));
    }
    EXPECT_FLOAT_EQ(PlayerController::Instance()->SwipeThreshold(), portraitThreshold);
}
