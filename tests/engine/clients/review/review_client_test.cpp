// The in-app review clients: the two steps, their errors, the presenter and the trace.
#include "engine/clients/review/headless_review_presenter.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/scripted_review_client.h"
#include "engine/clients/review/simulated_review_client.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Engine;

namespace
{
// Runs the simulated client in a Runtime and gathers its review trace as short words, with "!"
// added when the record carries an error.
struct SimulatedReviewTest : ::testing::Test
{
    Runtime Rt;
    std::shared_ptr<HeadlessReviewPresenter> Presenter = std::make_shared<HeadlessReviewPresenter>();
    std::shared_ptr<SimulatedReviewClient> Client;
    std::vector<std::string> Trace;
    // Declared after the vector it fills, so it is destroyed first and no record can reach a
    // vector that is gone. Before "::" only types and namespaces are considered, so the member
    // called Trace does not hide the engine's.
    Trace::ScopedSink Sink{
        [this](const Json& r)
        {
            if (r["ev"] == "review")
                Trace.push_back(r["action"].get<std::string>() + (r["error"].get<bool>() ? "!" : ""));
        }};

    void Use(ReviewSimulation sim)
    {
        Client = std::make_shared<SimulatedReviewClient>(sim, Presenter);
        Rt.Service<ReviewService>().SetClient(Client);
    }
    void StepFor(double seconds, double dt = 0.1)
    {
        // The margin absorbs rounding: nine additions of 0.1 give slightly less than 0.9, so
        // without it StepFor(0.9) would take a tenth step and reach the closing time of 1.0 too
        // early.
        for (double t = 0; t < seconds - 1e-9; t += dt)
            Rt.Step(dt);
    }
};
} // namespace

TEST_F(SimulatedReviewTest, RequestThenLaunchShowsTheDialogAndCompletesWhenItIsLeft)
{
    Presenter->CloseAfter = 1.0;
    Use({.RequestLatency = 0.3});
    auto request = Client->RequestReviewFlow();
    StepFor(0.2);
    EXPECT_FALSE(request->IsDone());
    StepFor(0.1);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->Result().has_value());

    auto launch = Client->LaunchReviewFlow(*request->Result());
    // The dialog opens within the launch call itself, before any frame.
    EXPECT_TRUE(Presenter->DialogOpen());
    // With CloseAfter at 1.0, the dialog is still open after 0.9 s and has closed after 1.1 s.
    StepFor(0.9);
    EXPECT_FALSE(launch->IsDone());
    StepFor(0.2);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(Trace, (std::vector<std::string>{"request", "launch", "done"}));
}

TEST_F(SimulatedReviewTest, ATicketIsGoodForOneLaunchOnly)
{
    Use({.RequestLatency = 0.0});
    auto request = Client->RequestReviewFlow();
    // Even with no latency, the result arrives in a frame and not inside the call.
    Rt.Step(0.1);
    const ReviewInfo ticket = *request->Result();
    auto first = Client->LaunchReviewFlow(ticket);
    auto second = Client->LaunchReviewFlow(ticket);
    // A ticket that no request here has returned is refused just like a used one.
    auto forged = Client->LaunchReviewFlow(ReviewInfo{999});
    Rt.Step(0.1);
    EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(second->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(forged->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(Presenter->DialogsShown(), 1);
}

TEST_F(SimulatedReviewTest, EitherStepCanBeSetToFail)
{
    Use({.RequestLatency = 0.0, .RequestError = ReviewErrorCode::ServiceUnavailable});
    auto request = Client->RequestReviewFlow();
    Rt.Step(0.1);
    EXPECT_TRUE(request->Failed());
    EXPECT_FALSE(request->Result().has_value());

    // Simulation gives access to the settings in use, so the same client behaves differently from
    // the next call on.
    Client->Simulation().RequestError = ReviewErrorCode::NoError;
    Client->Simulation().LaunchError = ReviewErrorCode::Internal;
    auto again = Client->RequestReviewFlow();
    Rt.Step(0.1);
    auto launch = Client->LaunchReviewFlow(*again->Result());
    Rt.Step(0.1);
    EXPECT_EQ(launch->Error(), ReviewErrorCode::Internal);
    EXPECT_EQ(Presenter->DialogsShown(), 0);
    EXPECT_EQ(Trace, (std::vector<std::string>{"request!", "request", "launch!"}));
}

TEST(ReviewOperationTest, CompletesOnceAndPublishesItsResultAcrossThreads)
{
    auto operation = std::make_shared<ReviewRequestOperation>();
    std::thread worker([operation] { operation->Complete(ReviewErrorCode::NoError, ReviewInfo{42}); });
    // Joining fixes the order: the worker's completion is the first, so the one below must be
    // refused and leave ticket 42 in place.
    worker.join();
    EXPECT_FALSE(operation->Complete(ReviewErrorCode::Internal, ReviewInfo{1}));
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(operation->Result()->Ticket, 42u);
}

TEST(ScriptedReviewTest, CompletesTheOldestWaitingOperation)
{
    ScriptedReviewClient client;
    auto a = client.RequestReviewFlow();
    auto b = client.RequestReviewFlow();
    // The error goes to a, the older request; b gets its ticket from the second call, and the
    // third finds nothing waiting and returns false.
    EXPECT_TRUE(client.CompleteRequest(ReviewErrorCode::ServiceUnavailable));
    EXPECT_TRUE(a->Failed());
    EXPECT_FALSE(b->IsDone());
    EXPECT_TRUE(client.CompleteRequest());
    EXPECT_FALSE(client.CompleteRequest());
    auto launch = client.LaunchReviewFlow(*b->Result());
    EXPECT_EQ(client.LaunchedTickets().back(), *b->Result());
    EXPECT_FALSE(launch->IsDone());
    EXPECT_TRUE(client.CompleteLaunch());
    EXPECT_TRUE(launch->IsDone());
}
