// The outside services of the desktop game, as the supplies of the one frontend set-up:
//   progress              prefs.json in the user's data folder for interactive play; --prefs FILE; none
//                         (in memory) for scripted runs, --bench and the editor
//   remote configuration  the file named by --remote-config, else remote-config.json in the user's config
//                         folder (interactive runs only), read by the worker-thread file client at every
//                         fetch; without a file the service is there with no remote values
//   analytics             JSON lines appended to analytics.jsonl in the user's data folder (not --bench)
//   open URL              xdg-open for interactive runs; scripted runs keep the recorder so nothing opens
//   ads, review           the simulated clients, with their panels shown in the window
// Scripted runs read nothing from the user's folders that would change what they play, and await each
// remote read, so they replay the same every time.
#pragma once

#include "app/desktop/options.h"
#include "app/frontend/frontend.h"

#include <filesystem>
#include <string>

namespace Desktop
{

inline constexpr const char* RemoteConfigFileName = "remote-config.json";

// The remote configuration file the run reads, or an empty path for none.
std::filesystem::path RemoteConfigFile(const Options& options, bool scripted);
// What is wrong with the file --remote-config names (missing, unreadable, not an object of key to value),
// or an empty text when it is good or none is named.
std::string CheckRemoteConfigOption(const Options& options);

// Also writes the local copy of the privacy page for an interactive run, which the privacy link and the
// sample ads then open.
Frontend::Supplies Supplies(const Options& options, bool scripted);

} // namespace Desktop
