#include "engine/core/runtime.h"

#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <exception>
#include <iterator>

namespace Engine
{

namespace
{
Runtime* s_Current = nullptr;

bool RunsBefore(const Component* a, const Component* b)
{
    if (a->ExecutionOrder() != b->ExecutionOrder())
        return a->ExecutionOrder() < b->ExecutionOrder();
    return false;
}
} // namespace

namespace detail
{
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds)
{
    Runtime& r = Runtime::Current();
    wait.Type = kind;
    wait.EarliestFrame = r.GetTime().FrameCount + (r.InStep() ? 1 : 0);
    wait.Predicate = nullptr;
    if (kind == RoutineWait::Kind::GameTime)
        wait.ResumeAt = r.GetTime().GameTime + seconds;
    else if (kind == RoutineWait::Kind::RealTime)
        wait.ResumeAt = r.GetTime().UnscaledTime + seconds;
}

void ReportRoutineException()
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("A routine failed: ") + e.what());
    }
    catch (...)
    {
        Log::Error("A routine failed.");
    }
}
} // namespace detail

Runtime::Runtime() : m_Scenes(*this), m_Prefs(std::make_shared<MemoryKeyValueStore>())
{
    m_Previous = s_Current;
    s_Current = this;
}

Runtime::~Runtime()
{
    // Everything dies before the services it may still call in OnDestroy.
    m_Scenes.m_Requests.clear();
    for (auto& scene : m_Scenes.m_Open)
        DestroyAllNow(*scene);
    if (m_Scenes.m_Persistent)
        DestroyAllNow(*m_Scenes.m_Persistent);
    m_Scenes.m_Open.clear();
    m_Scenes.m_Persistent.reset();
    for (auto& r : m_Routines)
        if (r.Frame)
            r.Frame.destroy();
    m_Routines.clear();
    for (auto it = m_ServiceOrder.rbegin(); it != m_ServiceOrder.rend(); ++it)
        m_Services[*it].reset();
    s_Current = m_Previous;
}

std::size_t Runtime::NewServiceSlot()
{
    static std::atomic<std::size_t> s_Next{0};
    return s_Next++;
}

void Runtime::AdoptService(std::size_t slot, std::unique_ptr<RuntimeService> service)
{
    if (slot >= m_Services.size())
        m_Services.resize(slot + 1);
    m_Services[slot] = std::move(service);
    m_ServiceOrder.push_back(slot);
}

Runtime& Runtime::Current()
{
    assert(s_Current && "no live Runtime");
    return *s_Current;
}

Runtime* Runtime::TryCurrent()
{
    return s_Current;
}

void Runtime::SetPrefs(std::shared_ptr<KeyValueStore> store)
{
    m_Prefs = store ? std::move(store) : std::make_shared<MemoryKeyValueStore>();
}

// ---- frame ----

void Runtime::Step(double dt)
{
    // NaN and infinite steps are no time at all; negative ones too.
    if (!(dt >= 0.0) || !std::isfinite(dt))
        dt = 0.0;
    m_InStep = true;
    m_Time.UnscaledDeltaTime = static_cast<float>(dt);
    m_Time.UnscaledTime += dt;
    const double scaled = dt * m_Time.TimeScale;
    m_Time.DeltaTime = static_cast<float>(scaled);
    m_Time.GameTime += scaled;

    // 1
    m_Input.Latch();
    if (m_Input.AnyKeyDown())
        m_LastInputAt = m_Time.GameTime;
    // By index: a hook may create a service that adds a hook of its own.
    for (std::size_t i = 0; i < m_InputHooks.size(); ++i)
        m_InputHooks[i]();

    // 2
    RunStarts();

    // 3
    m_FixedAccumulator += scaled;
    const double fixedStep = m_Time.FixedDeltaTime;
    // A frame runs at most MaxFixedStepsPerFrame fixed steps; what a longer frame leaves over is dropped,
    // so no step length (or tiny FixedDeltaTime) can keep a frame busy for ever.
    if (fixedStep > 0.0 && m_FixedAccumulator > fixedStep * Time::MaxFixedStepsPerFrame)
        m_FixedAccumulator = fixedStep * Time::MaxFixedStepsPerFrame;
    // Rounding slack for accumulated frame times; relative for steps so short that 1e-9 s would be one.
    const double slack = std::min(1e-9, fixedStep * 1e-6);
    for (int steps = 0;
         fixedStep > 0.0 && steps < Time::MaxFixedStepsPerFrame && m_FixedAccumulator + slack >= fixedStep;
         ++steps)
    {
        m_FixedAccumulator -= fixedStep;
        m_Time.FixedTime += fixedStep;
        for (std::size_t i = 0; i < m_FixedUpdates.size(); ++i)
        {
            Component* c = m_FixedUpdates[i];
            if (c->m_Started && c->IsActiveAndEnabled())
                c->FixedUpdate();
        }
    }

    // 4
    for (std::size_t i = 0; i < m_Updates.size(); ++i)
    {
        Component* c = m_Updates[i];
        if (c->m_Started && c->IsActiveAndEnabled())
            c->Update();
    }

    // 5
    ResumeRoutines();

    // 6
    for (std::size_t i = 0; i < m_TweenHooks.size(); ++i)
        m_TweenHooks[i]();

    // 7
    for (std::size_t i = 0; i < m_LateUpdates.size(); ++i)
    {
        Component* c = m_LateUpdates[i];
        if (c->m_Started && c->IsActiveAndEnabled())
            c->LateUpdate();
    }

    // 8
    m_MainThread.Drain();

    // 9
    FlushDestroyed();
    m_Scenes.ProcessRequests();

    ++m_Time.FrameCount;
    m_InStep = false;
}

void Runtime::RefreshHookLists()
{
    if (!m_HookListsDirty)
        return;
    m_HookListsDirty = false;
    m_FixedUpdates.clear();
    m_Updates.clear();
    m_LateUpdates.clear();
    for (Component* c : m_Ordered)
    {
        if (c->m_FrameHooks & Component::FixedUpdateHook)
            m_FixedUpdates.push_back(c);
        if (c->m_FrameHooks & Component::UpdateHook)
            m_Updates.push_back(c);
        if (c->m_FrameHooks & Component::LateUpdateHook)
            m_LateUpdates.push_back(c);
    }
}

void Runtime::MergePending(bool intoHookLists)
{
    if (!m_Pending.empty())
    {
        std::erase_if(m_Pending, [](const Component* c) { return !c->IsAlive(); });
        const auto inOrder = [](const Component* a, const Component* b) { return ComesFirst(a, b); };
        if (intoHookLists && !m_OrderDirty && !m_HookListsDirty && m_Pending.size() * 16 < m_Ordered.size())
        {
            // A few new ones among many: each goes into its place in the sorted lists, which costs less
            // than merging and filtering every component again.
            const auto insert = [&](std::vector<Component*>& list, Component* c)
            { list.insert(std::upper_bound(list.begin(), list.end(), c, inOrder), c); };
            for (Component* c : m_Pending)
            {
                insert(m_Ordered, c);
                if (c->m_FrameHooks & Component::FixedUpdateHook)
                    insert(m_FixedUpdates, c);
                if (c->m_FrameHooks & Component::UpdateHook)
                    insert(m_Updates, c);
                if (c->m_FrameHooks & Component::LateUpdateHook)
                    insert(m_LateUpdates, c);
            }
        }
        else
        {
            // Pending components are newer than every ordered one, so a stable merge by execution order
            // puts each after the ones of its order that came before it.
            m_HookListsDirty = true;
            if (!std::is_sorted(m_Pending.begin(), m_Pending.end(), RunsBefore))
                std::stable_sort(m_Pending.begin(), m_Pending.end(), RunsBefore);
            m_MergeScratch.clear();
            m_MergeScratch.reserve(m_Ordered.size() + m_Pending.size());
            std::merge(m_Ordered.begin(), m_Ordered.end(), m_Pending.begin(), m_Pending.end(),
                       std::back_inserter(m_MergeScratch), RunsBefore);
            m_Ordered.swap(m_MergeScratch);
            m_MergeScratch.clear();
        }
        m_Pending.clear();
    }
    m_OrderedThrough = m_NextSequence;
    if (m_OrderDirty)
    {
        std::stable_sort(m_Ordered.begin(), m_Ordered.end(),
                         [](const Component* a, const Component* b) { return ComesFirst(a, b); });
        m_OrderDirty = false;
        m_HookListsDirty = true;
    }
}

void Runtime::QueueStart(Component& c)
{
    if (c.m_Started || c.m_WaitingToStart)
        return;
    c.m_WaitingToStart = true;
    m_StartQueue.push_back(&c);
}

void Runtime::RunStarts()
{
    // Starts may create components; those start in this frame too, after the ones before them. A round
    // goes down the order once: it starts the waiting components that were in the order when it began,
    // and those a Start of the round enables further down; the rest wait for the next round.
    for (int round = 0; round < 64; ++round)
    {
        MergePending(true);
        if (m_StartQueue.empty())
            break;
        m_Starting.swap(m_StartQueue);
        m_StartQueueSeen = 0;
        if (m_Starting.size() * 8 >= m_Ordered.size())
        {
            // Much is waiting (a scene or a board was just made): the order is sorted already.
            m_Starting.clear();
            for (Component* c : m_Ordered)
                if (c->m_WaitingToStart)
                    m_Starting.push_back(c);
        }
        else
            std::sort(m_Starting.begin(), m_Starting.end(),
                      [](auto* a, auto* b) { return ComesFirst(a, b); });
        bool any = false;
        for (m_StartingAt = 0; m_StartingAt < m_Starting.size(); ++m_StartingAt)
        {
            Component* c = m_Starting[m_StartingAt];
            c->m_WaitingToStart = false;
            if (c->m_Started || !c->m_Awoken || !c->IsActiveAndEnabled())
                continue; // an OnEnable lists it again
            const StartKey key{c->ExecutionOrder(), c->m_Sequence};
            c->m_Started = true;
            c->Start();
            any = true;
            if (m_StartQueue.size() > m_StartQueueSeen)
                JoinRound(key);
        }
        m_Starting.clear();
        if (!any && m_Pending.empty())
            break;
    }
    RefreshHookLists();
}

void Runtime::JoinRound(StartKey started)
{
    // What the Start enabled: components already in the order and further down than the one that started
    // are met later in this round; the others stay queued. Those kept by an earlier Start of the round
    // came before that one, so before this one too: only the new ones are looked at.
    std::size_t kept = m_StartQueueSeen;
    for (std::size_t i = m_StartQueueSeen; i < m_StartQueue.size(); ++i)
    {
        Component* c = m_StartQueue[i];
        const StartKey key{c->ExecutionOrder(), c->m_Sequence};
        if (c->m_Sequence > m_OrderedThrough || !(started < key))
        {
            m_StartQueue[kept++] = c;
            continue;
        }
        const auto from = m_Starting.begin() + static_cast<std::ptrdiff_t>(m_StartingAt + 1);
        m_Starting.insert(
            std::upper_bound(from, m_Starting.end(), c, [](auto* a, auto* b) { return ComesFirst(a, b); }),
            c);
    }
    m_StartQueue.resize(kept);
    m_StartQueueSeen = kept;
}

// ---- creation ----

Runtime::CreationBatch::~CreationBatch()
{
    if (--m_Runtime.m_BatchDepth == 0)
        m_Runtime.WakeQueued();
}

GameObject& Runtime::CreateObject(std::string_view name, Transform* parent)
{
    Scene* scene = parent ? &parent->Object().GetScene() : m_Scenes.ActiveScene();
    if (!scene)
        scene = &m_Scenes.PersistentScene();
    return scene->CreateObject(name, parent);
}

GameObject& Runtime::Instantiate(const Template& tmpl, Transform* parent)
{
    CreationBatch batch(*this);
    GameObject& root = CreateObject(tmpl.Name, parent);
    if (tmpl.Build)
        tmpl.Build(root);
    return root;
}

void Runtime::OnComponentAttached(Component& c)
{
    c.m_Sequence = ++m_NextSequence;
    m_Pending.push_back(&c);
    m_AwakeQueue.push_back(&c);
    if (m_BatchDepth == 0)
        WakeQueued();
}

void Runtime::WakeQueued()
{
    // Awake of the whole batch first, then OnEnable, so every Awake sees its siblings and children.
    // An Awake may create objects, which wake in a nested call with vectors of their own.
    auto queue = m_ComponentScratch.Borrow();
    queue->swap(m_AwakeQueue);
    auto woken = m_ComponentScratch.Borrow();
    for (Component* c : *queue)
    {
        if (c->IsAlive() && !c->m_Awoken && c->Object().ActiveInHierarchy())
        {
            c->m_Awoken = true;
            c->Awake();
            woken->push_back(c);
        }
    }
    for (Component* c : *woken)
        if (c->IsActiveAndEnabled() && !c->m_EnabledCalled)
            CallEnable(*c);
}

void Runtime::Wake(Component& c)
{
    if (!c.m_Awoken)
    {
        c.m_Awoken = true;
        c.Awake();
    }
}

void Runtime::CallEnable(Component& c)
{
    c.m_EnabledCalled = true;
    QueueStart(c);
    c.OnEnable();
}

void Runtime::CallDisable(Component& c)
{
    c.m_EnabledCalled = false;
    c.OnDisable();
}

void Runtime::ActivationChanged(GameObject& object)
{
    if (m_BatchDepth > 0 && object.ActiveInHierarchy())
    {
        // Components still waiting for the batch to end wake with it.
        for (auto& c : object.m_Components)
            if (!c->m_Awoken &&
                std::find(m_AwakeQueue.begin(), m_AwakeQueue.end(), c.get()) == m_AwakeQueue.end())
                m_AwakeQueue.push_back(c.get());
        return;
    }
    auto components = m_ComponentScratch.Borrow();
    for (auto& c : object.m_Components)
        components->push_back(c.get());
    for (Component* c : *components)
    {
        if (!c->IsAlive())
            continue;
        if (object.ActiveInHierarchy())
        {
            if (!c->m_Awoken && std::find(m_AwakeQueue.begin(), m_AwakeQueue.end(), c) != m_AwakeQueue.end())
                continue; // wakes with its batch
            Wake(*c);
            if (c->IsActiveAndEnabled() && !c->m_EnabledCalled)
                CallEnable(*c);
        }
        else
        {
            StopRoutinesOf(*c);
            if (c->m_EnabledCalled)
                CallDisable(*c);
        }
    }
}

void Runtime::EnableChanged(Component& c)
{
    if (!c.m_Awoken)
        return;
    if (c.IsActiveAndEnabled() && !c.m_EnabledCalled)
        CallEnable(c);
    else if (!c.IsActiveAndEnabled() && c.m_EnabledCalled)
        CallDisable(c);
}

// ---- destruction ----

void Runtime::Destroy(GameObject& object)
{
    if (!object.IsAlive())
        return;
    MarkDead(object);
    m_DestroyQueue.push_back({&object, nullptr});
}

void Runtime::Destroy(Component& component)
{
    if (!component.IsAlive())
        return;
    MarkDead(component);
    m_DestroyQueue.push_back({nullptr, &component});
}

void Runtime::MarkDead(GameObject& object)
{
    object.MarkDead();
    for (auto& c : object.m_Components)
        MarkDead(*c);
    for (Transform* child : object.GetTransform().Children())
        if (child->Object().IsAlive())
            MarkDead(child->Object());
}

void Runtime::MarkDead(Component& component)
{
    if (component.IsAlive())
        component.MarkDead();
    StopRoutinesOf(component);
}

void Runtime::CallDestroyHooks(GameObject& object)
{
    m_DyingObjects.push_back({&object.GetScene(), object.m_Sequence});
    if (!object.GetTransform().Children().empty())
    {
        // A hook may re-parent; the children are the ones there were when the object died.
        auto children = m_TransformScratch.Borrow();
        children->assign(object.GetTransform().Children().begin(), object.GetTransform().Children().end());
        for (Transform* child : *children)
            CallDestroyHooks(child->Object());
    }
    for (std::size_t i = 0; i < object.m_Components.size(); ++i)
        CallDestroyHooks(*object.m_Components[i]);
}

void Runtime::CallDestroyHooks(Component& component)
{
    if (component.m_HooksDone)
        return;
    component.m_HooksDone = true;
    m_Dying.push_back(&component);
    if (component.m_EnabledCalled)
        CallDisable(component);
    if (component.m_Awoken)
        component.OnDestroy();
}

void Runtime::FlushDestroyed()
{
    if (m_DestroyQueue.empty())
        return;
    // OnDestroy may destroy more; keep going until nothing is left. Memory is freed only at the end, after
    // every list that points at a dead component has dropped it.
    std::vector<std::unique_ptr<Component>> graveyard;
    while (!m_DestroyQueue.empty())
    {
        auto queue = std::exchange(m_DestroyQueue, {});
        for (auto [object, component] : queue)
        {
            if (object)
            {
                CallDestroyHooks(*object);
            }
            else
            {
                CallDestroyHooks(*component);
                auto& list = component->Object().m_Components;
                Component* dying = component;
                auto it =
                    std::find_if(list.begin(), list.end(), [dying](auto& c) { return c.get() == dying; });
                if (it != list.end())
                {
                    graveyard.push_back(std::move(*it));
                    list.erase(it);
                }
            }
        }
    }
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    const bool ordered = !m_OrderDirty;
    EraseDying(m_Ordered, ordered);
    EraseDying(m_FixedUpdates, ordered && !m_HookListsDirty);
    EraseDying(m_Updates, ordered && !m_HookListsDirty);
    EraseDying(m_LateUpdates, ordered && !m_HookListsDirty);
    m_Dying.clear();
    std::erase_if(m_Pending, dead);
    std::erase_if(m_AwakeQueue, dead);
    if (std::erase_if(m_StartQueue, dead) > 0)
        m_StartQueueSeen = 0; // looking again at the kept ones keeps them
    if (!m_Starting.empty())
    {
        // A Start destroyed at once (a scene loaded now): the round goes on after the same place.
        std::size_t kept = 0, next = 0;
        for (std::size_t i = 0; i < m_Starting.size(); ++i)
        {
            if (i == m_StartingAt + 1)
                next = kept;
            if (!dead(m_Starting[i]))
                m_Starting[kept++] = m_Starting[i];
        }
        if (m_StartingAt + 1 >= m_Starting.size())
            next = kept;
        m_Starting.resize(kept);
        m_StartingAt = next - 1; // the loop steps on to next
    }
    graveyard.clear();
    FreeDyingObjects();
}

void Runtime::FreeDyingObjects()
{
    // A scene's list owns its objects and is in creation order: a few of many are found by search, many
    // are dropped in one pass. An object may be listed twice (with its parent and on its own).
    std::vector<std::pair<Scene*, std::size_t>> scenes; // and how many of their objects die: a few scenes
    for (const auto& [scene, sequence] : m_DyingObjects)
    {
        Scene* const of = scene; // clang 14 captures no structured binding
        auto it = std::find_if(scenes.begin(), scenes.end(), [of](const auto& s) { return s.first == of; });
        if (it == scenes.end())
            scenes.push_back({scene, 1});
        else
            ++it->second;
    }
    for (const auto& [scene, dying] : scenes)
    {
        auto& objects = scene->m_Objects;
        if (dying * 8 > objects.size())
        {
            std::erase_if(objects, [](const auto& o) { return !o->IsAlive(); });
            continue;
        }
        for (const auto& [in, sequence] : m_DyingObjects)
        {
            if (in != scene)
                continue;
            const auto at =
                std::lower_bound(objects.begin(), objects.end(), sequence,
                                 [](const auto& o, std::uint64_t s) { return o->m_Sequence < s; });
            if (at != objects.end() && (*at)->m_Sequence == sequence)
                objects.erase(at);
        }
    }
    m_DyingObjects.clear();
}

void Runtime::EraseDying(std::vector<Component*>& list, bool sorted)
{
    // Sorted by (execution order, creation), a list gives up a few of many by search; otherwise, or when
    // many die at once (a scene closes), one pass over it is cheaper.
    if (m_Dying.empty() || list.empty())
        return;
    if (!sorted || m_Dying.size() * 8 > list.size())
    {
        std::erase_if(list, [](const Component* c) { return !c->IsAlive(); });
        return;
    }
    for (Component* c : m_Dying)
    {
        const auto at =
            std::lower_bound(list.begin(), list.end(), c,
                             [](const Component* a, const Component* b) { return ComesFirst(a, b); });
        if (at != list.end() && *at == c)
            list.erase(at);
    }
}

void Runtime::DestroyAllNow(Scene& scene)
{
    // Roots first: their children die with them and are visited once, through them. What is left is an
    // object re-parented under one of another scene.
    for (auto& o : scene.m_Objects)
        if (o->IsAlive() && !o->GetTransform().Parent())
        {
            MarkDead(*o);
            m_DestroyQueue.push_back({o.get(), nullptr});
        }
    for (auto& o : scene.m_Objects)
        if (o->IsAlive())
        {
            MarkDead(*o);
            m_DestroyQueue.push_back({o.get(), nullptr});
        }
    FlushDestroyed();
    scene.m_Objects.clear();
}

void Runtime::DontDestroyOnLoad(GameObject& object)
{
    Transform* root = object.GetTransform().Root();
    Scene& persistent = m_Scenes.PersistentScene();
    Scene& from = root->Object().GetScene();
    if (&from == &persistent)
        return;
    std::vector<GameObject*> moving;
    std::vector<Transform*> stack{root};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        moving.push_back(&t->Object());
        for (Transform* c : t->Children())
            stack.push_back(c);
    }
    for (GameObject* o : moving)
    {
        auto it =
            std::find_if(from.m_Objects.begin(), from.m_Objects.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.m_Objects.end())
            continue;
        const auto at = std::upper_bound(persistent.m_Objects.begin(), persistent.m_Objects.end(), o,
                                         [](const GameObject* a, const auto& b)
                                         { return a->m_Sequence < b->m_Sequence; });
        persistent.m_Objects.insert(at, std::move(*it));
        from.m_Objects.erase(it);
        o->m_Scene = &persistent;
    }
}

// ---- app events ----

void Runtime::SetApplicationPaused(bool paused)
{
    m_Paused = paused;
    MergePending(false); // the frame's hook lists may be walked right now
    const auto snapshot = m_Ordered;
    for (Component* c : snapshot)
        if (c->IsActiveAndEnabled() && c->m_Awoken)
            c->OnApplicationPause(paused);
}

void Runtime::SendMouseDown(GameObject& object)
{
    std::vector<Component*> components;
    for (auto& c : object.m_Components)
        components.push_back(c.get());
    for (Component* c : components)
        if (c->IsActiveAndEnabled() && c->m_Awoken)
            c->OnMouseDown();
}

void Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    (phase == FramePhase::Input ? m_InputHooks : m_TweenHooks).push_back(std::move(hook));
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Component& owner, Routine routine)
{
    auto frame = routine.Release();
    if (!frame)
        return 0;
    if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy())
    {
        frame.destroy();
        return 0;
    }
    const RoutineId id = ++m_NextRoutine;
    m_Routines.push_back({id, &owner, frame});
    // Runs at once up to its first wait.
    m_RunningRoutines.push_back(id);
    frame.resume();
    m_RunningRoutines.pop_back();
    PruneRoutines();
    return id;
}

void Runtime::StopRoutine(RoutineId id)
{
    for (auto& r : m_Routines)
        if (r.Id == id)
            r.Stopped = true;
    PruneRoutines();
}

void Runtime::StopRoutinesOf(const Component& owner)
{
    bool any = false;
    for (auto& r : m_Routines)
        if (r.Owner == &owner)
            r.Stopped = any = true;
    if (any)
        PruneRoutines();
}

std::size_t Runtime::RoutineCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Routines.begin(), m_Routines.end(),
                                                  [](const RoutineEntry& r)
                                                  { return !r.Stopped && !r.Frame.done(); }));
}

void Runtime::PruneRoutines()
{
    // A routine that is running (it stopped itself, or its owner died under it) is freed once it suspends;
    // entries are only erased when no routine is running, so indices stay valid while resuming.
    for (auto& r : m_Routines)
    {
        if (!r.Frame ||
            std::find(m_RunningRoutines.begin(), m_RunningRoutines.end(), r.Id) != m_RunningRoutines.end())
            continue;
        if (r.Stopped || r.Frame.done())
        {
            r.Frame.destroy();
            r.Frame = {};
        }
    }
    if (m_RunningRoutines.empty())
        std::erase_if(m_Routines, [](const RoutineEntry& r) { return !r.Frame; });
}

void Runtime::ResumeRoutines()
{
    using Kind = detail::RoutineWait::Kind;
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count && i < m_Routines.size(); ++i)
    {
        RoutineEntry& r = m_Routines[i];
        if (!r.Frame || r.Stopped || r.Frame.done())
            continue;
        if (!r.Owner->IsAlive() || !r.Owner->Object().ActiveInHierarchy())
        {
            r.Stopped = true;
            continue;
        }
        auto& wait = r.Frame.promise().Wait;
        if (m_Time.FrameCount < wait.EarliestFrame)
            continue;
        bool ready = false;
        switch (wait.Type)
        {
        case Kind::GameTime:
            ready = m_Time.GameTime + 1e-9 >= wait.ResumeAt;
            break;
        case Kind::RealTime:
            ready = m_Time.UnscaledTime + 1e-9 >= wait.ResumeAt;
            break;
        case Kind::Until:
            ready = !wait.Predicate || wait.Predicate();
            break;
        case Kind::Frame:
        case Kind::None:
            ready = true;
            break;
        }
        if (!ready)
            continue;
        const RoutineId id = r.Id;
        auto frame = r.Frame;
        m_RunningRoutines.push_back(id);
        frame.resume(); // may start routines: m_Routines may grow, so r is not used after this
        m_RunningRoutines.pop_back();
    }
    PruneRoutines();
}

} // namespace Engine
