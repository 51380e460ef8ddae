// Finding components by class without RTTI: by the class a component was added as, by a base class that
// is declared with Castable<...> (which finds every subclass of it), and by the interfaces a Castable
// names. The answers are compared with the pointers the compiler converts to, so an interface pointer
// that is not adjusted to its part of the object fails.
#include "engine/core/runtime.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

using namespace Engine;

namespace
{
struct IListener : CastInterface
{
    virtual ~IListener() = default;
    virtual int Heard() = 0;
};
struct ITicker : CastInterface
{
    virtual ~ITicker() = default;
    virtual int Ticks() = 0;
};

struct Plain final : Component
{
};
struct Widget : Castable<Widget, Component>
{
};
struct Knob final : Widget // found as a Widget through Widget's declaration
{
};
struct Panel : Castable<Panel, Widget>
{
};
struct WidePanel final : Panel
{
};
struct ListeningPanel final : Castable<ListeningPanel, Panel, IListener>
{
    int Heard() override { return 1; }
};
struct Both final : Castable<Both, Component, IListener, ITicker>
{
    int Heard() override { return 2; }
    int Ticks() override { return 3; }
};

// Neither final nor declared: GetComponent<Undeclared> does not compile, because a subclass of it would
// not be found.
struct Undeclared : Widget
{
};
// Implements a looked-up interface without naming it in Castable<...>.
struct Forgets : Component, IListener
{
    int Heard() override { return 0; }
};

static_assert(CastTarget<Widget> && CastTarget<Panel> && CastTarget<ListeningPanel> && CastTarget<IListener>);
static_assert(!CastTarget<Undeclared>, "Widget's declaration does not speak for its subclasses");
static_assert(!CastTarget<Plain>, "a final class is found by the class it was added as alone");
static_assert(std::is_abstract_v<Forgets>, "so it cannot be added, and cannot be missed by a lookup");

struct ComponentLookupTest : ::testing::Test
{
    Runtime Rt;
    ComponentLookupTest()
    {
        Rt.Scenes().SetBuildList({{"Main", nullptr}});
        Rt.Scenes().LoadSceneNow(0);
    }
};
} // namespace

TEST_F(ComponentLookupTest, ByClassByDeclaredBaseAndByInterfaceInTheOrderAdded)
{
    GameObject& o = Rt.CreateObject("o");
    auto& plain = o.AddComponent<Plain>();
    auto& knob = o.AddComponent<Knob>();
    auto& wide = o.AddComponent<WidePanel>();
    auto& both = o.AddComponent<Both>();
    auto& listening = o.AddComponent<ListeningPanel>();
    auto& widget = o.AddComponent<Widget>();

    EXPECT_EQ(o.GetComponent<Plain>(), &plain);
    EXPECT_EQ(o.GetComponent<Knob>(), &knob);
    EXPECT_EQ(o.GetComponent<Both>(), &both);
    EXPECT_EQ(o.GetComponents<Widget>(), (std::vector<Widget*>{&knob, &wide, &listening, &widget}));
    EXPECT_EQ(o.GetComponents<Panel>(), (std::vector<Panel*>{&wide, &listening}));
    EXPECT_EQ(o.GetComponents<WidePanel>(), (std::vector<WidePanel*>{&wide}));
    EXPECT_EQ(o.GetComponents<IListener>(), (std::vector<IListener*>{&both, &listening}));
    EXPECT_EQ(o.GetComponents<ITicker>(), (std::vector<ITicker*>{&both}));
    EXPECT_EQ(o.GetComponent<ITicker>()->Ticks(), 3);

    // Another object has none of them; the lookups in children see the same classes.
    GameObject& parent = Rt.CreateObject("parent");
    auto& childPanel = Rt.CreateObject("child", &parent.GetTransform()).AddComponent<ListeningPanel>();
    EXPECT_EQ(parent.GetComponent<Widget>(), nullptr);
    EXPECT_EQ(parent.GetComponent<IListener>(), nullptr);
    EXPECT_EQ(parent.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<IListener>(), static_cast<IListener*>(&childPanel));
    EXPECT_EQ(parent.GetComponentsInChildren<Widget>(), (std::vector<Widget*>{&childPanel}));
}

TEST_F(ComponentLookupTest, CastBetweenTheClassesAndInterfacesOfOneObject)
{
    GameObject& o = Rt.CreateObject("o");
    auto& both = o.AddComponent<Both>();
    auto& knob = o.AddComponent<Knob>();
    IListener* listener = &both;

    // Checked at run time: comparing the addresses of two variables is no constant expression under
    // -fsanitize=undefined with g++ 12.
    EXPECT_NE(TypeKeyOf<Widget>(), TypeKeyOf<Panel>());
    EXPECT_EQ(TypeKeyOf<const Widget>(), TypeKeyOf<Widget>());
    EXPECT_EQ(Cast<ITicker>(listener), static_cast<ITicker*>(&both));
    EXPECT_EQ(Cast<Both>(listener), &both);
    EXPECT_EQ(Cast<Widget>(listener), nullptr);
    EXPECT_EQ(Cast<Widget>(static_cast<Component*>(&knob)), &knob);
    EXPECT_EQ(Cast<Panel>(static_cast<Component*>(&knob)), nullptr);
    EXPECT_EQ(Cast<IListener>(static_cast<Component*>(&knob)), nullptr);
    EXPECT_EQ(Cast<Widget>(static_cast<Component*>(nullptr)), nullptr);
}
