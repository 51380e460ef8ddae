// The web page around the level editor: window.prompt for a name, a sheet over the canvas listing the
// levels kept in this browser, a download for Export and a file picker for Import, the Web Share API for
// Share (else the clipboard, else a prompt showing the link to copy), and page loads between the game
// ("index.html") and the editor ("index.html?editor"). Answers that come from the page later reach the
// editor through the runtime's main-thread queue, in the next frame.
#pragma once

#include "engine/core/runtime.h"
#include "game/creator/i_editor_host.h"

namespace Web
{

class WebEditorHost final : public Ostrin::Glidepot::Creator::IEditorHost
{
public:
    // The page's answers reach this runtime; one host at a time.
    explicit WebEditorHost(Engine::Runtime& runtime);
    ~WebEditorHost() override;
    WebEditorHost(const WebEditorHost&) = delete;
    WebEditorHost& operator=(const WebEditorHost&) = delete;

    std::optional<std::string> AskName(const std::string& current) override;
    void ChooseLevel(const std::vector<std::string>& names,
                     std::function<void(const std::string& name)> chosen) override;
    void Export(const std::string& fileName, const std::string& text) override;
    void Import(std::function<void(const std::string& fileName, const std::string& text)> opened) override;
    void Share(const std::string& fragment, std::function<void(const std::string& outcome)> done) override;
    void OpenGame() override;
    void OpenEditor() override;
};

} // namespace Web
