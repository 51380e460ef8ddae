/*
 * Drives the loading sequence as a small state machine that Update polls each frame. Each of the
 * first two stages starts one asynchronous load through StartLoad, and that load's completion
 * callback, not Update, moves the stage on. m_SceneToLoad links the two sides: null means the
 * current stage has yet to start its load, so each callback clears it. After FadingOut the
 * controller only waits for ChangeStageWithNotification to be called with Complete, which destroys
 * its object.
 */
#include "game/loading/loading_scene_controller.h"

#include "engine/core/persistent_instance.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "game/loading/i_loader_initializable.h"

namespace
{
// The main scene's load is held back from activation, and this progress, not 1, counts as loaded.
constexpr float ActivationProgress = 0.9f;
constexpr std::uint64_t FirstSequenceFrame = 3;
} // namespace

LoadingSceneController* LoadingSceneController::Instance()
{
    // Between its Destroy and the end of the frame the controller is already dead to everyone.
    return s_Instance.Get();
}

std::shared_ptr<LoadingTask> LoadingSceneController::AddLateLoaderTask(bool isRequired)
{
    LoadingSceneController* controller = Instance();
    if (controller == nullptr)
        return nullptr;
    auto task = std::make_shared<LoadingTask>(isRequired);
    controller->m_TasksToCompleteInLateLoader.push_back(task);
    return task;
}

void LoadingSceneController::Awake()
{
    if (!Engine::ClaimPersistentInstance(s_Instance, *this))
        return;
}

void LoadingSceneController::Start()
{
    if (!Settings)
        Engine::Log::Error(MissingSettingsError);
}

void LoadingSceneController::OnDestroy()
{
    // Only the registered controller clears the handle; the destruction of a duplicate must leave
    // the live one registered.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void LoadingSceneController::Update()
{
    if (Object().GetScene().GetRuntime().GetTime().FrameCount < FirstSequenceFrame)
        return;
    if (!Settings)
        return;
    switch (m_CurrentStage)
    {
    case LoadingSceneStage::LoaderScene:
        LoaderSceneStep();
        break;
    case LoadingSceneStage::LateLoaderScene:
        LateLoaderStep();
        break;
    case LoadingSceneStage::FadingOut:
    case LoadingSceneStage::Complete:
        break;
    }
}

bool LoadingSceneController::StartLoad(int buildIndex, bool allowActivation,
                                       void (LoadingSceneController::*completed)())
{
    // Without this flag a refused index would be requested again every frame, because
    // m_SceneToLoad stays null after a refusal.
    if (m_LoadRefused)
        return false;
    m_SceneToLoad = Object().GetScene().GetRuntime().Scenes().LoadSceneAsync(buildIndex);
    if (!m_SceneToLoad)
    {
        m_LoadRefused = true;
        return false;
    }
    m_SceneToLoad->AllowSceneActivation = allowActivation;
    // The operation may outlive this controller; the handle tells the callback so.
    Engine::Handle<LoadingSceneController> self(this);
    m_SceneToLoad->Completed.Add(
        [self, completed](Engine::AsyncOperation&)
        {
            if (LoadingSceneController* controller = self.Get())
                (controller->*completed)();
        });
    return true;
}

void LoadingSceneController::LoaderSceneStep()
{
    // The load is already under way; its callback will change the stage.
    if (m_SceneToLoad)
        return;
    StartLoad(Settings->LateLoaderSceneIndex, true, &LoadingSceneController::LateLoaderSceneLoaded);
}

void LoadingSceneController::LateLoaderSceneLoaded()
{
    ChangeStageWithNotification(LoadingSceneStage::LateLoaderScene);
    // Clearing the finished operation is what makes LateLoaderStep start the main scene's load on
    // its next run.
    m_SceneToLoad.reset();
    m_LateLoaderElapsedTime = 0.0f;
}

void LoadingSceneController::LateLoaderStep()
{
    if (!m_SceneToLoad)
    {
        // Activation is held back here, so the main scene cannot appear before the tasks below
        // allow it.
        StartLoad(Settings->MainSceneIndex, false, &LoadingSceneController::FinalSceneLoaded);
        return;
    }
    // Counts unscaled time from the frame after the main load was started, so a changed time scale
    // does not stretch the limit.
    m_LateLoaderElapsedTime += Object().GetScene().GetRuntime().GetTime().UnscaledDeltaTime;
    if (m_SceneToLoad->Progress < ActivationProgress)
        return;
    // The first unfinished task that may still hold the scene ends this frame's check. With a
    // limit of 3 s, an unfinished optional task blocks at 2.9 s but is passed over at 3.0 s, while
    // an unfinished required task blocks at any time. With no tasks the scene is released at once.
    for (const auto& task : m_TasksToCompleteInLateLoader)
    {
        if (task->IsReady())
            continue;
        if (task->IsRequired)
            return;
        if (m_LateLoaderElapsedTime < Settings->MaximumLateLoaderTime)
            return;
    }
    m_SceneToLoad->AllowSceneActivation = true;
}

void LoadingSceneController::FinalSceneLoaded()
{
    ChangeStageWithNotification(LoadingSceneStage::FadingOut);
    m_SceneToLoad.reset();
}

void LoadingSceneController::ChangeStageWithNotification(LoadingSceneStage newStage)
{
    m_CurrentStage = newStage;
    Engine::Trace::Emit("stage", {{"stage", LoadingSceneStageName(newStage)}});
    NotifyLoaderInitializables();
    // Destroy comes after the notification, so listeners hear of Complete before their object
    // goes.
    if (newStage == LoadingSceneStage::Complete)
        Object().GetScene().GetRuntime().Destroy(Object());
}

void LoadingSceneController::NotifyLoaderInitializables()
{
    // A listener may add or remove components while it is told; the list is taken first.
    for (ILoaderInitializable* listener : Object().GetComponents<ILoaderInitializable>())
        listener->OnLoadingStageChanged(m_CurrentStage);
}
