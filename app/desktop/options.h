// The command line of glidepot.
//   glidepot [--size WxH] [--prefs FILE] [--remote-config FILE]
//            [--editor [--levels-dir DIR] | --test-scene]
//   glidepot --script FILE --screenshot OUT.png [--seconds S] [--size WxH]
//   glidepot --bench [--frames N] [--size WxH] [--no-multisampling]
//   glidepot --first-frame [--size WxH]   prints the start's steps up to the first frame and the memory, and
//   quits
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Desktop
{

struct Options
{
    int Width = 540;
    int Height = 960;
    std::string Script;            // empty: interactive
    std::string Screenshot;        // written after the script's run
    std::optional<double> Seconds; // game time to run a script for; default: its last command + 1 s
    std::string Prefs;             // key-value store file; default: the user's data folder (interactive)
    std::string RemoteConfig;      // remote values file; default: the user's config folder (interactive)
    bool TestScene = false;        // the renderer's own test scene instead of the game
    bool Editor = false;           // the level editor instead of the game's flow
    std::string LevelsDir;         // the editor's level folder; default: Harness::ChooseLevelFolder
    bool Bench = false;
    int BenchFrames = 300;
    bool FirstFrame = false;
    bool Multisampling = true; // --no-multisampling: the 3D scene's edges are not smoothed
    bool Help = false;
};

// Throws std::invalid_argument with a message for the user.
Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

} // namespace Desktop
