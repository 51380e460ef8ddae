// The user's data and config folders of a product on a desktop, after the XDG base directory rules. The
// folders are not created.
#pragma once

#include <filesystem>
#include <string>

namespace Native
{

// $XDG_DATA_HOME/<product>, else ~/.local/share/<product>, else <product>-data in the working directory.
std::filesystem::path UserDataFolder(const std::string& product);
// $XDG_CONFIG_HOME/<product>, else ~/.config/<product>, else <product>-config in the working directory.
std::filesystem::path UserConfigFolder(const std::string& product);

} // namespace Native
