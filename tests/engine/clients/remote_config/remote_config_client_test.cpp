// The behaviour every remote configuration client shares (through the in-memory client), the unavailable
// client, and the runtime's service that hands clients out.
#include "engine/clients/remote_config/remote_config_memory_client.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/clients/remote_config/remote_config_unavailable_client.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/json.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using namespace Engine;
using namespace std::chrono_literals;

class RemoteConfigClientTest : public ::testing::Test
{
protected:
    // Declared before the client, which is built from it, so the runtime is also destroyed after
    // the client.
    Runtime m_Runtime;
    // One number and one string, as the remote source would hold them. GetValue does not show them
    // until a fetch has succeeded and Activate has been called.
    std::shared_ptr<MemoryRemoteConfigClient> m_Client = std::make_shared<MemoryRemoteConfigClient>(
        m_Runtime, Engine::Json{{"ads_cooldown", 5}, {"removed_levels", "3,4"}});

    // Fetches and steps until the completion has run; returns how many frames that took.
    int FetchAndWait(std::chrono::seconds expiration = 600s)
    {
        bool done = false;
        m_Client->Fetch(expiration, [&] { done = true; });
        int frames = 0;
        // The limit of ten frames turns a completion that never comes into a failed check instead
        // of an endless loop.
        while (!done && frames < 10)
        {
            // Each frame moves the runtime's clock by one second, so a call to this helper also
            // ages cached values. The expiry test below counts on that.
            m_Runtime.Step(1.0);
            ++frames;
        }
        EXPECT_TRUE(done);
        return frames;
    }

    // AsInt64 gives an optional too, so an empty result means either that the key has no value or
    // that its value gave no integer.
    std::optional<std::int64_t> Int(const std::string& key)
    {
        std::optional<RemoteConfigValue> value = m_Client->GetValue(key);
        return value ? value->AsInt64() : std::nullopt;
    }
};

TEST_F(RemoteConfigClientTest, DefaultsAnswerUntilFetchedValuesAreActivated)
{
    // The default of 27 differs from the remote 5, so each check below shows which of the two sets
    // answered.
    m_Client->SetDefaults({{"ads_cooldown", std::int32_t{27}}, {"level_to_rate", std::int32_t{7}}});
    EXPECT_EQ(Int("ads_cooldown"), 27);
    EXPECT_EQ(m_Client->GetValue("removed_levels"), std::nullopt) << "no default, nothing activated";
    FetchAndWait();
    EXPECT_EQ(m_Client->LastFetchInfo().Status, RemoteConfigFetchStatus::Success);
    EXPECT_EQ(Int("ads_cooldown"), 27) << "fetched values wait for activation";
    // Activate returns true only when newly fetched values were waiting. The second call below
    // finds none and returns false, leaving the values as they are.
    EXPECT_TRUE(m_Client->Activate());
    EXPECT_EQ(Int("ads_cooldown"), 5);
    EXPECT_EQ(Int("level_to_rate"), 7) << "keys without a remote value keep their default";
    EXPECT_EQ(m_Client->GetValue("removed_levels")->AsString(), "3,4");
    EXPECT_FALSE(m_Client->Activate()) << "nothing new waits";
}

TEST_F(RemoteConfigClientTest, LaterDefaultForTheSameKeyWins)
{
    m_Client->SetDefaults({{"a", std::int32_t{1}}, {"a", std::int32_t{2}}});
    EXPECT_EQ(Int("a"), 2);
    // A second call does not merge with the first: it names only "b", so "a" loses its default and
    // has no value at all.
    m_Client->SetDefaults({{"b", std::int32_t{3}}});
    EXPECT_EQ(m_Client->GetValue("a"), std::nullopt) << "defaults are replaced as a whole";
}

TEST_F(RemoteConfigClientTest, CompletionsNeverRunInsideTheCallButAtTheNextDrain)
{
    bool checked = false;
    bool fetched = false;
    m_Client->CheckDependencies([&](RemoteConfigDependencyStatus status)
                                { checked = status == RemoteConfigDependencyStatus::Available; });
    m_Client->Fetch(0s, [&] { fetched = true; });
    EXPECT_FALSE(checked);
    EXPECT_FALSE(fetched);
    // Draining the main thread's queue is enough to run both completions; no frame has to be
    // stepped.
    m_Runtime.MainThread().Drain();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fetched);
}

TEST_F(RemoteConfigClientTest, FailedOrPendingFetchKeepsTheValuesInForce)
{
    FetchAndWait();
    ASSERT_TRUE(m_Client->Activate());
    const struct
    {
        RemoteConfigFetchStatus Outcome;
    } outcomes[] = {{RemoteConfigFetchStatus::Failure}, {RemoteConfigFetchStatus::Pending}};
    // Both outcomes must leave 5 in force. The expiry of zero makes each fetch go to the source,
    // since a cached answer would hide the outcome being tested.
    for (const auto& o : outcomes)
    {
        m_Client->SetFetchOutcome(o.Outcome);
        // Offers 99 so that a fetch that wrongly kept its values would be noticed: Activate would
        // return true and the value would change.
        m_Client->SetRemoteValues({{"ads_cooldown", 99}});
        FetchAndWait(0s);
        EXPECT_EQ(m_Client->LastFetchInfo().Status, o.Outcome);
        EXPECT_FALSE(m_Client->Activate());
        EXPECT_EQ(Int("ads_cooldown"), 5);
    }
    m_Client->SetFetchOutcome(RemoteConfigFetchStatus::Success);
    FetchAndWait(0s);
    EXPECT_TRUE(m_Client->Activate());
    EXPECT_EQ(Int("ads_cooldown"), 99);
}

TEST_F(RemoteConfigClientTest, ActivationReplacesTheWholeRemoteSet)
{
    FetchAndWait();
    m_Client->Activate();
    // The new set lacks "ads_cooldown", and no default was given for it, so after activation the
    // key is gone and does not keep its old 5.
    m_Client->SetRemoteValues({{"level_to_rate", 3}});
    FetchAndWait(0s);
    m_Client->Activate();
    EXPECT_EQ(Int("level_to_rate"), 3);
    EXPECT_EQ(m_Client->GetValue("ads_cooldown"), std::nullopt);
}

TEST_F(RemoteConfigClientTest, FreshValuesAreServedFromTheCacheUntilTheyExpire)
{
    FetchAndWait(600s); // requested at t = 0
    m_Client->SetRemoteValues({{"ads_cooldown", 11}});
    // The first fetch was made at 0 and its wait took one frame, so 598 more bring the clock to
    // 599. The next fetch finds values aged 599 s, still under 600, and its own wait frame moves
    // the clock to 600, where an age equal to the expiry already counts as expired.
    for (int i = 0; i < 598; ++i)
        m_Runtime.Step(1.0);
    FetchAndWait(600s); // asked at t = 599: still fresh
    // SourceReadCount rises only when the source is really read, while FetchCount also includes
    // the fetch answered from the cache.
    EXPECT_EQ(m_Client->SourceReadCount(), 1u);
    EXPECT_EQ(m_Client->FetchCount(), 2u);
    EXPECT_EQ(m_Client->LastFetchInfo().Status, RemoteConfigFetchStatus::Success);
    // Puts the 5 of the first fetch in force. The 11 set since then has not been read yet.
    m_Client->Activate();
    EXPECT_EQ(Int("ads_cooldown"), 5);
    FetchAndWait(600s); // asked at t = 600: expired
    EXPECT_EQ(m_Client->SourceReadCount(), 2u);
    m_Client->Activate();
    EXPECT_EQ(Int("ads_cooldown"), 11);
    EXPECT_EQ(m_Client->LastCacheExpiration(), 600s);
}

TEST(RemoteConfigClientCacheTest, AFetchOneExpiryAfterTheLastReadsAgainWhateverTheFrameStep)
{
    // The game fetches again 600 s after each fetch, with a 600 s expiry: the runtime's clock, a sum of
    // frame steps, must not leave the age a rounding error short of the expiry.
    for (double dt : {0.1, 0.05, 1.0 / 60.0, 1.0 / 30.0})
    {
        SCOPED_TRACE(dt);
        Runtime runtime;
        MemoryRemoteConfigClient client(runtime, Engine::Json{{"ads_cooldown", 5}});
        // A step of 0.1 gives 6000 frames and 1/60 gives 36000. Rounding matters because the
        // quotient may land just under the whole number, and a plain cast would then lose a frame.
        const int framesPerCycle = static_cast<int>(std::lround(600.0 / dt));
        runtime.Step(dt);
        for (int cycle = 1; cycle <= 4; ++cycle)
        {
            bool done = false;
            client.Fetch(600s, [&] { done = true; });
            runtime.Step(dt);
            ASSERT_TRUE(done);
            EXPECT_EQ(client.SourceReadCount(), static_cast<std::size_t>(cycle)) << "cycle " << cycle;
            // Starts at 1 because the step that ran the completion belongs to the cycle: with 0.1
            // that is 1 + 5999 = 6000 frames, or 600 s from one fetch to the next.
            for (int i = 1; i < framesPerCycle; ++i)
                runtime.Step(dt);
        }
    }
}

TEST_F(RemoteConfigClientTest, AFailedFetchIsNotCached)
{
    m_Client->SetFetchOutcome(RemoteConfigFetchStatus::Failure);
    FetchAndWait(600s);
    m_Client->SetFetchOutcome(RemoteConfigFetchStatus::Success);
    // Comes one second after the failure and well within the 600 s, so a cached failure would have
    // answered it without a second read.
    FetchAndWait(600s);
    EXPECT_EQ(m_Client->SourceReadCount(), 2u);
    EXPECT_EQ(m_Client->LastFetchInfo().Status, RemoteConfigFetchStatus::Success);
}

TEST_F(RemoteConfigClientTest, HeldCompletionsWaitForRelease)
{
    m_Client->SetHoldCompletions(true);
    int checks = 0;
    int fetches = 0;
    m_Client->CheckDependencies([&](RemoteConfigDependencyStatus) { ++checks; });
    m_Client->Fetch(0s, [&] { ++fetches; });
    for (int i = 0; i < 5; ++i)
        m_Runtime.Step(1.0);
    EXPECT_EQ(checks + fetches, 0);
    EXPECT_EQ(m_Client->HeldCount(), 2u);
    // Set after the fetch was asked for, yet the fetch ends as Pending: the outcome of a held
    // fetch is decided on release, not at the call.
    m_Client->SetFetchOutcome(RemoteConfigFetchStatus::Pending);
    EXPECT_EQ(m_Client->ReleaseHeld(), 2u);
    // ReleaseHeld returns how many completions it let go, here the check and the fetch, and this
    // frame gives them the chance to run.
    m_Runtime.Step(1.0);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(m_Client->LastFetchInfo().Status, RemoteConfigFetchStatus::Pending);
}

TEST_F(RemoteConfigClientTest, CompletionOfAClientThatHasGoneIsDropped)
{
    bool called = false;
    m_Client->Fetch(0s, [&] { called = true; });
    // Drops the last owner while the completion is still queued. It is then discarded without a
    // call, so whoever waits for a completion must keep the client alive.
    m_Client.reset();
    m_Runtime.Step(1.0);
    EXPECT_FALSE(called);
}

TEST_F(RemoteConfigClientTest, RemoteValuesThatAreNotAnObjectFailTheFetch)
{
    MemorySink lines;
    Log::ScopedSink scoped(lines);
    Log::SetStderr(false);
    // An array is valid JSON but has no keys to look up. The fetch fails as Invalid, and its
    // completion still runs, which FetchAndWait checks.
    m_Client->SetRemoteValues(Engine::Json::array({1, 2}));
    FetchAndWait();
    Log::SetStderr(true);
    EXPECT_EQ(m_Client->LastFetchInfo().Status, RemoteConfigFetchStatus::Failure);
    EXPECT_EQ(m_Client->LastFetchInfo().FailureReason, RemoteConfigFetchFailureReason::Invalid);
    EXPECT_TRUE(lines.Contains(LogLevel::Warning, "not a JSON object"));
}

TEST(UnavailableRemoteConfigClientTest, ReportsUnavailableAndFailsFetches)
{
    Runtime rt;
    UnavailableRemoteConfigClient client(rt);
    std::optional<RemoteConfigDependencyStatus> status;
    client.CheckDependencies([&](RemoteConfigDependencyStatus s) { status = s; });
    bool fetched = false;
    // Even without a service behind it the client completes the fetch, so code that waits for the
    // completion goes on and finds the failure in LastFetchInfo.
    client.Fetch(600s, [&] { fetched = true; });
    rt.Step(0.1);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, RemoteConfigDependencyStatus::Available);
    EXPECT_TRUE(fetched);
    EXPECT_EQ(client.LastFetchInfo().Status, RemoteConfigFetchStatus::Failure);
    EXPECT_FALSE(client.Activate());
}

TEST(RemoteConfigServiceTest, ChoosesTheClientItHandsOut)
{
    Runtime rt;
    RemoteConfigService& service = rt.Service<RemoteConfigService>();
    // Takes the client by value to keep it alive across the step. For a client just made by
    // CreateClient this may be the only owner, and a completion is dropped once its client has
    // gone.
    auto statusOf = [&](std::shared_ptr<IRemoteConfigClient> client)
    {
        std::optional<RemoteConfigDependencyStatus> status;
        client->CheckDependencies([&](RemoteConfigDependencyStatus s) { status = s; });
        rt.Step(0.1);
        return status;
    };
    EXPECT_EQ(statusOf(service.CreateClient()), RemoteConfigDependencyStatus::Available);
    service.UseUnavailable();
    EXPECT_EQ(statusOf(service.CreateClient()), RemoteConfigDependencyStatus::UnavailableMissing);
    auto mine = std::make_shared<MemoryRemoteConfigClient>(rt);
    service.UseClient(mine);
    EXPECT_EQ(service.CreateClient(), mine);
    // A factory may return null, but CreateClient does not pass that on, so its callers get a
    // usable object here too.
    service.SetFactory([](Runtime&) { return std::shared_ptr<IRemoteConfigClient>(); });
    EXPECT_EQ(statusOf(service.CreateClient()), RemoteConfigDependencyStatus::UnavailableMissing)
        << "a factory that makes nothing gets an unavailable client";
    // Null removes the factory and brings back the initial behaviour, a client that reports
    // Available.
    service.SetFactory(nullptr);
    EXPECT_EQ(statusOf(service.CreateClient()), RemoteConfigDependencyStatus::Available);
}

TEST(RemoteConfigServiceTest, MemoryClientsServeTheirValues)
{
    Runtime rt;
    // The values belong to the runtime's service, so the client created through a separate lookup
    // on the next line serves them.
    rt.Service<RemoteConfigService>().UseMemory({{"level_to_rate", 4}});
    std::shared_ptr<IRemoteConfigClient> client = rt.Service<RemoteConfigService>().CreateClient();
    bool done = false;
    client->Fetch(600s, [&] { done = true; });
    rt.Step(0.1);
    ASSERT_TRUE(done);
    ASSERT_TRUE(client->Activate());
    EXPECT_EQ(client->GetValue("level_to_rate")->AsInt64(), 4);
}

} // namespace
