// Whole-file text I/O and the user's data and config folders. Errors throw std::runtime_error naming the
// file.
#pragma once

#include <filesystem>
#include <string>

namespace Engine::Files
{

std::string ReadText(const std::filesystem::path& path);
// Replaces the file's contents in one step: a temporary file is written, flushed and renamed over it.
// A crash at any point leaves either the old file or the new one, never a mix.
void WriteTextAtomic(const std::filesystem::path& path, const std::string& text);
// The two halves of WriteTextAtomic: write and flush "<path>.tmp", then rename it over path.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
void WriteTemporary(const std::filesystem::path& path, const std::string& text);
void CommitTemporary(const std::filesystem::path& path);
// Writes the file in place (creating or replacing it).
void WriteText(const std::filesystem::path& path, const std::string& text);
// $XDG_DATA_HOME/glidepot, else ~/.local/share/glidepot (not created).
std::filesystem::path UserDataFolder();
// $XDG_CONFIG_HOME/glidepot, else ~/.config/glidepot (not created).
std::filesystem::path UserConfigFolder();

} // namespace Engine::Files
