#include "game/creator/editor_session.h"

#include "engine/core/scene_manager.h"
#include "engine/storage/key_value_store.h"
#include "game/gameplay/map_controller.h"

namespace Ostrin::Glidepot::Creator
{

bool EditorSession::IsProgressKey(const std::string& key)
{
    using Gameplay::MapController;
    // rfind with position 0 matches only at the start: "BestMoves_3" is progress, "MyBestMoves_3"
    // is not.
    return key == "LastLevelPlayed" || key == MapController::LevelsIncrementKey ||
           key.rfind("BestMoves_", 0) == 0 || key.rfind("BestStars_", 0) == 0;
}

bool EditorSession::PlayerPassedFirstLevel() const
{
    return Playing && m_PlayerPrefs &&
           (m_PlayerPrefs->GetInt("LastLevelPlayed") > 0 ||
            m_PlayerPrefs->GetInt(Gameplay::MapController::LevelsIncrementKey) > 0);
}

void EditorSession::BeginPlay(Engine::Runtime& runtime, std::string levelText, Origin origin)
{
    PreparePlay(runtime, std::move(levelText), origin);
    runtime.Scenes().LoadScene("Main");
}

void EditorSession::PreparePlay(Engine::Runtime& runtime, std::string levelText, Origin origin)
{
    if (!Playing)
    {
        m_PlayerPrefs = runtime.SharedPrefs();
        auto stand_in = std::make_shared<Engine::MemoryKeyValueStore>();
        for (const auto& [key, value] : m_PlayerPrefs->Values())
            stand_in->SetInt(key, value);
        m_Changed.clear();
        // Subscribed after the copying, so the copied values do not count as changes.
        stand_in->Changed.Add([this](const std::string& key, std::optional<std::int32_t>)
                              { m_Changed.insert(key); });
        runtime.SetPrefs(stand_in);
    }
    // The play starts at its one level.
    runtime.Prefs().SetInt("LastLevelPlayed", 0);
    runtime.Prefs().SetInt(Gameplay::MapController::LevelsIncrementKey, 0);
    Playing = true;
    From = origin;
    PlayLevel = std::move(levelText);
}

void EditorSession::EndPlay(Engine::Runtime& runtime)
{
    if (!Playing)
        return;
    Playing = false;
    const std::shared_ptr<Engine::KeyValueStore> played = runtime.SharedPrefs();
    if (m_PlayerPrefs)
    {
        for (const std::string& key : m_Changed)
        {
            if (IsProgressKey(key))
                continue;
            if (played->HasKey(key))
                m_PlayerPrefs->SetInt(key, played->GetInt(key));
            else
                m_PlayerPrefs->DeleteKey(key);
        }
        m_PlayerPrefs->Save();
        runtime.SetPrefs(std::move(m_PlayerPrefs));
    }
    m_Changed.clear();
    PlayEnded.Invoke();
    if (From == Origin::Editor)
        runtime.Scenes().LoadScene("Editor");
    else
        runtime.Scenes().LoadScene("Main");
}

void EditorSession::EditPlayed(Engine::Runtime& runtime)
{
    if (!Playing)
        return;
    EditLevel = PlayLevel;
    // Set before EndPlay, which picks the scene by it; a link's play would otherwise go on to
    // "Main".
    From = Origin::Editor;
    EndPlay(runtime);
}

} // namespace Ostrin::Glidepot::Creator
