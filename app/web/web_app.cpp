#include "app/web/web_app.h"

#include "app/frontend/frontend.h"
#include "app/web/audio_unlock.h"
#include "app/web/console_analytics_client.h"
#include "app/web/fetch_remote_config_client.h"
#include "app/web/key_input.h"
#include "app/web/local_storage_level_store.h"
#include "app/web/local_storage_store.h"
#include "app/web/open_url_web_client.h"
#include "app/web/page.h"
#include "app/web/page_locator.h"
#include "app/web/page_privacy_url.h"
#include "app/web/page_visibility.h"
#include "app/web/pointer_input.h"
#include "app/web/vibrate_haptics_client.h"
#include "app/web/web_editor_host.h"
#include "app/web/webgl_context.h"
#include "engine/log/trace.h"
#include "engine/storage/json.h"
#include "game/creator/editor_session.h"
#include "game/creator/level_link.h"
#include "game/creator/level_serializer.h"
#include "game/scenes/game_scenes.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Web
{

bool WebApp::Start()
{
    if (!CreateWebGl2Context())
    {
        Page::ReportFailure("This browser cannot show WebGL2, which the game needs.");
        return false;
    }
    if (!m_Renderer.Init())
    {
        Page::ReportFailure("The game could not set up its drawing on this browser.");
        return false;
    }
    SetUpServices();
    m_Canvas.Update(m_Runtime.Input());
    InstallPointerInput(m_Runtime, m_Canvas);
    InstallKeyInput(m_Runtime);
    InstallVisibilityPause(m_Runtime);
    InstallPageLocator(m_Runtime, m_Canvas);
    InstallPrivacyPolicyUrlSetter();

    // The editor keeps its levels in this browser and reaches the page through its host.
    namespace Scenes = Ostrin::Glidepot::Scenes;
    Scenes::GameSetup setup;
    setup.Editor.Store = std::make_shared<LocalStorageLevelStore>();
    setup.Editor.Host = std::make_shared<WebEditorHost>(m_Runtime);
    m_Runtime.Scenes().SetBuildList(Scenes::BuildList(setup));
    if (m_Options.Editor)
    {
        // As on the desktop: the editor's levels are the designer's, searched with the editor's limit.
        Frontend::UseEditorAnalyzer(m_Runtime);
        m_Runtime.Scenes().LoadSceneNow(Scenes::EditorSceneIndex);
        return true;
    }
    if (!m_Options.LevelLink.empty())
        OpenLevelLink(m_Options.LevelLink);
    m_Runtime.Scenes().LoadSceneNow(Scenes::LoaderSceneIndex);
    return true;
}

void WebApp::OpenLevelLink(const std::string& text)
{
    namespace Creator = Ostrin::Glidepot::Creator;
    try
    {
        const Ostrin::Glidepot::Data::LevelData level = Creator::LevelLink::Decode(text);
        if (const auto problem = Creator::LevelLink::PlayProblem(level))
            throw Engine::DataError("This level link cannot be opened: " + *problem);
        auto& session = Creator::EditorSession::Of(m_Runtime);
        session.PreparePlay(m_Runtime, Creator::LevelSerializer::ToText(level),
                            Creator::EditorSession::Origin::Link);
        session.PlayEnded.Add([] { Page::ReportLinkDone(); });
        Engine::Trace::Emit("link", {{"ok", true}});
    }
    catch (const Engine::DataError& e)
    {
        Engine::Trace::Emit("link", {{"ok", false}, {"message", e.what()}});
        Page::ShowNotice(e.what());
        Page::ReportLinkDone();
    }
}

void WebApp::SetUpServices()
{
    if (m_Options.Trace)
    {
        // The same JSON lines the headless runner prints, one console line each.
        Engine::Trace::SetSink(
            [this](const Engine::Json& record)
            { std::puts(Engine::Trace::Line(record, m_Runtime.GetTime().GameTime).c_str()); });
        m_Runtime.Scenes().SceneLoaded.Add(
            [](Engine::Scene& scene) {
                Engine::Trace::Emit("scene", {{"name", scene.Name()}});
            });
    }
    // The privacy page's address is known before the sample ads are told where they lead.
    ResolvePrivacyPolicyUrl();
    Frontend::Supplies supplies;
    supplies.Prefs = std::make_shared<LocalStorageKeyValueStore>("glidepot.prefs");
    supplies.RemoteConfig = [](Engine::Runtime& runtime)
    { return std::make_shared<FetchRemoteConfigClient>(runtime, "remote-config.json"); };
    supplies.Analytics = std::make_shared<ConsoleAnalyticsClient>();
    supplies.Haptics = std::make_shared<VibrateHapticsClient>();
    supplies.OpenUrl = std::make_shared<OpenUrlWebClient>();
    // The simulated ad network and review service show their panels over the game, as on the desktop.
    supplies.ShowsPanels = true;
    // The page has one thread: an analysis runs in slices of the frame.
    supplies.AnalysisRunMode = Ostrin::Glidepot::Gameplay::AnalysisRunMode::Sliced;
    Frontend::SetUp(m_Runtime, supplies);

    OpenAudioOnFirstGesture(m_Runtime);
}

void WebApp::Frame(double time)
{
    // A hidden page stands still, also where the browser goes on sending it frames; the first frame back
    // is a step of nothing.
    if (m_Runtime.ApplicationPaused())
    {
        m_LastTime = -1.0;
        m_Redraw = true; // the browser may have dropped the hidden page's picture
        return;
    }
    // A hidden page gets no frames; the first one back must not arrive as one giant step.
    const double dt = m_LastTime < 0.0 ? 0.0 : std::clamp((time - m_LastTime) / 1000.0, 0.0, 0.1);
    m_LastTime = time;
    const double start = Page::Now();
    m_Canvas.Update(m_Runtime.Input());
    m_Runtime.Step(dt);
    // A frame that shows what the canvas shows already is not drawn: the canvas keeps its picture.
    m_Renderer.Render(m_Runtime, m_Canvas.Width(), m_Canvas.Height(), std::exchange(m_Redraw, false));
    const double end = Page::Now();
    if (m_Frames++ == 0)
    {
        Page::ReportReady();
        if (m_Options.Perf)
            std::printf("{\"perf\":\"first-frame\",\"ms\":%g}\n", end);
    }
    if (m_Options.Perf)
        m_Perf.Add(end - start, m_Renderer.DrawnFrames(), m_Renderer.SkippedFrames());
}

} // namespace Web
