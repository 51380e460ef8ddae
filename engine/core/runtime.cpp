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
    m_Routines.Clear();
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
    m_Routines.Resume(m_Time);

    // 6
    for (std::size_t i = 0; i < m_TimedServiceHooks.size(); ++i)
        m_TimedServiceHooks[i]();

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
    // One out of the order has no Start to run: it is never queued.
    if (!c.m_InOrder || c.m_Started || c.m_WaitingToStart)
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
    if (c.m_InLayout)
        NoteLayoutChange();
    if (c.m_InOrder)
        m_Pending.push_back(&c);
    if (!c.NeedsWaking())
        return;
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
            if (c->m_LifeHooks & Component::AwakeHook)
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
        if (c.m_LifeHooks & Component::AwakeHook)
            c.Awake();
    }
}

void Runtime::CallEnable(Component& c)
{
    c.m_EnabledCalled = true;
    QueueStart(c);
    if (c.m_LifeHooks & Component::EnableHook)
        c.OnEnable();
}

void Runtime::CallDisable(Component& c)
{
    c.m_EnabledCalled = false;
    if (c.m_LifeHooks & Component::DisableHook)
        c.OnDisable();
}

void Runtime::ActivationChanged(GameObject& object)
{
    if (m_BatchDepth > 0 && object.ActiveInHierarchy())
    {
        // Components still waiting for the batch to end wake with it.
        for (auto& c : object.m_Components)
            if (!c->m_Awoken && c->NeedsWaking() &&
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
            m_Routines.StopAllOf(*c);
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
    (phase == FramePhase::Input ? m_InputHooks : m_TimedServiceHooks).push_back(std::move(hook));
}

} // namespace Engine
