// The recording haptics client and the runtime's current client.
#include "engine/clients/haptics/haptics_service.h"
#include "engine/clients/haptics/recording_haptics_client.h"
#include "engine/core/runtime.h"
#include "engine/log/trace.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Lines is declared before Scoped, so the list exists before the sink can write to it and outlives
// the sink on destruction. The lambda holds this object's address, so a capture must stay where it
// was built.
struct TraceCapture
{
    std::vector<std::string> Lines;
    Trace::ScopedSink Scoped{[this](const Json& r) { Lines.push_back(r.dump()); }};
};
} // namespace

TEST(RecordingHapticsClientTest, KeepsEveryKindOfRequestAndTracesIt)
{
    TraceCapture trace;
    RecordingHapticsClient client;
    // A false fallback flag is left out of the trace line, while the true one in the next call
    // appears as "fallback":true.
    client.PlayPreset(HapticType::LightImpact, false);
    client.PlayPreset(HapticType::Success, true);
    client.Vibrate();
    // The request keeps 0.2501 as given, but the trace shows 0.25. Intensity and sharpness are
    // kept in the request alone and do not reach the trace.
    client.PlayContinuous(0.3f, 0.4f, 0.2501f);
    client.StopContinuous();

    EXPECT_EQ(client.Kinds(), (std::vector<std::string>{"LightImpact", "Success", "Vibrate", "Continuous",
                                                        "StopContinuous"}));
    ASSERT_EQ(client.Requests().size(), 5u);
    EXPECT_FALSE(client.Requests()[0].AllowFallback);
    EXPECT_TRUE(client.Requests()[1].AllowFallback);
    EXPECT_FLOAT_EQ(client.Requests()[3].Intensity, 0.3f);
    EXPECT_FLOAT_EQ(client.Requests()[3].Sharpness, 0.4f);
    EXPECT_FLOAT_EQ(client.Requests()[3].Duration, 0.2501f);
    // Whole lines are compared, so a renamed key, a changed key order or an added field fails
    // here.
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{
                               R"({"ev":"haptic","kind":"LightImpact"})",
                               R"({"ev":"haptic","kind":"Success","fallback":true})",
                               R"({"ev":"haptic","kind":"Vibrate"})",
                               R"({"ev":"haptic","kind":"Continuous","duration":0.25})",
                               R"({"ev":"haptic","kind":"StopContinuous"})",
                           }));
}

TEST(RecordingHapticsClientTest, EveryPresetHasItsOwnName)
{
    struct Case
    {
        HapticType Type;
        const char* Name;
    };
    // Only the presets listed here are checked, so a new one needs its own row. EXPECT_STREQ
    // compares the characters; plain equality would compare the two pointers.
    for (Case c :
         {Case{HapticType::Selection, "Selection"}, Case{HapticType::Success, "Success"},
          Case{HapticType::Warning, "Warning"}, Case{HapticType::Failure, "Failure"},
          Case{HapticType::LightImpact, "LightImpact"}, Case{HapticType::MediumImpact, "MediumImpact"},
          Case{HapticType::HeavyImpact, "HeavyImpact"}})
        EXPECT_STREQ(HapticTypeName(c.Type), c.Name);
}

TEST(RecordingHapticsClientTest, BeyondItsCapacityTheOldestRequestsGo)
{
    TraceCapture trace;
    // Three requests into room for two drop Selection, the first. The trace still gets all three,
    // since the capacity limits only what the client keeps.
    RecordingHapticsClient client(2);
    client.PlayPreset(HapticType::Selection, false);
    client.Vibrate();
    client.StopContinuous();
    EXPECT_EQ(client.Kinds(), (std::vector<std::string>{"Vibrate", "StopContinuous"}));
    EXPECT_EQ(trace.Lines.size(), 3u) << "the trace misses nothing";

    // A capacity of zero is valid: the request is accepted and nothing is kept.
    RecordingHapticsClient none(0);
    none.Vibrate();
    EXPECT_TRUE(none.Requests().empty());
    client.Clear();
    EXPECT_TRUE(client.Requests().empty());
}

TEST(HapticsServiceTest, EachRuntimeStartsWithARecorderOfItsOwn)
{
    Runtime first;
    first.Service<HapticsService>().Client().Vibrate();
    ASSERT_NE(first.Service<HapticsService>().Recorder(), nullptr);
    EXPECT_EQ(first.Service<HapticsService>().Recorder()->Requests().size(), 1u);
    {
        // The first runtime is still alive here with one request recorded, so a recorder shared
        // between runtimes would show up as a list that is not empty.
        Runtime second;
        ASSERT_NE(second.Service<HapticsService>().Recorder(), nullptr);
        EXPECT_TRUE(second.Service<HapticsService>().Recorder()->Requests().empty());
    }
}

TEST(HapticsServiceTest, AClientSetByAFrontendTakesTheRequestsUntilItIsCleared)
{
    // Every method adds to the same counter, so one number tells whether any request at all
    // reached this client.
    class Counting : public IHapticsClient
    {
    public:
        int Calls = 0;
        void PlayPreset(HapticType, bool) override { ++Calls; }
        void Vibrate() override { ++Calls; }
        void PlayContinuous(float, float, float) override { ++Calls; }
        void StopContinuous() override { ++Calls; }
    };
    Runtime rt;
    auto device = std::make_shared<Counting>();
    auto& service = rt.Service<HapticsService>();
    service.SetClient(device);
    service.Client().PlayPreset(HapticType::HeavyImpact, false);
    EXPECT_EQ(device->Calls, 1);
    EXPECT_EQ(service.Recorder(), nullptr);
    // Null installs a new recorder in place of the device. It holds just the Vibrate made
    // afterwards, so HeavyImpact is not carried over, and the device's count stays at 1. The
    // test's own shared pointer keeps the device readable after the service lets go of it.
    service.SetClient(nullptr);
    ASSERT_NE(service.Recorder(), nullptr);
    service.Client().Vibrate();
    EXPECT_EQ(device->Calls, 1);
    EXPECT_EQ(service.Recorder()->Kinds(), std::vector<std::string>{"Vibrate"});
}
