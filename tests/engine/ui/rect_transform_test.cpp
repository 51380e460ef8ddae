/*
 * Checks where UI rectangles land on the screen and when widgets accept input, by building small
 * object trees in a bare runtime and comparing screen corners with numbers worked out by hand. A
 * screen size is set, a scene is loaded, objects are hung under a canvas, and ScreenRect() then
 * resolves anchors, pivot, size and canvas scale into pixels, with y growing upwards. The canvas
 * tests ask EffectiveScale() directly and need no screen. The last test compares a tree whose
 * results were already asked for with one whose kept results were dropped, so a stale answer shows
 * up as a difference.
 */
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_factory.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Compares corner by corner with a tolerance of a thousandth of a pixel, because anchors and
// scales go through float arithmetic. The label is printed on failure and tells which row of a
// table or which step was being checked.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what)
{
    EXPECT_NEAR(r.Min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.Min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.Max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.Max.y, max.y, 1e-3f) << what;
}

// A runtime with one empty scene and the given screen.
struct UiScene
{
    Runtime Rt;
    // Stays null until the scene has been loaded, which the constructor does before it returns.
    Scene* S = nullptr;
    explicit UiScene(int w, int h)
    {
        Rt.Input().SetScreenSize(w, h);
        // LoadSceneNow runs this builder, which hands out the address of the new scene. The lambda
        // captures this, so a UiScene must stay at the address where it was constructed.
        Rt.Scenes().SetBuildList({{"ui", [this](Scene& s) { S = &s; }}});
        Rt.Scenes().LoadSceneNow(0);
    }
};

} // namespace

TEST(RectTransformTest, AnchorsPivotAndSizeInAConstantPixelCanvas)
{
    struct Case
    {
        // Min and Max are the expected corners in screen pixels. The other vectors go into the
        // RectTransform as they are.
        const char* Name;
        glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        glm::vec2 Min, Max;
    };
    // Parent: the 1000 x 2000 screen.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975}, {550, 1025}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1920}, {120, 1970}},
        {"bottom-right, pivot at its corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {200, 100},
         {790, 10},
         {990, 110}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30}, {980, 1970}},
        {"top band, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1800}, {1000, 2000}},
        {"insets larger than the parent collapse",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-3000, -10},
         {500, 5},
         {500, 1995}},
    };
    UiScene ui(1000, 2000);
    GameObject& canvas = ui.S->CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    for (const Case& c : cases)
    {
        // The elements stay under the same canvas as siblings. That does not disturb the later
        // rows, as a rectangle is laid out against its parent.
        GameObject& o = ui.S->CreateObject(c.Name, &canvas.GetTransform());
        RectTransform& r = o.AddComponent<RectTransform>();
        r.SetAnchorMin(c.AnchorMin);
        r.SetAnchorMax(c.AnchorMax);
        r.SetPivot(c.Pivot);
        r.SetAnchoredPosition(c.Position);
        r.SetSizeDelta(c.SizeDelta);
        ExpectRect(r.ScreenRect(), c.Min, c.Max, c.Name);
    }
}

TEST(RectTransformTest, StretchInsetsFollowTheParentInPortraitAndLandscape)
{
    // One portrait and one landscape screen: insets are fixed distances from the parent's edges,
    // so the far corner has to move with the screen.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}})
    {
        UiScene ui(w, h);
        GameObject& canvas = ui.S->CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = ui.S->CreateObject("panel", &canvas.GetTransform());
        // The first pair insets the left and bottom edges, the second the right and top ones. On
        // 540 x 960 the far corner is (540 - 30, 960 - 40) = (510, 920).
        panel.AddComponent<RectTransform>().Stretch({10, 20}, {30, 40});
        const std::string what = std::to_string(w) + "x" + std::to_string(h);
        ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {10, 20},
                   {static_cast<float>(w) - 30, static_cast<float>(h) - 40}, what);
    }
}

TEST(RectTransformTest, CanvasScaleBlendsWidthAndHeightGeometrically)
{
    struct Case
    {
        int W, H;
        float Match;
        float Scale;
        // Defaults to zero, which sets no lower bound, so rows without a minimum test the plain
        // blend.
        glm::vec2 Minimum{0.0f};
    };
    // With reference 1080 x 1920 the blend is (W / 1080)^(1 - match) * (H / 1920)^match. 1080 x
    // 960 at 0.5 gives the square root of 1 * 0.5, about 0.7071, where an arithmetic mean would
    // give 0.75. The result is then capped at W / minimum width and H / minimum height: 2560 x
    // 1080 blends to 1.1547, which would leave 935 units of height, so 1080 / 960 = 1.125 is used
    // instead.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {540, 960, 0.0f, 0.5f},
        {1080, 960, 1.0f, 0.5f},
        {1080, 960, 0.0f, 1.0f},
        {1080, 960, 0.5f, 0.70710678f},
        {1920, 1080, 1.0f, 0.5625f},
        {2160, 1920, 7.0f, 1.0f}, // match is clamped to 0..1
        // A minimum size lowers the scale only where the screen would span fewer units than it asks.
        {1920, 1080, 0.5f, 1.0f, {1060.0f, 960.0f}},
        {2560, 1080, 0.5f, 1.125f, {1060.0f, 960.0f}},          // 21:9: 960 units up, not 935
        {720, 1680, 0.5f, 720.0f / 1060.0f, {1060.0f, 960.0f}}, // a tall phone: 1060 across, not 943
        {2560, 1080, 0.5f, 1.15470054f, {0.0f, 0.0f}},
    };
    // No screen size is set here because EffectiveScale takes the width and height as arguments.
    Runtime rt;
    rt.Scenes().SetBuildList({{"ui", [](Scene& s)
                               {
                                   GameObject& o = s.CreateObject("canvas");
                                   o.AddComponent<Canvas>();
                               }}});
    rt.Scenes().LoadSceneNow(0);
    Canvas& canvas = *rt.Scenes().ActiveScene()->FindObjectOfType<Canvas>();
    canvas.SetScaleMode(Canvas::ScaleModes::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases)
    {
        // One canvas serves the whole table, so both settings are written for each row; otherwise
        // a minimum from an earlier row would leak into the next.
        canvas.SetMatchWidthOrHeight(c.Match);
        canvas.SetMinimumSize(c.Minimum);
        EXPECT_NEAR(canvas.EffectiveScale(c.W, c.H), c.Scale, 1e-4f)
            << c.W << "x" << c.H << " match " << c.Match << " minimum " << c.Minimum.x << "x" << c.Minimum.y;
    }
    // In this mode the size passed in and the reference resolution play no part: the scale factor
    // is the answer.
    canvas.SetScaleMode(Canvas::ScaleModes::ConstantPixelSize);
    canvas.SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(canvas.EffectiveScale(100, 100), 2.0f);
    // A factor of zero falls back to 1, since turning pixels into canvas units divides by the
    // scale.
    canvas.SetScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(canvas.EffectiveScale(100, 100), 1.0f) << "a scale of zero would divide by zero";
}

TEST(RectTransformTest, ReferenceResolutionKeepsAnElementsShareOfTheScreen)
{
    // A button authored at 540 x 120 in the bottom centre of a 1080 x 1920 canvas.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{720, 1280}})
    {
        UiScene ui(w, h);
        Canvas& canvas = UiFactory::CreateCanvas(*ui.S, "canvas");
        RectTransform& r = UiFactory::CreateRect(canvas.Object(), "button");
        // Anchor and pivot both sit at the bottom centre, so the position lifts the lower edge by
        // 100 units. On 540 x 960 the scale is 0.5, and the button covers x 135 to 405 and y 50 to
        // 110.
        r.Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {540.0f, 120.0f});
        const float s = static_cast<float>(w) / 1080.0f;
        ExpectRect(r.ScreenRect(), {w * 0.25f, 100 * s}, {w * 0.75f, 220 * s}, std::to_string(w));
        // Size() must not include the canvas scale, or code that lays out by it would scale twice.
        EXPECT_NEAR(r.Size().x, 540.0f, 1e-3f) << "sizes stay in canvas units";
    }
}

TEST(RectTransformTest, TransformOffsetAndScaleApplyToTheElementAndItsChildren)
{
    UiScene ui(1000, 1000);
    GameObject& canvas = ui.S->CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    // With its default placement the 200 x 200 parent is centred on (500, 500), which gives 400 to
    // 600 on both axes.
    RectTransform& parent = UiFactory::CreateRect(canvas, "parent", {200, 200});
    RectTransform& child = UiFactory::CreateRect(parent.Object(), "child", {50, 50});
    child.Place({1, 1}, {1, 1}, {0, 0}, {50, 50}); // the parent's top-right corner
    ExpectRect(parent.ScreenRect(), {400, 400}, {600, 600}, "parent");
    ExpectRect(child.ScreenRect(), {550, 550}, {600, 600}, "child");

    // The local position is an offset on top of the anchored layout, not a replacement for it: 400
    // + 100 = 500 and 400 - 50 = 350.
    parent.GetTransform().SetLocalPosition({100, -50, 0});
    ExpectRect(parent.ScreenRect(), {500, 350}, {700, 550}, "moved parent");
    ExpectRect(child.ScreenRect(), {650, 500}, {700, 550}, "the child moves with it");

    // The offset is taken back first, so the next numbers show the scale alone.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    // The scale works about the parent's pivot at (500, 500): half of 200 * 0.5 is 50 and half of
    // 200 * 2 is 200. The child becomes 25 x 100 and keeps to the parent's top-right corner at
    // (550, 700).
    parent.GetTransform().SetLocalScale({0.5f, 2.0f, 1.0f});
    ExpectRect(parent.ScreenRect(), {450, 300}, {550, 700}, "scaled about its centre");
    ExpectRect(child.ScreenRect(), {525, 600}, {550, 700}, "the child scales with it");
}

TEST(RectTransformTest, ElementWithoutCanvasUsesTheScreenAtScaleOne)
{
    UiScene ui(800, 600);
    GameObject& o = ui.S->CreateObject("loose");
    RectTransform& r = o.AddComponent<RectTransform>();
    // With no canvas above it the element takes the screen as its parent, so stretching without
    // insets fills 800 x 600.
    r.Stretch();
    ExpectRect(r.ScreenRect(), {0, 0}, {800, 600}, "no canvas");
    // The far edge counts as inside, so a touch on the border of a widget hits it; one pixel
    // further is outside.
    EXPECT_TRUE(r.ContainsScreenPoint({800, 600})) << "edges are inside";
    EXPECT_FALSE(r.ContainsScreenPoint({801, 300}));
}

TEST(RectTransformTest, AKeptLayoutFollowsEveryChangeItDependsOn)
{
    // canvas > panel (an open group) > group (no rectangle of its own) > leaf (a widget), and
    // canvas > away (a locking group) > inner (plain) > held (a widget). Each change is made once after
    // the layouts and the widgets' locks were asked for (and kept) and once in a tree that nobody asked
    // yet: both must agree.
    struct Tree
    {
        // Declared first because the constructor body builds the tree in Ui.S. The screen is
        // taller in proportion than 9:16, so its width and height ratios differ and a change of
        // the match alters the scale.
        UiScene Ui{1000, 2000};
        Canvas* Root = nullptr;
        RectTransform* Panel = nullptr;
        GameObject* Group = nullptr;
        RectTransform* Leaf = nullptr;
        CanvasGroup* Open = nullptr;
        CanvasGroup* Lock = nullptr;
        GameObject* Inner = nullptr;
        Selectable* Held = nullptr;
        Tree()
        {
            Root = &UiFactory::CreateCanvas(*Ui.S, "canvas");
            Panel = &UiFactory::CreateRect(Root->Object(), "panel", {400, 300});
            Open = &Panel->Object().AddComponent<CanvasGroup>();
            // A plain object between two elements: the leaf still has to find the panel through
            // it, and must notice when this link changes parent or gains a rectangle.
            Group = &Ui.S->CreateObject("group", &Panel->GetTransform());
            Leaf = &Ui.S->CreateObject("leaf", &Group->GetTransform()).AddComponent<RectTransform>();
            Leaf->Place({1, 1}, {1, 1}, {-10, -20}, {50, 60});
            Leaf->Object().AddComponent<Selectable>();
            RectTransform& away = UiFactory::CreateRect(Root->Object(), "away", {100, 100});
            away.SetAnchoredPosition({-300, -600});
            Lock = &away.Object().AddComponent<CanvasGroup>();
            // The held widget starts locked and the leaf starts free, so changes can be seen
            // flipping the answer in either direction.
            Lock->SetInteractable(false);
            Inner = &Ui.S->CreateObject("inner", &away.GetTransform());
            Held = &UiFactory::CreateRect(*Inner, "held", {10, 10}).Object().AddComponent<Selectable>();
        }
        // Reached through Lock, so it may be used only while that group still exists.
        Transform& Away() const { return Lock->GetTransform(); }
    };
    // What the changes show in: the leaf's rectangle and whether each widget takes input.
    struct Seen
    {
        UiRect Leaf;
        bool LeafTakesInput = false;
        bool HeldTakesInput = false;
        // Exact comparison is right here: it serves to prove that a change made some difference.
        // Whether the two trees agree is judged with a tolerance by ExpectRect.
        bool operator==(const Seen& o) const
        {
            return Leaf.Min == o.Leaf.Min && Leaf.Max == o.Leaf.Max && LeafTakesInput == o.LeafTakesInput &&
                   HeldTakesInput == o.HeldTakesInput;
        }
    };
    // Reading is also what makes the tree keep its results, so calling this before a change sets
    // up the stale state the test is after.
    const auto look = [](Tree& t)
    {
        return Seen{t.Leaf->ScreenRect(), t.Leaf->Object().GetComponent<Selectable>()->IsInteractable(),
                    t.Held->IsInteractable()};
    };
    struct Change
    {
        const char* What;
        // Takes the tree as a parameter because the same change is made to two separate trees.
        std::function<void(Tree&)> Make;
    };
    // Each entry must alter the leaf's rectangle or one of the two locks. The Destroy calls name a
    // component, not its game object, so the leaf and the held widget remain to be looked at. The
    // canvas added to Inner unlocks the held widget: a group above a canvas does not reach widgets
    // below it.
    const Change changes[] = {
        {"the element's own position",
         [](Tree& t) {
             t.Leaf->SetAnchoredPosition({5, 5});
         }},
        {"an ancestor's size",
         [](Tree& t) {
             t.Panel->SetSizeDelta({600, 100});
         }},
        {"an ancestor's anchors and pivot",
         [](Tree& t) {
             t.Panel->Place({0, 0}, {0, 0}, {30, 40}, {400, 300});
         }},
        {"an ancestor's transform moved",
         [](Tree& t) {
             t.Panel->GetTransform().SetLocalPosition({70, 80, 0});
         }},
        {"an ancestor's transform scaled",
         [](Tree& t) {
             t.Panel->GetTransform().SetLocalScale({2, 0.5f, 1});
         }},
        {"the element's transform placed in the world",
         [](Tree& t) {
             t.Leaf->GetTransform().SetPosition({15, 25, 0});
         }},
        {"a plain object in between moved to another parent",
         [](Tree& t) { t.Group->GetTransform().SetParent(&t.Root->GetTransform()); }},
        {"a plain object in between became an element",
         [](Tree& t) {
             t.Group->AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
         }},
        {"an ancestor's rectangle destroyed", [](Tree& t) { t.Ui.Rt.Destroy(*t.Panel); }},
        {"the canvas's reference resolution",
         [](Tree& t) {
             t.Root->SetReferenceResolution({540, 960});
         }},
        {"the canvas's match", [](Tree& t) { t.Root->SetMatchWidthOrHeight(0.0f); }},
        {"the canvas's mode", [](Tree& t) { t.Root->SetScaleMode(Canvas::ScaleModes::ConstantPixelSize); }},
        {"the canvas destroyed", [](Tree& t) { t.Ui.Rt.Destroy(*t.Root); }},
        {"the screen's size", [](Tree& t) { t.Ui.Rt.Input().SetScreenSize(1500, 800); }},
        {"a group above stopped taking input", [](Tree& t) { t.Open->SetInteractable(false); }},
        {"a locking group took input again", [](Tree& t) { t.Lock->SetInteractable(true); }},
        {"a locking group disabled", [](Tree& t) { t.Lock->SetEnabled(false); }},
        {"a locking group destroyed", [](Tree& t) { t.Ui.Rt.Destroy(*t.Lock); }},
        {"a canvas between a widget and a locking group", [](Tree& t) { t.Inner->AddComponent<Canvas>(); }},
        {"a widget moved from under a locking group",
         [](Tree& t) { t.Held->GetTransform().SetParent(&t.Root->GetTransform()); }},
        {"a plain object in between moved under a locking group",
         [](Tree& t) { t.Group->GetTransform().SetParent(&t.Away()); }},
    };
    for (const Change& c : changes)
    {
        // New trees for each change, so that no change builds on an earlier one.
        Tree asked, fresh;
        // Fills the kept results of the leaf and the widgets; the panel is asked as well, so an
        // intermediate layout is also at risk of being stale.
        const Seen before = look(asked);
        (void)asked.Panel->ScreenRect();
        c.Make(asked);
        c.Make(fresh);
        // The widgets asked for their locks when they woke: in the fresh tree nothing kept may answer.
        fresh.Ui.Rt.NoteLayoutChange();
        // The tree with nothing kept computes from scratch and so provides the expected values; no
        // numbers need to be written out for the changes.
        const Seen expected = look(fresh);
        const Seen got = look(asked);
        ExpectRect(got.Leaf, expected.Leaf.Min, expected.Leaf.Max, c.What);
        EXPECT_EQ(got.LeafTakesInput, expected.LeafTakesInput) << c.What;
        EXPECT_EQ(got.HeldTakesInput, expected.HeldTakesInput) << c.What;
        // Guards the test itself: a change without visible effect would let a stale answer pass as
        // correct.
        EXPECT_FALSE(expected == before) << c.What << ": the change shows";
    }
}
