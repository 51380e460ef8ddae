// The solver's analyser with jobs that answer only after a given number of slices, so that a question
// asked through a LevelAnalysisTask stays pending for as many frames as a test wants; it also counts the
// questions asked of it synchronously, which play must never do on the main thread, and the jobs started.
#pragma once

#include "solver/level_analyzer.h"

#include <cstdint>
#include <memory>

namespace TestSupport
{

class SlowAnalyzer final : public Ostrin::Glidepot::Gameplay::ILevelAnalyzer
{
public:
    using Level = Ostrin::Glidepot::Data::LevelData;
    explicit SlowAnalyzer(std::int64_t stateLimit = Ostrin::Glidepot::Solver::DefaultStateLimit)
        : m_Real(stateLimit)
    {
    }
    int Slices = 10;
    int SynchronousCalls = 0;
    int Started = 0;

    Ostrin::Glidepot::Gameplay::LevelSolution Solve(const Level& p) override
    {
        ++SynchronousCalls;
        return m_Real.Solve(p);
    }
    Ostrin::Glidepot::Gameplay::LevelAnalysis Analyze(const Level& p) override
    {
        ++SynchronousCalls;
        return m_Real.Analyze(p);
    }
    Ostrin::Glidepot::Gameplay::LevelVerdict CanReachWin(const Level& p) override
    {
        ++SynchronousCalls;
        return m_Real.CanReachWin(p);
    }
    std::unique_ptr<Ostrin::Glidepot::Gameplay::ILevelAnalysisJob>
    StartAnalysis(const Level& p, Ostrin::Glidepot::Gameplay::AnalysisQuestion q) override
    {
        ++Started;
        return std::make_unique<Job>(m_Real.StartAnalysis(p, q), Slices);
    }

private:
    struct Job final : Ostrin::Glidepot::Gameplay::ILevelAnalysisJob
    {
        Job(std::unique_ptr<ILevelAnalysisJob> real, int slices) : Real(std::move(real)), Left(slices) {}
        bool Step(std::chrono::microseconds budget) override
        {
            if (Real->Cancelled())
                return false;
            return --Left <= 0 && Real->Step(budget);
        }
        void Cancel() override { Real->Cancel(); }
        bool Cancelled() const override { return Real->Cancelled(); }
        const Ostrin::Glidepot::Gameplay::LevelAnalysis& Result() const override { return Real->Result(); }
        std::size_t MemoryBytes() const override { return Real->MemoryBytes(); }
        std::unique_ptr<ILevelAnalysisJob> Real;
        int Left;
    };
    Ostrin::Glidepot::Solver::LevelAnalyzer m_Real;
};

} // namespace TestSupport
