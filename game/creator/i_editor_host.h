// What a page that holds the editor offers it beyond the grid: the web page asks for a level's name, lists
// the levels kept in the browser, downloads and picks level files, shares a level's link, and goes
// between the game and the editor. The desktop window and the headless runner have none: the editor then
// shows no row for these, takes names typed into its field, and Escape closes the window.
//
// What comes back from the person (a chosen level, a picked file, how a share went) arrives in a later
// frame, on the main thread, through the function given; it never comes when the person dismissed the
// question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

class IEditorHost
{
public:
    virtual ~IEditorHost() = default;

    // A level name, starting from current; nullopt when the person cancels.
    virtual std::optional<std::string> AskName(const std::string& current) = 0;
    // Shows the names to choose one from.
    virtual void ChooseLevel(const std::vector<std::string>& names,
                             std::function<void(const std::string& name)> chosen) = 0;
    // Offers the text as a file to download.
    virtual void Export(const std::string& fileName, const std::string& text) = 0;
    // Lets the person pick a level file.
    virtual void Import(std::function<void(const std::string& fileName, const std::string& text)> opened) = 0;
    // Hands on the address that plays the level of this fragment ("level=..."); done hears what became of
    // it, in words for the editor's message line.
    virtual void Share(const std::string& fragment, std::function<void(const std::string& outcome)> done) = 0;
    // Leaves the editor for the game, and the other way round.
    virtual void OpenGame() = 0;
    virtual void OpenEditor() = 0;
};

} // namespace Ostrin::Glidepot::Creator
