/*
 * Looks up level files on disk, asking the serializer for the folder or path on each call instead
 * of keeping a copy.
 */
#include "game/creator/file_level_store.h"

#include <algorithm>
#include <filesystem>

namespace Ostrin::Glidepot::Creator
{

bool FileLevelStore::Exists(const std::string& name) const
{
    std::error_code ec;
    // With an error code a failed lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(m_Serializer.LevelFilePath(name), ec);
}

std::vector<std::string> FileLevelStore::Names() const
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list.
    for (std::filesystem::directory_iterator it(m_Serializer.FolderOnDisk(), ec), end; !ec && it != end;
         it.increment(ec))
    {
        const std::filesystem::path& file = it->path();
        const std::string name = file.stem().string();
        if (file.extension() == ".txt" && !LevelSerializer::LevelNameProblem(name) && it->is_regular_file(ec))
            names.push_back(name);
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Ostrin::Glidepot::Creator
