/*
 * Keeps the loads, shows and initialisations the game asks for until a test answers them. Loads
 * are answered by kind through AnswerPending, shows through the object itself. Objects are held
 * weakly, so the records do not keep an advertisement alive.
 */
#include "engine/clients/ads/scripted_ad_network_client.h"

#include <algorithm>

namespace Engine
{

void ScriptedAdNetworkClient::Initialize(InitializationAction onInitialized)
{
    ++m_InitializeCalls;
    m_PendingInitializations.push_back(std::move(onInitialized));
}

void ScriptedAdNetworkClient::CompleteInitialization()
{
    // Taken out first, so an action that calls Initialize again queues for the next completion and
    // does not disturb this loop.
    auto pending = std::move(m_PendingInitializations);
    m_PendingInitializations.clear();
    for (auto& action : pending)
        if (action)
            action(AdInitializationStatus{});
}

int ScriptedAdNetworkClient::LoadCount(AdKind kind) const
{
    return static_cast<int>(std::count_if(m_Loads.begin(), m_Loads.end(),
                                          [kind](const LoadRequest& l) { return l.Kind == kind; }));
}

void ScriptedAdNetworkClient::OnLoadRequested(const std::shared_ptr<AdObject>& ad, std::uint64_t generation)
{
    m_Loads.push_back({ad->Kind(), ad->AdUnitId(), ad, generation});
}

int ScriptedAdNetworkClient::AnswerPending(AdKind kind, bool filled, const AdError& error)
{
    // Answering may start new loads (a retry), which wait for the next call.
    std::vector<LoadRequest> answering;
    for (LoadRequest& load : m_Loads)
        if (load.Kind == kind && !load.Answered)
        {
            // Marked before any answer goes out, so a nested call cannot answer the same load
            // twice. The copies matter too: a retry appends to m_Loads and may move its elements.
            load.Answered = true;
            answering.push_back(load);
        }
    for (const LoadRequest& load : answering)
    {
        // The lock gives null if the object has gone since the load; the load still counts in the
        // returned total.
        if (filled)
            CompleteLoad(load.Ad.lock(), load.Generation);
        else
            FailLoad(load.Ad.lock(), load.Generation, error);
    }
    return static_cast<int>(answering.size());
}

int ScriptedAdNetworkClient::CompletePendingLoads(AdKind kind)
{
    return AnswerPending(kind, true, {});
}

int ScriptedAdNetworkClient::FailPendingLoads(AdKind kind, const AdError& error)
{
    return AnswerPending(kind, false, error);
}

void ScriptedAdNetworkClient::OnShowRequested(const std::shared_ptr<AdObject>& ad)
{
    m_Shows.push_back(ad);
    // The kind is stored beside the weak pointer so that shows can still be counted after their
    // object is gone.
    m_ShowKinds.push_back(ad->Kind());
}

int ScriptedAdNetworkClient::ShowCount(AdKind kind) const
{
    return static_cast<int>(std::count(m_ShowKinds.begin(), m_ShowKinds.end(), kind));
}

void ScriptedAdNetworkClient::FinishShow(const std::shared_ptr<AdObject>& ad, bool earnReward)
{
    Open(ad);
    if (earnReward)
        Reward(ad, AdReward{});
    Close(ad);
}

std::shared_ptr<AdObject> ScriptedAdNetworkClient::Latest(AdKind kind) const
{
    // Searched from the back of the client's list, skipping destroyed objects that someone still
    // holds.
    auto live = LiveObjects();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->Kind() == kind && (*it)->GetState() != AdObject::State::Destroyed)
            return *it;
    return nullptr;
}

void ScriptedAdNetworkClient::OnDestroyRequested(const std::shared_ptr<AdObject>&)
{
    ++m_Destroys;
}

} // namespace Engine
