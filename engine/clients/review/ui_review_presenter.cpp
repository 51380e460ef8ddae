/*
 * Builds the review dialog anew on each ShowReviewDialog and takes it down in Leave, the one place
 * that runs the done callback. The canvas is kept between dialogs, while the widgets are created
 * under a single backdrop, which is the object Leave destroys. Button handlers reach the presenter
 * through a small shared cell holding its address; the destructor clears that cell, so a click
 * that comes later does nothing.
 */
#include "engine/clients/review/ui_review_presenter.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_factory.h"

#include <utility>

namespace Engine
{

UiReviewPresenter::UiReviewPresenter(Runtime& runtime, std::string productName)
    : m_Runtime(runtime), m_ProductName(std::move(productName)),
      m_Self(std::make_shared<UiReviewPresenter*>(this))
{
}

UiReviewPresenter::~UiReviewPresenter()
{
    *m_Self = nullptr;
}

void UiReviewPresenter::ShowReviewDialog(std::function<void()> done)
{
    // A second request while the dialog is up leaves the first one first.
    Leave();
    // Stored only after Leave has run, since Leave would otherwise call and clear the new
    // callback.
    m_Done = std::move(done);
    m_Stars = 0;
    if (!m_Canvas)
    {
        Canvas& c = UiFactory::CreateCanvas(m_Runtime.Scenes().PersistentScene(), "Review",
                                            {1080.0f, 1920.0f}, 0.5f, 1001);
        m_Runtime.DontDestroyOnLoad(c.Object());
        m_Canvas = &c.Object();
    }
    Image& backdrop = UiFactory::CreateImage(*m_Canvas, "Review dialog", {0.08f, 0.09f, 0.13f, 0.55f});
    backdrop.Object().GetComponent<RectTransform>()->Stretch();
    m_Dialog = &backdrop.Object();
    UiEventSystem::Of(m_Runtime).HoldInputWhileAlive(backdrop.Object());

    Image& card = UiFactory::CreateImage(backdrop.Object(), "Card", UiFactory::kPaper, "", {860.0f, 640.0f});
    card.CornerRadius = 48.0f;
    card.ShadowColor = {0.0f, 0.0f, 0.0f, 0.35f};
    card.ShadowBlur = 40.0f;
    Text& title = UiFactory::CreateText(card.Object(), "Title", "Enjoying " + m_ProductName + "?", 58.0f,
                                        UiFactory::kInk);
    title.Bold = true;
    title.Object().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f},
                                                        {780.0f, 80.0f});
    Text& hint =
        UiFactory::CreateText(card.Object(), "Hint", "Tap a star to rate it.", 40.0f, UiFactory::kMutedInk);
    hint.Object().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f},
                                                       {780.0f, 60.0f});

    // The handlers hold the cell weakly, so a button that outlives the presenter finds nothing to
    // lock.
    std::weak_ptr<UiReviewPresenter*> self = m_Self;
    m_StarImages.clear();
    for (int i = 0; i < 5; ++i)
    {
        Button& star = UiFactory::CreateButton(card.Object(), "Star", "", glm::vec4(0.0f), {120.0f, 120.0f});
        star.TargetGraphic->ShadowColor = glm::vec4(0.0f);
        // The x offsets run -280, -140, 0, 140, 280: a centred row of 120-wide stars with gaps of
        // 20.
        star.Object().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.5f, 0.5f},
                                                           {-280.0f + 140.0f * i, -300.0f}, {120.0f, 120.0f});
        Image& icon =
            UiFactory::CreateImage(star.Object(), "Icon", UiFactory::kTrack, "star", {110.0f, 110.0f});
        // The icon covers nearly the whole button, so it is kept out of hit tests to leave the tap
        // to the button.
        icon.RaycastTarget = false;
        m_StarImages.emplace_back(&icon);
        star.OnClick.Add(
            [self, i]
            {
                if (auto p = self.lock(); p && *p)
                    (*p)->SetStars(i + 1);
            });
    }
    Button& later =
        UiFactory::CreateButton(card.Object(), "Not now", "Not now", UiFactory::kMutedInk, {340.0f, 110.0f});
    later.Object().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {-190.0f, 60.0f},
                                                        {340.0f, 110.0f});
    Button& submit =
        UiFactory::CreateButton(card.Object(), "Submit", "Submit", UiFactory::kAccent, {340.0f, 110.0f});
    submit.Object().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {190.0f, 60.0f},
                                                         {340.0f, 110.0f});
    // Both buttons get the same handler, so the picked stars make no difference to how the dialog
    // ends.
    for (Button* b : {&later, &submit})
        b->OnClick.Add(
            [self]
            {
                if (auto p = self.lock(); p && *p)
                    (*p)->Leave();
            });
}

// Repaints the whole row, so a lower pick also clears stars lit before: after 4, picking 2 leaves
// indexes 0 and 1 lit.
void UiReviewPresenter::SetStars(int stars)
{
    m_Stars = stars;
    for (int i = 0; i < static_cast<int>(m_StarImages.size()); ++i)
        if (Image* image = m_StarImages[static_cast<std::size_t>(i)].Get())
            image->Color = i < stars ? glm::vec4(0.99f, 0.75f, 0.22f, 1.0f) : UiFactory::kTrack;
}

// Does nothing when no dialog is up and no callback is waiting, so ShowReviewDialog can call it
// unconditionally.
void UiReviewPresenter::Leave()
{
    if (GameObject* dialog = m_Dialog.Get())
        m_Runtime.Destroy(*dialog);
    m_Dialog.Reset();
    m_StarImages.clear();
    // The callback is moved out before it runs, so if it shows another dialog, the nested Leave
    // finds m_Done empty and cannot run it twice.
    if (auto done = std::exchange(m_Done, nullptr))
        done();
}

} // namespace Engine
