// Whole-file text I/O. Errors throw std::runtime_error naming the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine::Files
{

// The most ReadText reads unless told otherwise; the game's own files are far smaller.
inline constexpr std::size_t DefaultReadLimit = 16u << 20;

// Reads a regular file of at most limit bytes. A folder, a FIFO, a device or a larger file is refused
// (before anything is read), and no more than limit + 1 bytes are ever read, whatever the file does.
std::string ReadText(const std::filesystem::path& path, std::size_t limit = DefaultReadLimit);
// Replaces the file's contents in one step: a temporary file is written, flushed and renamed over it.
// A crash at any point leaves either the old file or the new one, never a mix.
void WriteTextAtomic(const std::filesystem::path& path, const std::string& text);
// The two halves of WriteTextAtomic. WriteTemporary writes and flushes a temporary file beside path,
// "<path>.tmp-<process id>-<n>", a name no other writer uses, and answers it; CommitTemporary renames it
// over path (and removes it when that fails).
std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::string& text);
void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path);
// Removes the temporary files beside path that writers which are no longer running left behind.
void RemoveStaleTemporaries(const std::filesystem::path& path);
// The same for every file in folder (a folder of files saved with WriteTextAtomic).
void RemoveStaleTemporariesIn(const std::filesystem::path& folder);
// Writes the file in place (creating or replacing it).
void WriteText(const std::filesystem::path& path, const std::string& text);

} // namespace Engine::Files
