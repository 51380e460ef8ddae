// The frame loop of the scene framework. One Runtime is live at a time (Runtime::Current()); a test makes
// a fresh one and gets no leftovers from the last.
//
// A frame, Step(dt):
//   1. Input for the frame is latched (Input hooks run: the pointer's collider press among them).
//   2. Start of every enabled component that has not started yet, in execution order (lower first, ties
//      in creation order). Components created by a Start get theirs in the same frame.
//   3. Zero or more fixed steps (FixedUpdate) at Time::FixedDeltaTime.
//   4. Update of every active, enabled, started component, in execution order.
//   5. Routines whose wait is over resume.
//   6. The timed services advance (TimedServices hooks): tweens and sequences by game time, the ad
//      network's and the review service's timers.
//   7. LateUpdate.
//   8. Work queued from other threads runs (MainThreadQueue).
//   9. Deferred destroys are flushed (OnDisable, OnDestroy), then a pending scene load or activation is
//      carried out.
// Components created during a frame join the order at the next step 2. Creation: a scene builder or a
// template builds its whole hierarchy first; then Awake runs for each new component, then OnEnable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scratch_vectors.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class KeyValueStore;

// A factory that builds an object hierarchy under the root it is given (a prefab).
struct Template
{
    std::string Name;
    std::function<void(GameObject& root)> Build;
    explicit operator bool() const { return static_cast<bool>(Build); }
};

enum class FramePhase
{
    Input, // end of step 1
    // Step 6: the services that advance with time. Tweens and sequences advance by game time; the ad
    // network and the review service run their timers (loads, shows, cooldowns) by unscaled time.
    TimedServices,
};

// Per-runtime services (tween engine, physics world, ...) derive from this to be destroyed with it.
class RuntimeService
{
public:
    virtual ~RuntimeService() = default;
};

class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    void Step(double dt);
    // True while Step runs; between frames the next frame is FrameCount.
    bool InStep() const { return m_InStep; }

    Time& GetTime() { return m_Time; }
    Engine::Input& Input() { return m_Input; }
    SceneManager& Scenes() { return m_Scenes; }
    MainThreadQueue& MainThread() { return m_MainThread; }

    // The persistent key-value store; an in-memory one until a frontend sets its own.
    KeyValueStore& Prefs() { return *m_Prefs; }
    void SetPrefs(std::shared_ptr<KeyValueStore> store);
    const std::shared_ptr<KeyValueStore>& SharedPrefs() const { return m_Prefs; }

    // Objects. A new object goes into parent's scene, else the active scene.
    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const Template& tmpl, Transform* parent = nullptr)
    {
        return Instantiate(tmpl, parent).GetComponent<T>();
    }
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // While a batch is open, Awake and OnEnable of new components wait until the outermost batch ends.
    class CreationBatch
    {
    public:
        explicit CreationBatch(Runtime& r) : m_Runtime(r) { ++m_Runtime.m_BatchDepth; }
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Runtime& m_Runtime;
    };

    // No key or touch has gone down for SettleAfter seconds of game time: looping decorations come to rest
    // (engine/core/settle.h). A run starts out as if touched at its start.
    static constexpr double SettleAfter = 3.0;
    bool Idle() const { return m_Time.GameTime - m_LastInputAt >= SettleAfter; }

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return m_Paused; }
    // The pointer went down over a collider of this object.
    void SendMouseDown(GameObject& object);

    void AddFrameHook(FramePhase phase, std::function<void()> hook);

    // How many times a watched transform has moved (Transform::Watch): a cache of something computed from
    // watched placements stays good while this count stands still.
    std::uint64_t WatchedMoves() const { return m_WatchedMoves; }
    void NoteWatchedMove() { ++m_WatchedMoves; }

    // Changes since the start to what the interface's layouts are worked out from (engine/ui: a
    // RectTransform's or a Canvas's settings, the screen's size, and the local position, scale or parent of
    // a transform that a layout was worked out through); never 0. A layout kept from a generation is good
    // while the generation stands.
    std::uint64_t LayoutGeneration() const { return m_LayoutChanges + m_Input.ScreenChanges(); }
    void NoteLayoutChange() { ++m_LayoutChanges; }

    // The runtime's one T, made on first use; services are destroyed in the reverse order of their making.
    template <class T>
    T& Service()
    {
        const std::size_t slot = ServiceSlot<T>();
        if (slot < m_Services.size() && m_Services[slot])
            return static_cast<T&>(*m_Services[slot]);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AdoptService(slot, std::move(owned));
        return ref;
    }

    // For routines and components; see routine.h.
    RoutineId StartRoutine(Component& owner, Routine routine)
    {
        return m_Routines.Start(owner, std::move(routine));
    }
    void StopRoutine(RoutineId id) { m_Routines.Stop(id); }
    void StopRoutinesOf(const Component& owner) { m_Routines.StopAllOf(owner); }
    std::size_t RoutineCount() const { return m_Routines.Count(); }
    bool RoutineRunning(RoutineId id) const { return m_Routines.IsRunning(id); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void OnComponentAttached(Component& c);
    void WakeQueued();
    void Wake(Component& c);
    void ActivationChanged(GameObject& object);
    void EnableChanged(Component& c);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void MarkDead(GameObject& object);
    void MarkDead(Component& component);
    void MergePending(bool intoHookLists);
    void EraseDying(std::vector<Component*>& list, bool sorted);
    void FreeDyingObjects();
    void RefreshHookLists();
    void RunStarts();
    // Where a component stands in the order: by execution order, then by creation.
    struct StartKey
    {
        int Order;
        std::uint64_t Sequence;
        auto operator<=>(const StartKey&) const = default;
    };
    static bool ComesFirst(const Component* a, const Component* b)
    {
        return StartKey{a->ExecutionOrder(), a->m_Sequence} < StartKey{b->ExecutionOrder(), b->m_Sequence};
    }
    void QueueStart(Component& c);
    void JoinRound(StartKey started);
    void FlushDestroyed();
    void CallDestroyHooks(GameObject& object);
    void CallDestroyHooks(Component& component);
    void DestroyAllNow(Scene& scene);
    void ResortOrder(const Component& c)
    {
        // One still waiting to join the order takes its place when it does.
        if (c.m_InOrder && c.m_Sequence <= m_OrderedThrough)
            m_OrderDirty = true;
    }

    // A small number per service type, the same in every runtime, for a lookup without hashing.
    static std::size_t NewServiceSlot();
    template <class T>
    static std::size_t ServiceSlot()
    {
        static const std::size_t slot = NewServiceSlot();
        return slot;
    }
    void AdoptService(std::size_t slot, std::unique_ptr<RuntimeService> service);

    Time m_Time;
    Engine::Input m_Input;
    SceneManager m_Scenes;
    MainThreadQueue m_MainThread;
    std::shared_ptr<KeyValueStore> m_Prefs;

    std::vector<Component*> m_Ordered; // by (execution order, creation); those InOrder only
    // The components of m_Ordered that take part in each frame hook, in the same order.
    std::vector<Component*> m_FixedUpdates, m_Updates, m_LateUpdates;
    bool m_HookListsDirty = false;
    std::vector<Component*> m_Pending; // created since the last merge
    std::vector<Component*> m_Dying;   // their destroy hooks have run; still in memory until the flush ends
    std::vector<std::pair<Scene*, std::uint64_t>> m_DyingObjects; // by scene and creation
    Scene* m_ClosingScene = nullptr; // DestroyAllNow's: its objects are not listed in m_DyingObjects
    std::vector<Component*> m_MergeScratch;
    ScratchVectors<Component*> m_ComponentScratch;
    ScratchVectors<Transform*> m_TransformScratch;
    bool m_OrderDirty = false;
    std::uint64_t m_NextSequence = 0;
    std::uint64_t m_OrderedThrough = 0; // every component of a sequence up to this one is in m_Ordered
    // Enabled since they were made or last looked at, not started yet: what step 2 looks at instead of
    // every component. m_Starting is the round of step 2 that runs now, by (execution order, creation).
    std::vector<Component*> m_StartQueue;
    std::vector<Component*> m_Starting;
    std::size_t m_StartingAt = 0;
    std::size_t m_StartQueueSeen = 0; // while a round runs: queued entries JoinRound has looked at
    int m_BatchDepth = 0;
    std::vector<Component*> m_AwakeQueue;
    // Marked dead, waiting for step 9: an object (with its subtree) or a single component.
    std::vector<std::pair<GameObject*, Component*>> m_DestroyQueue;
    double m_FixedAccumulator = 0.0;
    std::uint64_t m_WatchedMoves = 0;
    std::uint64_t m_LayoutChanges = 1;
    double m_LastInputAt = 0.0; // game time of the last key or touch that went down
    bool m_Paused = false;
    bool m_InStep = false;

    RoutineScheduler m_Routines;

    std::vector<std::function<void()>> m_InputHooks;
    std::vector<std::function<void()>> m_TimedServiceHooks;

    std::vector<std::unique_ptr<RuntimeService>> m_Services; // by slot
    std::vector<std::size_t> m_ServiceOrder;                 // slots in the order the services were made

    Runtime* m_Previous = nullptr;
};

} // namespace Engine
