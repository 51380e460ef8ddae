/*
 * Checks that a UI element takes the anchor, pivot, position and size of the placement that suits
 * the screen's shape, and takes them again after a change. The fixture puts one 120 by 40 element
 * on a canvas with an upright screen and hands the component its three placements. The test then
 * makes a change, steps three frames and compares the rect with the expected placement, so each
 * check starts from the state the one before it left.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/layout/ui_orientation_placement.h"
#include "tests/game/ui/ui_test_support.h"

using Ostrin::Glidepot::UI::UIOrientationPlacement;
using Placement = UIOrientationPlacement::Placement;

namespace
{

struct UIOrientationPlacementTest : UiTest::RuntimeFixture
{
    Engine::RectTransform* Rect = nullptr;
    UIOrientationPlacement* Placing = nullptr;

    void SetUp() override
    {
        Rt.Input().SetScreenSize(800, 1600);
        LoadScene(
            [this](Engine::Scene& s)
            {
                Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas(s, "canvas");
                Rect = &Engine::UiFactory::CreateRect(canvas.Object(), "element", {120, 40});
                Placing = &Rect->Object().AddComponent<UIOrientationPlacement>();
                Placing->SetPlacements(kPortrait, kLandscape, kNearSquare);
            });
    }

    // The size is passed apart from p because a zero size in a placement stands for the scene's
    // own: kPortrait holds {0, 0} and is expected as 120 by 40.
    void ExpectPlaced(const Placement& p, glm::vec2 size, const char* what)
    {
        EXPECT_EQ(Rect->AnchorMin(), p.Anchor) << what;
        EXPECT_EQ(Rect->AnchorMax(), p.Anchor) << what;
        EXPECT_EQ(Rect->Pivot(), p.Pivot) << what;
        EXPECT_EQ(Rect->AnchoredPosition(), p.Position) << what;
        EXPECT_EQ(Rect->SizeDelta(), size) << what;
    }

    static constexpr Placement kPortrait{{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 30}, {0, 0}};
    static constexpr Placement kLandscape{{1.0f, 0.5f}, {1.0f, 0.5f}, {-20, 0}, {200, 60}};
    static constexpr Placement kNearSquare{{0.0f, 1.0f}, {0.0f, 1.0f}, {10, -10}, {90, 30}};
};

} // namespace

TEST_F(UIOrientationPlacementTest, PlacesAgainWhenTheScreenOrThePlacementsChangeOrTheElementWasMoved)
{
    // Each change is made after the element stood placed for a few frames.
    ExpectPlaced(kPortrait, {120, 40}, "upright, in the size the scene gave");
    Rt.Input().SetScreenSize(1600, 800);
    Step(3);
    ExpectPlaced(kLandscape, {200, 60}, "turned sideways");
    // The sides are now 1.25 to 1 instead of 2 to 1, which alone moves the choice from kLandscape
    // to kNearSquare.
    Rt.Input().SetScreenSize(1000, 800);
    Step(3);
    ExpectPlaced(kNearSquare, {90, 30}, "a near-square screen sideways");
    Rt.Input().SetScreenSize(800, 1600);
    Step(3);
    ExpectPlaced(kPortrait, {120, 40}, "upright again, the scene's size back");

    const Placement lower{{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 90}, {150, 50}};
    Placing->SetPlacements(lower, kLandscape);
    Step(3);
    ExpectPlaced(lower, {150, 50}, "new placements");

    // The screen and the placements stay as they are here, so the element only returns if the
    // component notices the moved rect itself.
    Rect->SetAnchoredPosition({5, 5});
    Step(3);
    ExpectPlaced(lower, {150, 50}, "moved by something else");
    Placing->SetPlacements(lower, kLandscape);
    Rt.Input().SetScreenSize(1000, 800);
    Step(3);
    ExpectPlaced(kLandscape, {200, 60}, "a near-square screen without a near-square placement");
}
