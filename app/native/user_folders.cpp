/*
 * Builds the path afresh from the environment on each call, taking the first variable that is set,
 * so a change to a variable shows in the next call.
 */
#include "app/native/user_folders.h"

#include <cstdlib>

namespace Native
{

std::filesystem::path UserDataFolder(const std::string& product)
{
    // An empty variable counts as unset; otherwise the result would be the bare product name,
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / product;
    return std::filesystem::current_path() / (product + "-data");
}

std::filesystem::path UserConfigFolder(const std::string& product)
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / product;
    return std::filesystem::current_path() / (product + "-config");
}

} // namespace Native
