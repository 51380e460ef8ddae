/*
 * Drives buttons, sliders, toggles and input fields the way a player would, by feeding pointer,
 * key and text input into a runtime and stepping it frame by frame. Setting input changes nothing
 * by itself: the next Step passes it to the event system, which picks the topmost element, tracks
 * the pressed and focused widgets and raises their callbacks. The fixture's helpers pair the input
 * with that step, and the tests then read counters filled by callbacks, widget values and the
 * state of UiEventSystem.
 */
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_factory.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// A fixed step length keeps the tests independent of the real clock.
constexpr double kFrame = 1.0 / 60.0;

// A 1080 x 1920 screen and a canvas at scale 1, so canvas units are pixels.
class UiWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Rt.Input().SetScreenSize(1080, 1920);
        m_Rt.Scenes().SetBuildList({{"ui", [this](Scene& s) { m_Scene = &s; }}});
        m_Rt.Scenes().LoadSceneNow(0);
        // Must follow the loading of the scene, because m_Scene is null until the builder has run.
        m_Canvas = &UiFactory::CreateCanvas(*m_Scene, "canvas");
    }

    GameObject& Root() { return m_Canvas->Object(); }
    // Anchors at the canvas's bottom-left corner with the pivot in the middle, so the centre can
    // be given in screen pixels. The component's object must already have a RectTransform.
    static void PlaceAt(Component& c, glm::vec2 centre, glm::vec2 size)
    {
        c.Object().GetComponent<RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, centre, size);
    }

    // Leaves the button held down, so a test can move or change things before the release.
    void Press(glm::vec2 p)
    {
        m_Rt.Input().SetPointerPosition(p);
        m_Rt.Input().SetPointerButton(true);
        m_Rt.Step(kFrame);
    }
    void Move(glm::vec2 p)
    {
        m_Rt.Input().SetPointerPosition(p);
        m_Rt.Step(kFrame);
    }
    // Position and release arrive in the same frame, so the release counts at the new point even
    // without a Move before it.
    void Lift(glm::vec2 p)
    {
        m_Rt.Input().SetPointerPosition(p);
        m_Rt.Input().SetPointerButton(false);
        m_Rt.Step(kFrame);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(glm::vec2 p)
    {
        Press(p);
        Lift(p);
    }
    void Type(const std::string& text)
    {
        m_Rt.Input().AddText(text);
        m_Rt.Step(kFrame);
    }
    // Runs a frame for each edge, so that calling it again is seen as a new press. The parameter
    // is written Engine::Key because the method's name hides the enum inside the class;
    // Key::Return in the tests still works, as name lookup before :: ignores functions.
    void Key(Engine::Key k)
    {
        m_Rt.Input().SetKey(k, true);
        m_Rt.Step(kFrame);
        m_Rt.Input().SetKey(k, false);
        m_Rt.Step(kFrame);
    }

    // The button covers 200 x 100 pixels around the centre. The counter is captured by reference
    // and must live for as long as the button can be clicked.
    Button& MakeButton(const std::string& name, glm::vec2 centre, int& clicks)
    {
        Button& b = UiFactory::CreateButton(Root(), name, name, UiFactory::kAccent);
        PlaceAt(b, centre, {200, 100});
        b.OnClick.Add([&clicks] { ++clicks; });
        return b;
    }

    Runtime m_Rt;
    Scene* m_Scene = nullptr;
    Canvas* m_Canvas = nullptr;
};

} // namespace

TEST_F(UiWidgetsTest, ButtonClicksOnlyWhenPressAndReleaseAreBothOnIt)
{
    struct Case
    {
        const char* Name;
        glm::vec2 Down, Up;
        int Clicks;
    };
    // The button spans x 400 to 600 and y 450 to 550, so (600, 550) is its outermost corner and
    // still counts.
    const Case cases[] = {
        {"press and release inside", {500, 500}, {520, 480}, 1},
        {"press inside, release outside", {500, 500}, {900, 900}, 0},
        {"press outside, release inside", {900, 900}, {500, 500}, 0},
        {"on the very edge", {600, 550}, {600, 550}, 1},
    };
    for (const Case& c : cases)
    {
        int clicks = 0;
        Button& b = MakeButton(c.Name, {500, 500}, clicks);
        Press(c.Down);
        EXPECT_EQ(clicks, 0) << c.Name << ": nothing on the press";
        // A frame halfway lets the widget see the pointer travel while held, as in a real drag,
        // instead of jumping from press to release.
        Move((c.Down + c.Up) * 0.5f);
        Lift(c.Up);
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
        // The cases share one spot on the screen, so the old button has to be gone before the next
        // one is made.
        m_Rt.Destroy(b.Object());
        m_Rt.Step(kFrame);
    }
}

TEST_F(UiWidgetsTest, PressAndReleaseWithinOneFrameStillClicks)
{
    int clicks = 0;
    MakeButton("quick", {500, 500}, clicks);
    m_Rt.Input().SetPointerPosition({500, 500});
    // Both edges come before the step. By the time the frame runs the button is already up, so
    // reading its current state alone would miss the click.
    m_Rt.Input().SetPointerButton(true);
    m_Rt.Input().SetPointerButton(false);
    m_Rt.Step(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgetsTest, TheTopmostElementTakesThePress)
{
    int lower = 0, upper = 0;
    MakeButton("lower", {500, 500}, lower);
    MakeButton("upper", {550, 500}, upper); // created later, so drawn on top; overlaps x 450..600
    // Inside both buttons, whereas x 420 below lies left of the upper one, which begins at 450.
    Tap({560, 500});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap({420, 500});
    EXPECT_EQ(lower, 1) << "outside the upper one the lower one still works";

    // A plain image on top absorbs the press; one that is not a raycast target lets it through.
    Image& cover = UiFactory::CreateImage(Root(), "cover", glm::vec4(1, 1, 1, 0.5f));
    PlaceAt(cover, {500, 500}, {1000, 1000});
    Tap({420, 500});
    EXPECT_EQ(lower, 1);
    // Absorbed presses still count as being over the UI, which lets a game ignore them.
    EXPECT_TRUE(UiEventSystem::Of(m_Rt).PointerOverUi());
    cover.RaycastTarget = false;
    Tap({420, 500});
    EXPECT_EQ(lower, 2);
}

TEST_F(UiWidgetsTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder)
{
    int under = 0, over = 0;
    Canvas& top = UiFactory::CreateCanvas(*m_Scene, "top", {1080, 1920}, 0.5f, 10);
    Button& topButton = UiFactory::CreateButton(top.Object(), "over", "", UiFactory::kAccent);
    PlaceAt(topButton, {500, 500}, {200, 100});
    topButton.OnClick.Add([&] { ++over; });
    MakeButton("under", {500, 500}, under); // on the default canvas, created after
    Tap({500, 500});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // The field is written directly and the next tap obeys it, so the order is read anew and not
    // fixed at creation.
    top.SortingOrder = -1;
    Tap({500, 500});
    EXPECT_EQ(under, 1);
}

TEST_F(UiWidgetsTest, LockedWidgetsTakeNoClicksButStillAbsorbThePress)
{
    int clicks = 0;
    Button& b = MakeButton("locked", {500, 500}, clicks);
    // The widget's own lock. The group's lock and the group's pointer blocking follow as separate
    // ways to stop a click, each undone before the next, so that one cannot hide the failure of
    // another.
    b.Interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.TargetGraphic->StateTint, b.DisabledColor) << "the face shows the locked look";
    b.Click();
    EXPECT_EQ(clicks, 0) << "Click() respects the lock too";

    b.Interactable = true;
    CanvasGroup& group = Root().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 0) << "a canvas group above locks it";
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    Tap({500, 500});
    // Passing through differs from being locked: here the pointer finds no element at all, which
    // PointerOverUi confirms.
    EXPECT_EQ(clicks, 0) << "the pointer passes through";
    EXPECT_FALSE(UiEventSystem::Of(m_Rt).PointerOverUi());
    group.SetBlocksRaycasts(true);
    Tap({500, 500});
    // The same tap works once everything is restored, which shows that the zeros above came from
    // the locks and not from a missed position.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgetsTest, APressOnALabelGoesToTheButtonAboveIt)
{
    int clicks = 0;
    Button& b = MakeButton("labelled", {500, 500}, clicks);
    // Makes the label the topmost thing under the pointer. The press then has to climb from it to
    // the nearest widget among its parents.
    b.Object().FindChild("Label")->GetComponent<Text>()->RaycastTarget = true;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgetsTest, ReleaseAfterTheButtonWentAwayDoesNothing)
{
    struct Case
    {
        const char* Name;
        // A plain function pointer, so that the loop can compare it to recognise the case in which
        // the button no longer exists.
        void (*Change)(Runtime&, Button&);
    };
    const Case cases[] = {
        {"destroyed", [](Runtime& rt, Button& b) { rt.Destroy(b.Object()); }},
        {"deactivated", [](Runtime&, Button& b) { b.Object().SetActive(false); }},
        {"locked", [](Runtime&, Button& b) { b.Interactable = false; }},
    };
    for (const Case& c : cases)
    {
        int clicks = 0;
        Button& b = MakeButton(c.Name, {500, 500}, clicks);
        Press({500, 500});
        EXPECT_TRUE(b.IsPressed()) << c.Name;
        c.Change(m_Rt, b);
        // A frame with the pointer still held gives the event system the chance to drop the press.
        Move({501, 500});
        // A destroyed button must not be touched again. The other two are restored before the
        // release, so that the release falls on a working button and the missing click can only
        // come from the dropped press.
        if (c.Change != cases[0].Change)
        {
            EXPECT_FALSE(b.IsPressed()) << c.Name;
            b.Object().SetActive(true);
            b.Interactable = true;
        }
        Lift({500, 500});
        EXPECT_EQ(clicks, 0) << c.Name;
        EXPECT_EQ(UiEventSystem::Of(m_Rt).Pressed(), nullptr) << c.Name;
    }
}

TEST_F(UiWidgetsTest, PressedFaceIsTintedUntilRelease)
{
    int clicks = 0;
    Button& b = MakeButton("tint", {500, 500}, clicks);
    Image& face = *b.TargetGraphic;
    EXPECT_EQ(face.StateTint, b.NormalColor);
    Press({500, 500});
    EXPECT_EQ(face.StateTint, b.PressedColor);
    // State tint and colour are kept apart, so returning to normal needs no remembered colour.
    EXPECT_EQ(face.Color, UiFactory::kAccent) << "the tint never touches the colour the scene set";
    Lift({500, 500});
    EXPECT_EQ(face.StateTint, b.NormalColor);
}

TEST_F(UiWidgetsTest, PointerDownOverUiIsTrueOnlyOnTheFrameOfAPressOverAnElement)
{
    int clicks = 0;
    MakeButton("b", {500, 500}, clicks);
    UiEventSystem& events = UiEventSystem::Of(m_Rt);
    Press({500, 500});
    EXPECT_TRUE(events.PointerDownOverUi());
    Move({510, 500});
    EXPECT_FALSE(events.PointerDownOverUi()) << "only the frame of the press";
    Lift({510, 500});
    // The canvas covers this point but has no element there; a canvas alone does not count as UI
    // under the pointer.
    Press({900, 1500});
    EXPECT_FALSE(events.PointerDownOverUi()) << "a press over the game";
    Lift({900, 1500});
}

TEST_F(UiWidgetsTest, SliderJumpsToThePressFollowsTheDragAndClampsOutside)
{
    Slider& s = UiFactory::CreateSlider(Root(), "slider", 0.0f, 10.0f, false);
    PlaceAt(s, {500, 500}, {400, 60}); // x from 300 to 700
    std::vector<float> seen;
    s.OnValueChanged.Add([&](float v) { seen.push_back(v); });
    // The value follows the pointer's share of the width: (400 - 300) / 400 * 10 = 2.5, and at x
    // 600 it is 7.5.
    Press({400, 500});
    EXPECT_NEAR(s.Value(), 2.5f, 1e-4f);
    Move({600, 900}); // vertical distance does not matter while held
    EXPECT_NEAR(s.Value(), 7.5f, 1e-4f);
    Move({2000, 500});
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);
    Move({-50, 500});
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    Lift({-50, 500});
    Move({500, 500});
    EXPECT_FLOAT_EQ(s.Value(), 0.0f) << "no drag after the release";
    // One call for each of 2.5, 7.5, 10 and 0. The release at the same place and the move after it
    // add none.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    // The fill shows the value through its right anchor, as a share from 0 to 1.
    EXPECT_FLOAT_EQ(s.FillRect->AnchorMax().x, 0.0f);
}

TEST_F(UiWidgetsTest, SliderValuesAreClampedAndRoundedAndNotifiedOnChangeOnly)
{
    struct Case
    {
        bool Whole;
        float Set;
        float Expected;
    };
    // Clamping and rounding come before the comparison with the old value. A NaN ends up as the
    // minimum, 0, because letting it through would leave a value that never equals itself and
    // would notify on each call.
    const Case cases[] = {
        {false, 2.7f, 2.7f},  {true, 2.7f, 3.0f},   {true, 2.4f, 2.0f},
        {false, -1.0f, 0.0f}, {false, 99.0f, 5.0f}, {true, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases)
    {
        Slider& s = UiFactory::CreateSlider(Root(), "s", 0.0f, 5.0f, c.Whole);
        // Starts from 1, which no row expects, so the first SetValue is a real change and must
        // notify exactly once.
        s.SetValueWithoutNotify(1.0f);
        int calls = 0;
        float got = -100.0f;
        s.OnValueChanged.Add([&](float v) { ++calls, got = v; });
        s.SetValue(c.Set);
        EXPECT_FLOAT_EQ(s.Value(), c.Expected) << c.Set;
        EXPECT_EQ(calls, 1) << c.Set;
        EXPECT_FLOAT_EQ(got, c.Expected) << c.Set;
        s.SetValue(c.Set);
        EXPECT_EQ(calls, 1) << "the same value again raises nothing";
        // The handle sits at the value's share of the range: 2.7 of 5 gives 0.54.
        EXPECT_NEAR(s.HandleRect->AnchorMin().x, c.Expected / 5.0f, 1e-5f);
    }
}

TEST_F(UiWidgetsTest, ToggleFlipsOnClickAndNotifiesOnChangesOnly)
{
    Toggle& t = UiFactory::CreateToggle(Root(), "toggle", "Targets");
    PlaceAt(t, {500, 500}, {600, 80});
    std::vector<bool> seen;
    t.OnValueChanged.Add([&](bool v) { seen.push_back(v); });
    GameObject& check = t.Graphic->Object();
    EXPECT_FALSE(t.IsOn());
    EXPECT_FALSE(check.ActiveSelf());
    // The row spans x 200 to 800, so the hit area is the whole row and not just the box.
    Tap({700, 500}); // on the label part of the row
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    // Already on, so this raises nothing; of the two calls with false below, the first alone is a
    // change. That leaves true and false in the list.
    t.SetIsOn(true);
    Tap({500, 900}); // elsewhere
    t.SetIsOn(false);
    t.SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    // Skipping the notification must not skip the update of the check mark.
    EXPECT_TRUE(check.ActiveSelf());
}

TEST_F(UiWidgetsTest, InputFieldTakesFocusTypingAndEndsOnReturnOrAPressElsewhere)
{
    InputField& f = UiFactory::CreateInputField(Root(), "name", "Level name");
    PlaceAt(f, {500, 500}, {600, 100});
    std::vector<std::string> ended;
    f.OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    GameObject& placeholder = f.Placeholder->Object();

    Type("ignored");
    EXPECT_EQ(f.GetText(), "") << "no typing without the focus";
    Tap({500, 500});
    ASSERT_TRUE(f.IsFocused());
    EXPECT_EQ(UiEventSystem::Of(m_Rt).Focused(), &f);
    Type("lev");
    // The tab disappears while the characters around it stay, and the second piece is appended to
    // the first.
    Type("el\t7");
    EXPECT_EQ(f.GetText(), "level7") << "control characters are dropped";
    EXPECT_EQ(f.TextComponent->Content, "level7");
    EXPECT_FALSE(placeholder.ActiveSelf());
    Type("\b\b");
    EXPECT_EQ(f.GetText(), "leve");
    // Sends a key without any text, unlike the "\b" characters above, since platforms may deliver
    // backspace either way.
    Key(Key::Backspace);
    EXPECT_EQ(f.GetText(), "lev") << "the Backspace key alone edits as well";
    // The newline ends the edit after the x before it has been taken, and does not become part of
    // the text.
    Type("x\n");
    EXPECT_FALSE(f.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"levx"}));
    Type("more");
    EXPECT_EQ(f.GetText(), "levx");

    Tap({500, 500});
    Key(Key::Return);
    // The text was not changed this time, so the end of an edit is reported whether or not
    // anything was typed.
    EXPECT_EQ(ended.size(), 2u);
    Tap({500, 500});
    Tap({900, 1500}); // a press anywhere else
    EXPECT_FALSE(f.IsFocused());
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(UiEventSystem::Of(m_Rt).Focused(), nullptr);
}

TEST_F(UiWidgetsTest, FocusMovesBetweenFieldsEndingTheFirstEdit)
{
    InputField& a = UiFactory::CreateInputField(Root(), "a", "");
    InputField& b = UiFactory::CreateInputField(Root(), "b", "");
    PlaceAt(a, {500, 500}, {600, 100});
    PlaceAt(b, {500, 800}, {600, 100});
    int endedA = 0;
    a.OnEndEdit.Add([&](const std::string&) { ++endedA; });
    Tap({500, 500});
    Type("1");
    // One press both ends the edit in a and starts the one in b, so the second text cannot land in
    // the first field.
    Tap({500, 800});
    Type("2");
    EXPECT_EQ(endedA, 1);
    EXPECT_FALSE(a.IsFocused());
    EXPECT_TRUE(b.IsFocused());
    EXPECT_EQ(a.GetText(), "1");
    EXPECT_EQ(b.GetText(), "2");
}

TEST_F(UiWidgetsTest, InputFieldValidationAndLimitApplyToTypingAndSetText)
{
    struct Case
    {
        InputField::Validation Rule;
        int Limit;
        std::string Typed;
        std::string Expected;
    };
    // The limit counts characters, not bytes: "Grü" is three characters in four UTF-8 bytes. The
    // integer rule accepts a minus at the start alone, so "-12-3a4" becomes "-1234". The file name
    // rule drops dots and slashes but keeps spaces and underscores, which leaves no path to climb.
    const Case cases[] = {
        {InputField::Validation::None, 0, "Grüße 1", "Grüße 1"},
        {InputField::Validation::None, 3, "Grüße", "Grü"},
        {InputField::Validation::Integer, 0, "-12-3a4", "-1234"},
        {InputField::Validation::Alphanumeric, 0, "a b_c9!", "abc9"},
        {InputField::Validation::FileName, 0, "../../etc/pass wd_1", "etcpass wd_1"},
    };
    for (const Case& c : cases)
    {
        InputField& f = UiFactory::CreateInputField(Root(), "f", "");
        f.CharacterValidation = c.Rule;
        f.CharacterLimit = c.Limit;
        f.SetText(c.Typed);
        EXPECT_EQ(f.GetText(), c.Expected) << "SetText " << c.Typed;
        // Clears the result of SetText, so that the typed text is judged alone and does not run
        // into the limit.
        f.SetTextWithoutNotify("");
        PlaceAt(f, {500, 500}, {600, 100});
        Tap({500, 500});
        Type(c.Typed);
        EXPECT_EQ(f.GetText(), c.Expected) << "typed " << c.Typed;
        // Gives up the focus before the field is destroyed, so the next case starts with no field
        // focused.
        f.DeactivateInputField();
        m_Rt.Destroy(f.Object());
        m_Rt.Step(kFrame);
    }
}

TEST_F(UiWidgetsTest, BackspaceRemovesAWholeMultiByteCharacter)
{
    InputField& f = UiFactory::CreateInputField(Root(), "f", "");
    PlaceAt(f, {500, 500}, {600, 100});
    // The characters take one, two and three bytes in UTF-8. Removing a single byte would leave a
    // broken sequence behind.
    f.SetText("añ€");
    Tap({500, 500});
    Type("\b");
    EXPECT_EQ(f.GetText(), "añ");
    Type("\b");
    EXPECT_EQ(f.GetText(), "a");
    // One character is left for three backspaces; the surplus ones must do nothing. The hint
    // returns although the field still has the focus.
    Type("\b\b\b");
    EXPECT_EQ(f.GetText(), "") << "more backspaces than characters";
    EXPECT_TRUE(f.Placeholder->Object().ActiveSelf());
}

TEST_F(UiWidgetsTest, DeactivatingAFocusedFieldEndsItsEdit)
{
    InputField& f = UiFactory::CreateInputField(Root(), "f", "");
    PlaceAt(f, {500, 500}, {600, 100});
    int ended = 0;
    f.OnEndEdit.Add([&](const std::string&) { ++ended; });
    Tap({500, 500});
    f.Object().SetActive(false);
    // The edit ends within SetActive itself, before another frame runs, so the callback is not
    // lost with the field.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(f.IsFocused());
    // The event system's own record of the focus is checked after a frame.
    m_Rt.Step(kFrame);
    EXPECT_EQ(UiEventSystem::Of(m_Rt).Focused(), nullptr);
}
