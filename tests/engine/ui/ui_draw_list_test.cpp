/*
 * Checks the flat list of draw items that a canvas produces and the order in which several
 * canvases are drawn. A fixture loads an empty scene, the tests build objects through UiFactory,
 * and CollectDrawItems walks the hierarchy and yields one item per visible graphic with its alpha,
 * pointer blocking, caret, pivot and rotation already resolved. Position in the list is drawing
 * order, so many checks compare names in sequence or rely on an index that follows from the order
 * of creation.
 */
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_factory.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class UiDrawListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen has the size of the reference resolution used here, so canvas units and
        // pixels coincide.
        m_Rt.Input().SetScreenSize(1080, 1920);
        m_Rt.Scenes().SetBuildList({{"ui", [this](Scene& s) { m_Scene = &s; }}});
        m_Rt.Scenes().LoadSceneNow(0);
    }

    // Turns the draw list into readable labels such as "a:text", so a wrong order shows at once in
    // the failure message. An item with a TextRef counts as text, any other as an image.
    std::vector<std::string> Names(const Canvas& c)
    {
        std::vector<UiDrawItem> items;
        CollectDrawItems(c, items);
        std::vector<std::string> out;
        for (const UiDrawItem& i : items)
            out.push_back(i.Owner->Name() + (i.TextRef ? ":text" : ":image"));
        return out;
    }

    Runtime m_Rt;
    Scene* m_Scene = nullptr;
};

} // namespace

TEST_F(UiDrawListTest, ItemsFollowTheHierarchyImageBeforeTextBeforeChildren)
{
    Canvas& canvas = UiFactory::CreateCanvas(*m_Scene, "canvas");
    Image& a = UiFactory::CreateImage(canvas.Object(), "a", glm::vec4(1.0f));
    // Image and text on one object give two items, with the image first so that the text is drawn
    // over it.
    a.Object().AddComponent<Text>();
    UiFactory::CreateImage(a.Object(), "a-child", glm::vec4(1.0f));
    Image& b = UiFactory::CreateImage(canvas.Object(), "b", glm::vec4(1.0f));
    UiFactory::CreateText(canvas.Object(), "c", "hello", 30.0f, glm::vec4(1.0f));
    EXPECT_EQ(Names(canvas),
              (std::vector<std::string>{"a:image", "a:text", "a-child:image", "b:image", "c:text"}));

    // The two switches differ in reach: deactivating b removes the object, while disabling a's
    // image leaves the text on the same object and the child in the list.
    b.Object().SetActive(false);
    a.SetEnabled(false);
    EXPECT_EQ(Names(canvas), (std::vector<std::string>{"a:text", "a-child:image", "c:text"}))
        << "inactive objects and disabled graphics are not drawn";
}

TEST_F(UiDrawListTest, CanvasGroupsMultiplyAlphaAndCanLetThePointerThrough)
{
    Canvas& canvas = UiFactory::CreateCanvas(*m_Scene, "canvas");
    RectTransform& outer = UiFactory::CreateRect(canvas.Object(), "outer");
    CanvasGroup& g1 = outer.Object().AddComponent<CanvasGroup>();
    // The alphas multiply down the tree: the leaf gets 0.5 * 0.4 = 0.2, the sibling outside the
    // inner group just 0.5.
    g1.SetAlpha(0.5f);
    RectTransform& inner = UiFactory::CreateRect(outer.Object(), "inner");
    CanvasGroup& g2 = inner.Object().AddComponent<CanvasGroup>();
    g2.SetAlpha(0.4f);
    // The inner group lets the pointer through for its leaf although the outer group blocks; the
    // sibling keeps blocking.
    g2.SetBlocksRaycasts(false);
    UiFactory::CreateImage(inner.Object(), "leaf", glm::vec4(1.0f));
    UiFactory::CreateImage(outer.Object(), "sibling", glm::vec4(1.0f));
    std::vector<UiDrawItem> items;
    CollectDrawItems(canvas, items);
    // Asserted before indexing. Item 0 is the leaf, since "inner" was created before "sibling" and
    // its children come first.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].Alpha, 0.2f);
    EXPECT_FALSE(items[0].BlocksPointer);
    EXPECT_FLOAT_EQ(items[1].Alpha, 0.5f);
    EXPECT_TRUE(items[1].BlocksPointer);
    g1.SetEnabled(false);
    // Emptied so that the indices below belong to the second collection alone.
    items.clear();
    CollectDrawItems(canvas, items);
    EXPECT_FLOAT_EQ(items[1].Alpha, 1.0f) << "a disabled group has no effect";
}

TEST_F(UiDrawListTest, CanvasesSortBySortingOrderAndANestedCanvasDrawsOnItsOwn)
{
    // The last argument is the sorting order. The front canvas is created later but has the lower
    // number, so creation order cannot produce the expected result by chance.
    Canvas& back = UiFactory::CreateCanvas(*m_Scene, "back", {1080, 1920}, 0.5f, 5);
    Canvas& front = UiFactory::CreateCanvas(*m_Scene, "front", {1080, 1920}, 0.5f, -2);
    GameObject& nestedObject = m_Scene->CreateObject("nested", &back.Object().GetTransform());
    // A nested canvas takes part in the sorting with its own order, not that of its parent, and
    // its content is missing from the parent's list; otherwise it would be drawn twice.
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    UiFactory::CreateImage(nestedObject, "in-nested", glm::vec4(1.0f));
    UiFactory::CreateImage(back.Object(), "in-back", glm::vec4(1.0f));
    const std::vector<const Canvas*> order = SortedCanvases(m_Rt);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &front);
    EXPECT_EQ(order[1], &nested) << "sorting order 0, between -2 and 5";
    EXPECT_EQ(order[2], &back);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"in-back:image"}));
    EXPECT_EQ(Names(nested), (std::vector<std::string>{"in-nested:image"}));
    // Two remain, so disabling a canvas does not take the nested one away.
    back.SetEnabled(false);
    EXPECT_EQ(SortedCanvases(m_Rt).size(), 2u);
}

TEST_F(UiDrawListTest, TheFocusedFieldsTextCarriesTheCaret)
{
    Canvas& canvas = UiFactory::CreateCanvas(*m_Scene, "canvas");
    InputField& field = UiFactory::CreateInputField(canvas.Object(), "field", "hint");
    // Looks for the item of the field's own text, as the hint is a text too. The answer is nullptr
    // both when that text has no item and when its item carries no caret.
    auto caretOf = [&]() -> const InputField*
    {
        std::vector<UiDrawItem> items;
        CollectDrawItems(canvas, items);
        for (const UiDrawItem& i : items)
            if (i.TextRef == field.TextComponent.Get())
                return i.CaretOf;
        return nullptr;
    };
    EXPECT_EQ(caretOf(), nullptr);
    field.ActivateInputField();
    // The field is still empty here, so an empty text must yield an item while focused, or the
    // caret would have nothing to hang on.
    EXPECT_EQ(caretOf(), &field);
    field.DeactivateInputField();
    EXPECT_EQ(caretOf(), nullptr);
}

TEST_F(UiDrawListTest, RotationAndPivotComeFromTheTransforms)
{
    Canvas& canvas = UiFactory::CreateCanvas(*m_Scene, "canvas");
    canvas.SetScaleMode(Canvas::ScaleModes::ConstantPixelSize);
    Image& image = UiFactory::CreateImage(canvas.Object(), "hand", glm::vec4(1.0f));
    RectTransform& r = *image.Object().GetComponent<RectTransform>();
    // The pivot lies on (200, 400), a quarter in from the left and at the top: the left edge is
    // 200 - 0.25 * 100 = 175 and the top edge 400.
    r.Place({0, 0}, {0.25f, 1.0f}, {200, 400}, {100, 80});
    image.GetTransform().SetLocalEulerAngles({0, 0, 30});
    std::vector<UiDrawItem> items;
    CollectDrawItems(canvas, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].RotationDegrees, 30.0f, 1e-3f);
    EXPECT_NEAR(items[0].Pivot.x, 200.0f, 1e-3f);
    EXPECT_NEAR(items[0].Pivot.y, 400.0f, 1e-3f);
    // The rectangle is reported unrotated; the renderer gets the angle and the pivot separately
    // and has to turn it itself.
    EXPECT_NEAR(items[0].Screen.Min.x, 175.0f, 1e-3f);
    EXPECT_NEAR(items[0].Screen.Max.y, 400.0f, 1e-3f);
}
