#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/layout/ui_fit_card.h"
#include "tests/game/ui/ui_test_support.h"

using Ostrin::Glidepot::UI::UIFitCard;

namespace
{
struct UIFitCardTest : UiTest::RuntimeFixture
{
};
} // namespace

// A panel over the whole screen fits its card's frame; the card is given its size only after the first
// frames, as a scene may do, the screen widens later, and then the card does.
TEST_F(UIFitCardTest, FitsWhenItsSizeIsGivenAndWhenTheScreenChanges)
{
    Rt.Input().SetScreenSize(800, 1600);
    UIFitCard* fit = nullptr;
    Engine::GameObject* frame = nullptr;
    LoadScene(
        [&](Engine::Scene& s)
        {
            Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas(s, "canvas");
            canvas.SetScaleMode(Engine::Canvas::ScaleModes::ConstantPixelSize);
            Engine::RectTransform& panel = Engine::UiFactory::CreateRect(canvas.Object(), "panel");
            panel.Stretch();
            Engine::RectTransform& frameRect = Engine::UiFactory::CreateRect(panel.Object(), "frame");
            frameRect.Stretch();
            frame = &frameRect.Object();
            fit = &panel.Object().AddComponent<UIFitCard>();
            fit->Frame = frame;
        });
    Step(3);
    EXPECT_EQ(frame->GetTransform().LocalScale().x, 1.0f) << "no size, no fit";

    fit->Size = {1520.0f, 900.0f};
    Step();
    EXPECT_FLOAT_EQ(frame->GetTransform().LocalScale().x, 0.5f) << "as wide as the screen less the margin";

    Step(3);
    Rt.Input().SetScreenSize(1200, 1600);
    Step();
    EXPECT_FLOAT_EQ(frame->GetTransform().LocalScale().x, 1160.0f / 1520.0f) << "a wider screen";

    Step(3);
    fit->Size = {2320.0f, 900.0f};
    Step();
    EXPECT_FLOAT_EQ(frame->GetTransform().LocalScale().x, 0.5f) << "a wider card on the same screen";
}
