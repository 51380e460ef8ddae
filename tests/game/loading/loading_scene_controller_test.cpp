// The loading sequence: frame gating, the stage order, the activation rule for required and optional
// tasks, and the failures it survives.
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "game/loading/i_loader_initializable.h"
#include "game/loading/loading_scene_controller.h"
#include "game/loading/loading_screen.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace
{

// Appends every stage it is told about to a list owned by the test, so the record outlives the
// canvas. Stages is dereferenced without a check and must be set in the scene builder, before the
// first notification.
struct StageRecorder : Engine::Castable<StageRecorder, Engine::Component, ILoaderInitializable>
{
    std::vector<LoadingSceneStage>* Stages = nullptr;
    void OnLoadingStageChanged(LoadingSceneStage newStage) override { Stages->push_back(newStage); }
};

// Registers its task when it is created, as a service does.
struct TaskOwner : Engine::Component
{
    bool Required = true;
    // Awake writes through this pointer unchecked. The tests set Out and Required after
    // AddComponent returns but still inside the scene builder, which works because Awake runs only
    // after the builder has finished with the object.
    std::shared_ptr<LoadingTask>* Out = nullptr;
    void Awake() override { *Out = LoadingSceneController::AddLateLoaderTask(Required); }
};

// Reaches the load in progress, which the sequence keeps to itself.
struct InspectableController : LoadingSceneController
{
    // Returns a shared_ptr by value, so the caller's copy keeps the operation alive after the
    // controller is destroyed.
    std::shared_ptr<Engine::AsyncOperation> SceneToLoad() const { return m_SceneToLoad; }
};

class LoadingSequenceTest : public ::testing::Test
{
protected:
    Engine::Runtime m_Runtime;
    // BuildLoader hands this same object to the controller, so a test changes it, or sets it to
    // null, before Start.
    std::shared_ptr<LoaderSettings> m_Settings = LoaderSettings::MakeBasic();
    std::vector<LoadingSceneStage> m_Stages;
    std::vector<LoadingSceneStage> m_ChildStages;
    // The frame (FrameCount) in which each scene came in, by build index.
    std::vector<std::optional<std::uint64_t>> m_LoadedInFrame = std::vector<std::optional<std::uint64_t>>(3);
    // Called at the end of BuildLoader with the canvas root, inside Start. It must be assigned
    // before Start, and locals it captures by reference must still exist then.
    std::function<void(Engine::GameObject&)> m_ExtraLoaderContent;

    void SetUp() override
    {
        m_Runtime.Scenes().SetBuildList({
            {"Loader", [this](Engine::Scene& scene) { BuildLoader(scene); }},
            {"LateLoader", [](Engine::Scene& scene) { scene.CreateObject("services"); }},
            {"Main", [](Engine::Scene& scene) { scene.CreateObject("board"); }},
        });
        m_Runtime.Scenes().SceneLoaded.Add(
            [this](Engine::Scene& scene)
            {
                // Start loads scene 0 outside a step, where no frame is running, so its slot stays
                // empty. The other two scenes come in during a Step and get that step's
                // FrameCount.
                if (m_Runtime.InStep())
                    m_LoadedInFrame[static_cast<std::size_t>(scene.BuildIndex())] =
                        m_Runtime.GetTime().FrameCount;
            });
    }

    void BuildLoader(Engine::Scene& scene)
    {
        Engine::GameObject& root = scene.CreateObject("LoadingCanvas");
        // Added as the inspectable subclass so that a test may cast Instance() back to it. The
        // controller also goes in before any extra content, whose task owners need one to register
        // with.
        auto& controller = root.AddComponent<InspectableController>();
        controller.Settings = m_Settings;
        root.AddComponent<StageRecorder>().Stages = &m_Stages;
        Engine::GameObject& child = scene.CreateObject("child", &root.GetTransform());
        // A recorder below the root, with its own list, to tell apart which objects the controller
        // notifies.
        child.AddComponent<StageRecorder>().Stages = &m_ChildStages;
        if (m_ExtraLoaderContent)
            m_ExtraLoaderContent(root);
    }

    void Start() { m_Runtime.Scenes().LoadSceneNow(0); }

    std::string ActiveName() { return m_Runtime.Scenes().ActiveScene()->Name(); }

    // Steps until the main scene is in or the frame budget is spent.
    void StepUntilMain(double dt, int maxFrames)
    {
        // Stops right after the step that brought in the main scene, so the stages recorded so far
        // end with that frame.
        for (int i = 0; i < maxFrames && !m_LoadedInFrame[2]; ++i)
            m_Runtime.Step(dt);
    }
};

TEST_F(LoadingSequenceTest, NothingStartsBeforeTheThirdFrame)
{
    Start();
    // FrameCount starts at 0, so these steps are frames 0 to 2. The fourth step, frame 3, must
    // both load the late loader and change the stage.
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Runtime.Step(1.0 / 60);
        EXPECT_EQ(ActiveName(), "Loader") << "frame " << frame;
        EXPECT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::LoaderScene);
    }
    m_Runtime.Step(1.0 / 60);
    EXPECT_EQ(m_LoadedInFrame[1], 3u);
    EXPECT_EQ(ActiveName(), "LateLoader");
    EXPECT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::LateLoaderScene);
}

TEST_F(LoadingSequenceTest, FullRunNotifiesEachStageOnceInOrderAndRemovesTheController)
{
    std::vector<std::string> traced;
    // The trace is a second record, independent of the component. Comparing both shows that each
    // stage is traced once as well as notified once.
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            if (r["ev"] == "stage")
                traced.push_back(r["stage"].get<std::string>());
        });
    // The real loading screen, so that its fade ends the sequence.
    m_Runtime.Scenes().SetBuildList({
        {"Loader",
         [this](Engine::Scene& scene)
         {
             Engine::GameObject& root = scene.CreateObject("LoadingCanvas");
             AddLoadingScreen(root, m_Settings);
             root.AddComponent<StageRecorder>().Stages = &m_Stages;
         }},
        {"LateLoader", nullptr},
        {"Main", [](Engine::Scene& scene) { scene.CreateObject("board"); }},
    });
    Start();
    // A handle, because the loop has to notice the controller's destruction without touching a
    // freed object.
    Engine::Handle<LoadingSceneController> controller = LoadingSceneController::Instance();
    for (int i = 0; i < 200 && controller.IsAlive(); ++i)
        m_Runtime.Step(1.0 / 30);

    EXPECT_FALSE(controller.IsAlive());
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
    EXPECT_EQ(ActiveName(), "Main");
    // LoaderScene is missing on purpose: the controller starts in it, so there is no change to
    // announce. Complete is in the list, which means the listeners hear of it before the canvas is
    // removed.
    const std::vector<LoadingSceneStage> expected{LoadingSceneStage::LateLoaderScene,
                                                  LoadingSceneStage::FadingOut, LoadingSceneStage::Complete};
    EXPECT_EQ(m_Stages, expected);
    EXPECT_EQ(traced, (std::vector<std::string>{"LateLoaderScene", "FadingOut", "Complete"}));
    // Further frames after the end must not add a stage.
    for (int i = 0; i < 10; ++i)
        m_Runtime.Step(1.0 / 30);
    EXPECT_EQ(m_Stages.size(), 3u);
}

TEST_F(LoadingSequenceTest, ListenersOnChildObjectsAreNeverNotified)
{
    Start();
    StepUntilMain(1.0 / 60, 50);
    ASSERT_TRUE(m_LoadedInFrame[2]);
    // The root has heard of LateLoaderScene and FadingOut by now. That count proves notifications
    // were sent, so the child's empty list means it was skipped and not that nothing happened.
    EXPECT_EQ(m_Stages.size(), 2u);
    EXPECT_TRUE(m_ChildStages.empty());
}

TEST_F(LoadingSequenceTest, WithoutTasksMainComesInOnTheFirstLateLoaderFrameAtNineTenths)
{
    Start();
    StepUntilMain(1.0 / 60, 50);
    // Frame 3 loads the late loader; frame 4 requests the main scene, held; frame 5 sees 0.9 and lets it in.
    EXPECT_EQ(m_LoadedInFrame[1], 3u);
    EXPECT_EQ(m_LoadedInFrame[2], 5u);
    // The change to FadingOut happens in the same frame in which the main scene comes in, not one
    // later.
    EXPECT_EQ(m_Stages.back(), LoadingSceneStage::FadingOut);
    EXPECT_EQ(ActiveName(), "Main");
}

struct TaskCase
{
    // Becomes the suffix of the generated test name, where GoogleTest accepts only letters, digits
    // and underscores and needs each name to be unique.
    const char* Name;
    std::vector<bool> Required;  // one task each, none ever completed unless named below
    float MaximumLateLoaderTime; // seconds
    // Main comes in during this frame (FrameCount); frames last 0.25 s; timing starts in frame 5.
    std::uint64_t ExpectedFrame;
};

class LoadingTaskRuleTest : public LoadingSequenceTest, public ::testing::WithParamInterface<TaskCase>
{
};

// Each case registers its tasks, leaves them incomplete and checks the exact frame in which the
// limit lets the main scene in. With a limit of 1.0 the time reads 0.25, 0.5, 0.75 and 1.0 in
// frames 5 to 8, so frame 8 releases it. A limit below one frame, or zero, costs no extra frame
// compared with having no tasks.
TEST_P(LoadingTaskRuleTest, OptionalTasksHoldUntilTheTimeIsUp)
{
    const TaskCase& c = GetParam();
    m_Settings->MaximumLateLoaderTime = c.MaximumLateLoaderTime;
    // Sized once and never resized, because each TaskOwner keeps a pointer to its element.
    std::vector<std::shared_ptr<LoadingTask>> tasks(c.Required.size());
    m_ExtraLoaderContent = [&](Engine::GameObject& root)
    {
        for (std::size_t i = 0; i < tasks.size(); ++i)
        {
            auto& owner = root.GetScene().CreateObject("service").AddComponent<TaskOwner>();
            owner.Required = c.Required[i];
            owner.Out = &tasks[i];
        }
    };
    Start();
    // Every owner must have registered by the time the load returns; an empty task would mean that
    // no controller was there to take it.
    for (const auto& task : tasks)
        ASSERT_TRUE(task);
    StepUntilMain(0.25, 200);
    EXPECT_EQ(m_LoadedInFrame[2], c.ExpectedFrame);
}

// Elapsed time after the late-loader step of frame 5 + k is 0.25 * (k + 1).
INSTANTIATE_TEST_SUITE_P(
    LoadingTaskRules, LoadingTaskRuleTest,
    ::testing::Values(TaskCase{"NoTasks", {}, 6.0f, 5},
                      // 6.0 is reached exactly in frame 28: an optional task no longer holds at the limit.
                      TaskCase{"OneOptionalDefaultLimit", {false}, 6.0f, 28},
                      TaskCase{"TwoOptional", {false, false}, 6.0f, 28},
                      TaskCase{"ShortLimit", {false}, 1.0f, 8},
                      TaskCase{"LimitBelowOneFrame", {false}, 0.1f, 5},
                      TaskCase{"ZeroLimit", {false}, 0.0f, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoadingSequenceTest, RequiredTaskHoldsWithoutLimitThenReleasesOnTheNextFrame)
{
    std::shared_ptr<LoadingTask> required;
    std::shared_ptr<LoadingTask> optional;
    m_ExtraLoaderContent = [&](Engine::GameObject& root)
    {
        // Required keeps its default of true here; only the second owner switches it off.
        root.GetScene().CreateObject("required").AddComponent<TaskOwner>().Out = &required;
        auto& owner = root.GetScene().CreateObject("optional").AddComponent<TaskOwner>();
        owner.Required = false;
        owner.Out = &optional;
    };
    Start();
    ASSERT_TRUE(required && optional);
    // 10 s and more: the optional task has long stopped counting, the required one still holds.
    for (int i = 0; i < 60; ++i)
        m_Runtime.Step(0.25);
    EXPECT_FALSE(m_LoadedInFrame[2]);
    EXPECT_EQ(ActiveName(), "LateLoader");
    EXPECT_GE(LoadingSceneController::Instance()->LateLoaderElapsedTime(), 10.0f);

    required->ReportTaskCompleted();
    // Between steps FrameCount already holds the number of the coming frame, so the main scene is
    // expected in exactly the next step.
    const std::uint64_t next = m_Runtime.GetTime().FrameCount;
    m_Runtime.Step(0.25);
    EXPECT_EQ(m_LoadedInFrame[2], next);
    // The optional task is still open, so it was the passed time limit and not its completion that
    // stopped it from holding.
    EXPECT_FALSE(optional->IsReady());
}

TEST_F(LoadingSequenceTest, TaskRegisteredDuringTheLoaderStageCounts)
{
    Start();
    m_Runtime.Step(0.25);
    ASSERT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::LoaderScene);
    // Registers from outside the scene, between two frames, while the late loader has not been
    // requested yet. The 40 steps that follow cover 10 s, and without this task the main scene
    // would come in during frame 5.
    std::shared_ptr<LoadingTask> task = LoadingSceneController::AddLateLoaderTask(true);
    ASSERT_TRUE(task);
    EXPECT_EQ(LoadingSceneController::Instance()->Tasks().size(), 1u);
    for (int i = 0; i < 40; ++i)
        m_Runtime.Step(0.25);
    EXPECT_FALSE(m_LoadedInFrame[2]);
    task->ReportTaskCompleted();
    m_Runtime.Step(0.25);
    EXPECT_TRUE(m_LoadedInFrame[2]);
}

TEST_F(LoadingSequenceTest, RequiredTaskCompletedOnAnotherThreadReleasesTheMainScene)
{
    std::shared_ptr<LoadingTask> task;
    m_ExtraLoaderContent = [&](Engine::GameObject& root)
    { root.GetScene().CreateObject("service").AddComponent<TaskOwner>().Out = &task; };
    Start();
    ASSERT_TRUE(task);
    for (int i = 0; i < 10; ++i)
        m_Runtime.Step(0.25);
    ASSERT_FALSE(m_LoadedInFrame[2]);
    // The worker owns its own shared_ptr to the task. The join before the next Step guarantees
    // that the completion is visible to the controller's check on the main thread.
    std::thread worker([task] { task->ReportTaskCompleted(); });
    worker.join();
    m_Runtime.Step(0.25);
    EXPECT_TRUE(m_LoadedInFrame[2]);
}

TEST_F(LoadingSequenceTest, MissingSettingsLogsOnceAndLoadsNothing)
{
    Engine::MemorySink lines;
    Engine::Log::ScopedSink scoped(lines);
    // Keeps the expected error off the console; the memory sink still receives it.
    Engine::Log::SetStderr(false);
    m_Settings = nullptr;
    Start();
    for (int i = 0; i < 20; ++i)
        m_Runtime.Step(0.25);
    // Restored before the assertions, since a failing ASSERT leaves the function at once and the
    // setting would then stay off for later tests.
    Engine::Log::SetStderr(true);
    // Twenty steps reach well past frame 3, so an error repeated on each attempt would show up as
    // more than one line.
    ASSERT_EQ(lines.Lines.size(), 1u);
    EXPECT_EQ(lines.Lines[0].Level, Engine::LogLevel::Error);
    EXPECT_EQ(lines.Lines[0].Text, "Settings cannot be null. Please select BasicLoaderSettings.");
    EXPECT_EQ(ActiveName(), "Loader");
    EXPECT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::LoaderScene);
    EXPECT_TRUE(m_Stages.empty());
}

TEST_F(LoadingSequenceTest, UnknownSceneIndexStopsTheSequenceWithoutRetryingEveryFrame)
{
    Engine::MemorySink lines;
    Engine::Log::ScopedSink scoped(lines);
    Engine::Log::SetStderr(false);
    // The build list has indices 0 to 2. The late loader is still reached, and only the request
    // for the main scene fails: one line is logged, the stage stays where it is, and later frames
    // do not ask again.
    m_Settings->MainSceneIndex = 7;
    Start();
    for (int i = 0; i < 20; ++i)
        m_Runtime.Step(0.25);
    Engine::Log::SetStderr(true);
    EXPECT_EQ(ActiveName(), "LateLoader");
    EXPECT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::LateLoaderScene);
    EXPECT_EQ(lines.Lines.size(), 1u);
}

TEST_F(LoadingSequenceTest, SecondControllerDestroysItsOwnObject)
{
    Engine::GameObject* second = nullptr;
    m_ExtraLoaderContent = [&](Engine::GameObject& root)
    {
        second = &root.GetScene().CreateObject("SecondCanvas");
        // Sits on an object of its own, so its removal leaves the canvas alone. The controller
        // added first stays the instance.
        second->AddComponent<LoadingSceneController>().Settings = m_Settings;
    };
    Start();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsAlive());
    LoadingSceneController* first = LoadingSceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "LoadingCanvas");
    StepUntilMain(1.0 / 60, 50);
    // The same frame as with a single controller, so the rejected one has not disturbed the frame
    // gating or the load.
    EXPECT_EQ(m_LoadedInFrame[2], 5u);
    EXPECT_EQ(LoadingSceneController::Instance(), first);
}

TEST_F(LoadingSequenceTest, AddLateLoaderTaskWithoutAControllerRegistersNothing)
{
    // SetUp only installs the build list. Start is not called, so no scene has been built and no
    // controller exists; a caller has to expect nullptr here.
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
    EXPECT_EQ(LoadingSceneController::AddLateLoaderTask(true), nullptr);
}

TEST_F(LoadingSequenceTest, CompletionAfterTheControllerIsDestroyedIsIgnored)
{
    int fadingOut = 0;
    // Stages are counted through the trace because the StageRecorder dies with the canvas; its
    // list would stay short even if a late stage change were still made.
    Engine::Trace::ScopedSink sink(
        [&](const Engine::Json& r)
        {
            if (r["ev"] == "stage" && r["stage"] == "FadingOut")
                ++fadingOut;
        });
    std::shared_ptr<LoadingTask> task;
    m_ExtraLoaderContent = [&](Engine::GameObject& root)
    { root.GetScene().CreateObject("service").AddComponent<TaskOwner>().Out = &task; };
    Start();
    ASSERT_TRUE(task);
    auto* controller = static_cast<InspectableController*>(LoadingSceneController::Instance());
    // Frames 0 to 7: the main scene is requested in frame 4 and then held back by the required
    // task, so a load is pending when the controller goes away.
    for (int i = 0; i < 8; ++i)
        m_Runtime.Step(0.25);
    std::shared_ptr<Engine::AsyncOperation> load = controller->SceneToLoad();
    ASSERT_TRUE(load);
    m_Runtime.Destroy(controller->Object());
    // The instance is cleared by the destruction itself, before another frame runs.
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
    m_Runtime.Step(0.25);
    // Does by hand what the controller would have done, letting the orphaned load finish. The
    // scene must still come in, but the completion may not lead the destroyed controller to
    // FadingOut.
    load->AllowSceneActivation = true;
    m_Runtime.Step(0.25);
    EXPECT_TRUE(load->IsDone);
    EXPECT_EQ(ActiveName(), "Main");
    EXPECT_EQ(fadingOut, 0);
}

TEST(LoadingTaskTest, CompletionIsSticky)
{
    LoadingTask task(false);
    EXPECT_FALSE(task.IsRequired);
    EXPECT_FALSE(task.IsReady());
    task.ReportTaskCompleted();
    EXPECT_TRUE(task.IsReady());
    // A second report must be harmless: the task stays ready and does not toggle back.
    task.ReportTaskCompleted();
    EXPECT_TRUE(task.IsReady());
}

TEST(LoadingSceneStageTest, ValuesAndNames)
{
    // Listed in the order of their numeric values, because the loop compares each value with its
    // position. A new stage belongs at the matching place; the names are also the text that
    // appears in the trace.
    const std::vector<std::pair<LoadingSceneStage, const char*>> cases{
        {LoadingSceneStage::LoaderScene, "LoaderScene"},
        {LoadingSceneStage::LateLoaderScene, "LateLoaderScene"},
        {LoadingSceneStage::FadingOut, "FadingOut"},
        {LoadingSceneStage::Complete, "Complete"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_EQ(static_cast<int>(cases[i].first), static_cast<int>(i));
        EXPECT_STREQ(LoadingSceneStageName(cases[i].first), cases[i].second);
    }
}

} // namespace
