// The runtime's level analyser, if the frontend gave it one. The solver implements ILevelAnalyzer above
// the game; glidepot-cli and the desktop and web frontends register it when they make their runtime, and
// game code (the editor's verdict, the hint, the dead-end restart) asks through here. Tests and runtimes
// without one get null and carry on without the answer.
#pragma once

#include "engine/core/runtime.h"
#include "game/gameplay/i_level_analyzer.h"

#include <memory>

namespace Ostrin::Glidepot::Gameplay
{

class LevelAnalysisService : public Engine::RuntimeService
{
public:
    explicit LevelAnalysisService(Engine::Runtime&) {}

    static LevelAnalysisService& Of(Engine::Runtime& runtime)
    {
        return runtime.Service<LevelAnalysisService>();
    }
    // The analyser of the current runtime; null without a runtime or when none was registered.
    static ILevelAnalyzer* Current()
    {
        Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
        return runtime ? Of(*runtime).Analyzer() : nullptr;
    }

    ILevelAnalyzer* Analyzer() const { return m_Analyzer.get(); }
    // Null takes the analyser away again.
    void SetAnalyzer(std::shared_ptr<ILevelAnalyzer> analyzer) { m_Analyzer = std::move(analyzer); }

private:
    std::shared_ptr<ILevelAnalyzer> m_Analyzer;
};

} // namespace Ostrin::Glidepot::Gameplay
