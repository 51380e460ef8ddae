// RateUsController: the two steps, their guards, the stored "app_rated" and what a failure leaves behind.
#include "engine/clients/review/headless_review_presenter.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/scripted_review_client.h"
#include "engine/clients/review/simulated_review_client.h"
#include "game/services/rate_us_controller.h"
#include "services_test_support.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ServicesTest;
using Engine::ReviewErrorCode;

namespace
{
// The controller is a plain object rather than a component, so it needs a component in the scene
// to be bound to. This empty one serves only as that host, and destroying its object shows how the
// controller behaves without it.
struct Host : Engine::Component
{
};

// The scripted client answers nothing by itself. A test completes the request and then the launch
// by hand, stepping the world after each, which makes the states in between visible.
struct RateUsControllerTest : ::testing::Test
{
    World W;
    std::shared_ptr<Engine::ScriptedReviewClient> Review = std::make_shared<Engine::ScriptedReviewClient>();
    Host* HostComponent = nullptr;
    std::unique_ptr<RateUsController> Controller;

    // Must run first in each test that uses the fixture's controller, since HostComponent and
    // Controller are null before it. The host has to exist before the controller can take a
    // reference to it.
    void Build()
    {
        W.Rt.Service<Engine::ReviewService>().SetClient(Review);
        W.Load([&](Engine::Scene& scene)
               { HostComponent = &scene.CreateObject("Host").AddComponent<Host>(); });
        Controller = std::make_unique<RateUsController>(*HostComponent);
    }
    // A missing key also reads as 0, so tests that need to prove nothing was stored ask HasKey
    // instead.
    int Rated() { return W.Rt.Prefs().GetInt(RateUsController::AppRatedKey, 0); }
};
} // namespace

TEST_F(RateUsControllerTest, ALaunchWithoutErrorIsStoredAndEndsEveryLaterAttempt)
{
    Build();
    Controller->ShowRateUsDialog();
    // The flag is set within the call itself, before the client has answered anything.
    EXPECT_TRUE(Controller->IsShown);
    EXPECT_TRUE(Controller->RequestInProgress());
    ASSERT_EQ(Review->Requests().size(), 1u);
    Review->CompleteRequest();
    // Gives the controller time to take up the result and go on to the launch, which it does
    // without another call.
    W.Step(2);
    EXPECT_FALSE(Controller->RequestInProgress());
    EXPECT_TRUE(Controller->HoldsReviewInfo());
    ASSERT_EQ(Review->Launches().size(), 1u);
    // The launch must use the very ticket that the request returned.
    EXPECT_EQ(Review->LaunchedTickets()[0], *Review->Requests()[0]->Result());
    EXPECT_TRUE(Controller->IsShown);

    Review->CompleteLaunch();
    W.Step(2);
    EXPECT_FALSE(Controller->IsShown);
    EXPECT_FALSE(Controller->HoldsReviewInfo());
    EXPECT_EQ(Rated(), 1);
    EXPECT_TRUE(Controller->WasShownAlready());
    // The stored 1 blocks this call, so the number of requests stays at one.
    Controller->ShowRateUsDialog();
    EXPECT_EQ(Review->Requests().size(), 1u);
}

// Only the exact value 1 means rated. A test for non-zero would wrongly block 2 and -1.
TEST_F(RateUsControllerTest, TheStoredValueCountsOnlyWhenItIsOne)
{
    const struct
    {
        int Stored;
        bool Attempt;
    } cases[] = {{1, false}, {2, true}, {0, true}, {-1, true}};
    for (const auto& c : cases)
    {
        // A fresh world for each case keeps stored values and requests from carrying over into the
        // next.
        World w;
        auto review = std::make_shared<Engine::ScriptedReviewClient>();
        w.Rt.Service<Engine::ReviewService>().SetClient(review);
        w.Rt.Prefs().SetInt(RateUsController::AppRatedKey, c.Stored);
        Host* host = nullptr;
        w.Load([&](Engine::Scene& scene) { host = &scene.CreateObject("Host").AddComponent<Host>(); });
        RateUsController controller(*host);
        controller.ShowRateUsDialog();
        EXPECT_EQ(review->Requests().size(), c.Attempt ? 1u : 0u) << "stored " << c.Stored;
    }
}

TEST_F(RateUsControllerTest, CallsWhileAnAttemptRunsAreIgnored)
{
    Build();
    Controller->ShowRateUsDialog();
    Controller->ShowRateUsDialog(); // the same frame
    EXPECT_EQ(Review->Requests().size(), 1u);
    Review->CompleteRequest();
    W.Step(2);
    // RequestInProgress is already false at this point, so the held ticket is what has to turn the
    // call away.
    Controller->ShowRateUsDialog(); // the ticket is held while launching
    EXPECT_EQ(Review->Requests().size(), 1u);
}

TEST_F(RateUsControllerTest, AFailedRequestEndsQuietlyAndALaterCallMayTryAgain)
{
    Build();
    Controller->ShowRateUsDialog();
    Review->CompleteRequest(ReviewErrorCode::ServiceUnavailable);
    W.Step(2);
    EXPECT_FALSE(Controller->IsShown);
    EXPECT_FALSE(Controller->RequestInProgress());
    EXPECT_FALSE(Controller->HoldsReviewInfo());
    EXPECT_TRUE(Review->Launches().empty());
    // Checks for the key itself, because a stored 0 would look the same as no value through
    // GetInt.
    EXPECT_FALSE(W.Rt.Prefs().HasKey(RateUsController::AppRatedKey));
    Controller->ShowRateUsDialog();
    EXPECT_EQ(Review->Requests().size(), 2u);
}

TEST_F(RateUsControllerTest, AFailedLaunchStoresNothing)
{
    Build();
    Controller->ShowRateUsDialog();
    Review->CompleteRequest();
    W.Step(2);
    // A failed launch also gives up its ticket. The later call therefore starts over with a second
    // request instead of launching the old ticket again.
    Review->CompleteLaunch(ReviewErrorCode::Internal);
    W.Step(2);
    EXPECT_FALSE(Controller->IsShown);
    EXPECT_FALSE(Controller->HoldsReviewInfo());
    EXPECT_FALSE(W.Rt.Prefs().HasKey(RateUsController::AppRatedKey));
    Controller->ShowRateUsDialog();
    EXPECT_EQ(Review->Requests().size(), 2u);
}

TEST_F(RateUsControllerTest, NoHostNoAttempt)
{
    Build();
    // The controller outlives its host here. It has to notice that and neither ask the client nor
    // mark itself as shown.
    W.Rt.Destroy(HostComponent->Object());
    W.Step();
    Controller->ShowRateUsDialog();
    EXPECT_TRUE(Review->Requests().empty());
    EXPECT_FALSE(Controller->IsShown);
}

TEST_F(RateUsControllerTest, RatedOnceAlsoAfterARestartWithTheSimulatedService)
{
    // Both worlds share this store, which plays the part of the storage that survives a restart.
    auto prefs = std::make_shared<Engine::MemoryKeyValueStore>();
    // With 2.0 the dialog is still open after the first second of stepping and gone by the third.
    auto presenter = std::make_shared<Engine::HeadlessReviewPresenter>(2.0);
    {
        World w;
        w.Rt.SetPrefs(prefs);
        w.Rt.Service<Engine::ReviewService>().SetClient(
            std::make_shared<Engine::SimulatedReviewClient>(Engine::ReviewSimulation{}, presenter));
        Host* host = nullptr;
        w.Load([&](Engine::Scene& scene) { host = &scene.CreateObject("Host").AddComponent<Host>(); });
        RateUsController controller(*host);
        controller.ShowRateUsDialog();
        w.StepFor(1.0);
        EXPECT_TRUE(presenter->DialogOpen());
        EXPECT_EQ(prefs->GetInt(RateUsController::AppRatedKey, 0), 0) << "not before the dialog is left";
        w.StepFor(2.0);
        EXPECT_FALSE(controller.IsShown);
    }
    // Read after the first world and its controller are destroyed, so the value no longer depends
    // on either.
    EXPECT_EQ(prefs->GetInt(RateUsController::AppRatedKey, 0), 1);
    World w;
    w.Rt.SetPrefs(prefs);
    // A scripted client in the second world makes any attempt countable, and none may be made.
    auto review = std::make_shared<Engine::ScriptedReviewClient>();
    w.Rt.Service<Engine::ReviewService>().SetClient(review);
    Host* host = nullptr;
    w.Load([&](Engine::Scene& scene) { host = &scene.CreateObject("Host").AddComponent<Host>(); });
    RateUsController controller(*host);
    controller.ShowRateUsDialog();
    EXPECT_TRUE(review->Requests().empty());
    EXPECT_EQ(presenter->DialogsShown(), 1);
}
