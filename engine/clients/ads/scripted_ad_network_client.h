// An ad network client for tests: it records what the game asks and answers only when the test says so.
// Every answer is raised inside the test's call, on the calling thread.
#pragma once

#include "engine/clients/ads/ad_network_client.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class ScriptedAdNetworkClient : public AdNetworkClient
{
public:
    struct LoadRequest
    {
        AdKind Kind;
        std::string AdUnitId;
        std::weak_ptr<AdObject> Ad;
        std::uint64_t Generation;
        bool Answered = false;
    };

    void Initialize(InitializationAction onInitialized) override;
    void InitializeMediationAdapter() override { ++m_MediationCalls; }

    int InitializeCalls() const { return m_InitializeCalls; }
    int MediationCalls() const { return m_MediationCalls; }
    // Runs the initialisation action of every Initialize so far that has not been completed.
    void CompleteInitialization();

    // Every load asked, oldest first.
    const std::vector<LoadRequest>& Loads() const { return m_Loads; }
    int LoadCount(AdKind kind) const;
    // Answers every unanswered load of that kind (a load that a newer load of its object replaced is
    // answered too, and raises nothing). Returns how many were answered.
    int CompletePendingLoads(AdKind kind);
    int FailPendingLoads(AdKind kind, const AdError& error = {3, "No fill"});

    // Every show asked, oldest first.
    const std::vector<std::weak_ptr<AdObject>>& Shows() const { return m_Shows; }
    int ShowCount(AdKind kind) const;
    // The answers of a show (or, for a banner, of the player's visit): raised at once.
    void OpenShow(const std::shared_ptr<AdObject>& ad) { Open(ad); }
    void EarnReward(const std::shared_ptr<AdObject>& ad) { Reward(ad, AdReward{}); }
    void LeaveApplicationFrom(const std::shared_ptr<AdObject>& ad) { LeaveApplication(ad); }
    void CloseShow(const std::shared_ptr<AdObject>& ad) { Close(ad); }
    // Opening, then the reward if asked, then Closed.
    void FinishShow(const std::shared_ptr<AdObject>& ad, bool earnReward);

    // The newest live object of that kind, or null.
    std::shared_ptr<AdObject> Latest(AdKind kind) const;
    int DestroyCount() const { return m_Destroys; }

protected:
    void OnLoadRequested(const std::shared_ptr<AdObject>& ad, std::uint64_t generation) override;
    void OnShowRequested(const std::shared_ptr<AdObject>& ad) override;
    void OnDestroyRequested(const std::shared_ptr<AdObject>& ad) override;

private:
    int AnswerPending(AdKind kind, bool filled, const AdError& error);

    std::vector<InitializationAction> m_PendingInitializations;
    int m_InitializeCalls = 0;
    int m_MediationCalls = 0;
    std::vector<LoadRequest> m_Loads;
    std::vector<std::weak_ptr<AdObject>> m_Shows;
    std::vector<AdKind> m_ShowKinds;
    int m_Destroys = 0;
};

} // namespace Engine
