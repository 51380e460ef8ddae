// Where the board's aids stand over the shipped boards: the dead-end restart ("Try again"), the hint's
// notice, the button of a level played on its own ("Edit", "< Editor"), the selection hint and the Undo
// and Hint buttons cover no floor cell and no ball of any shipped level, nor each other, on a phone or a
// tablet held upright or sideways.
#include "engine/clients/ads/ad_network_types.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/solo_play.h"
#include "game/settings/shipped_level_resources.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_hint.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/screen_layout.h"

#ifdef GLIDEPOT_HAVE_RENDER_CPU
#include "app/render/font.h"
#include "app/render/glyph_atlas_format.h"
#endif

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Ostrin::Glidepot;
using Gameplay::MapController;
using Gameplay::PlayerController;
using TestSupport::Overlap;

namespace
{
// Phones upright and sideways, one pixel per CSS pixel, tablets sideways and upright (4:3, 3:2 and
// between) and desktop windows.
constexpr glm::ivec2 kScreens[] = {{844, 390},  {390, 844},  {667, 375},  {360, 800},
                                   {1280, 800}, {360, 640},  {1024, 768}, {1080, 720},
                                   {1180, 820}, {1280, 960}, {768, 1024}, {820, 1180}};

struct AidsLayoutTest : UiTest::RuntimeFixture
{
    std::shared_ptr<LevelListSettings> Levels = LevelListSettings::MakeShipped();

    // The screen box of a world box, from its eight corners.
    static UiRect ScreenBox(const Camera& camera, glm::vec3 min, glm::vec3 max)
    {
        UiRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z};
            const glm::vec2 s = glm::vec2(camera.WorldToScreenPoint(p));
            box.Min = glm::min(box.Min, s);
            box.Max = glm::max(box.Max, s);
        }
        return box;
    }
    // What of the board lies under the element: "cell (x, y)" or "ball on (x, y)", empty when nothing.
    std::string UnderElement(const UiRect& element)
    {
        const Camera& camera = *Camera::Main();
        for (const auto& field : *MapController::GetFields())
        {
            // The cell's top face.
            const glm::vec3 at = field->GetTransform().Position();
            if (Overlap(element, ScreenBox(camera, at - glm::vec3(0.5f, 0.0f, 0.5f),
                                           at + glm::vec3(0.5f, 0.0f, 0.5f))))
                return "cell (" + std::to_string(field->Loc.X) + ", " + std::to_string(field->Loc.Y) + ")";
        }
        for (const auto& player : PlayerController::Instance()->Players)
        {
            const GameObject* visual = player->Object().FindChild("Visual");
            const glm::vec3 centre = visual->GetTransform().Position();
            const glm::vec3 radius(visual->GetTransform().LocalScale().x * 0.5f);
            if (Overlap(element, ScreenBox(camera, centre - radius, centre + radius)))
                return "ball on (" + std::to_string(player->Loc.X) + ", " + std::to_string(player->Loc.Y) +
                       ")";
        }
        return {};
    }
};
} // namespace

TEST_F(AidsLayoutTest, TheDeadEndRestartAndTheHintNoticeCoverNoPartOfAShippedBoard)
{
    Prefs->SetInt("SelectHintDone", 1);
    // Each level played as a level of its own (from a link), with its button to the editor.
    Rt.Scenes().SetBuildList({{"Main", [this](Scene& scene)
                               {
                                   Scenes::BuildMainScene(scene, Levels);
                                   Scenes::AddPlayReturn(scene, true);
                               }}});
    for (const glm::ivec2 screen : kScreens)
    {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Rt.Input().SetScreenSize(screen.x, screen.y);
        const glm::vec2 bannerSize = BannerPixelSize(AdSize::Standard(), screen.x, screen.y);
        const UiRect banner{{(static_cast<float>(screen.x) - bannerSize.x) * 0.5f, 0.0f},
                            {(static_cast<float>(screen.x) + bannerSize.x) * 0.5f, bannerSize.y}};
        for (int index = 0; index < static_cast<int>(Levels->Levels.size()); ++index)
        {
            Prefs->SetInt("LastLevelPlayed", index);
            Rt.Scenes().LoadSceneNow(0);
            Step();
            // Both shown, as from a dead end, and laid out for this screen; the selection hint too, which
            // takes the restart's place while no restart shows.
            ActiveScene().FindObjectOfType<UI::UIDeadEndButton>(true)->Offer();
            Named("HintNotice")->SetActive(true);
            Named("SelectHint")->SetActive(true);
            Step(2);
            Named("SelectHint")->SetActive(true);
            Step();
            const std::string level = MapController::GetLastLevelName();
            const char* elements[] = {"DeadEndRestart",
                                      "HintNotice",
                                      Named("EditLevel") ? "EditLevel" : "BackToEditor",
                                      "SelectHint",
                                      "Undo",
                                      "UndoCaption",
                                      "HintButton",
                                      "HintButtonCaption"};
            auto rect = [&](const char* name)
            { return Named(name)->GetComponent<RectTransform>()->ScreenRect(); };
            for (const char* element : elements)
            {
                const UiRect r = rect(element);
                EXPECT_EQ(UnderElement(r), "") << element << " over " << level;
                if (index > 0)
                    continue; // the interface around the board is the same on every level
                EXPECT_TRUE(r.Min.x >= 0.0f && r.Min.y >= 0.0f && r.Max.x <= static_cast<float>(screen.x) &&
                            r.Max.y <= static_cast<float>(screen.y))
                    << element << " stands on the screen";
                EXPECT_FALSE(Overlap(r, banner)) << element << " clear of the banner's place";
                for (const char* other : {"Moves", "LevelLabel", "SettingsButton"})
                    EXPECT_FALSE(Overlap(r, rect(other))) << element << " clear of " << other;
            }
            for (std::size_t a = 0; a < std::size(elements) && index == 0; ++a)
                for (std::size_t b = a + 1; b < std::size(elements); ++b)
                {
                    const std::string pair = std::string(elements[a]) + " " + elements[b];
                    if (pair == "DeadEndRestart SelectHint" || pair == "HintNotice SelectHint")
                        continue; // never shown together
                    EXPECT_FALSE(Overlap(rect(elements[a]), rect(elements[b])))
                        << elements[a] << " clear of " << elements[b];
                }
        }
    }
}

#ifdef GLIDEPOT_HAVE_RENDER_CPU
TEST_F(AidsLayoutTest, TheNoticesAndTheRestartsCaptionFitTheirPlaceInTheBoldFace)
{
    // Laid out as the renderer lays them out: on one line upright, over two at most sideways.
    const Render::Font bold(Render::BakedFonts().Bold, Render::BakedFonts());
    Prefs->SetInt("SelectHintDone", 1);
    Rt.Scenes().SetBuildList({{"Main", [this](Scene& scene) { Scenes::BuildMainScene(scene, Levels); }}});
    auto fits = [&](const Text& text, int lines)
    {
        const glm::vec2 box = text.GetComponent<RectTransform>()->Size();
        const auto layout = bold.Layout(text.Content, text.FontSize, {{0.0f, 0.0f}, box}, text.Alignment,
                                        text.WrapWords, text.LineSpacing);
        EXPECT_LE(layout.Size.x, box.x) << text.Content;
        EXPECT_LE(layout.Size.y, box.y) << text.Content;
        EXPECT_LE(layout.Size.y, text.FontSize * text.LineSpacing * 1.3f * static_cast<float>(lines))
            << text.Content << " on at most " << lines << " lines";
    };
    for (const glm::ivec2 screen : kScreens)
    {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const int lines = screen.x > screen.y ? 2 : 1;
        Rt.Input().SetScreenSize(screen.x, screen.y);
        Rt.Scenes().LoadSceneNow(0);
        Step();
        ActiveScene().FindObjectOfType<UI::UIDeadEndButton>(true)->Offer();
        Text& notice = *Named("HintNotice")->GetComponent<Text>();
        notice.Object().SetActive(true);
        for (const char* said : {UI::UIHint::DeadEndNotice, UI::UIHint::TooBigNotice})
        {
            notice.Content = said;
            Step(2);
            fits(notice, lines);
        }
        fits(*Named("DeadEndRestart")->FindChild("Caption")->GetComponent<Text>(), 1);
    }
}
#endif
