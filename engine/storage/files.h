// Whole-file text I/O. Errors throw std::runtime_error naming the file.
#pragma once

#include <filesystem>
#include <string>

namespace Engine::Files
{

std::string ReadText(const std::filesystem::path& path);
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
// Writes the file in place (creating or replacing it).
void WriteText(const std::filesystem::path& path, const std::string& text);

} // namespace Engine::Files
