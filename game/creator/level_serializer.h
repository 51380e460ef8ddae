// The level text format and the level files of the editor.
//
// The text is compact JSON with the keys "Fields", "Players" and "PlayerTargets" in that order, each an
// array; a field is {"X":x,"Y":y}, a ball or target {"Id":n,"X":x,"Y":y}. The writer produces exactly that.
// The reader also takes whitespace, other key orders, unknown keys and absent lists (read as empty), but a
// text that is not a level throws Engine::DataError naming its source and what is wrong: not JSON, not an
// object, a list that is not an array, an element that is not an object, or a coordinate or Id that is
// missing or not a 32-bit integer; and a text beyond LevelLimits: too long, nested too deep, a list too
// long, a coordinate or Id too large. Nothing else is checked: duplicate cells, unknown colours and balls
// without targets pass through both ways.
//
// The editor keeps level N as the file "<folderPath>N.txt", folderPath being relative to the serializer's
// base folder (the working directory unless one is given). Level names come from a text input and become
// paths, so a name that could leave the level folder or is not a portable file name is refused with
// std::invalid_argument before the file system is touched.
#pragma once

#include "engine/storage/text_resource.h"
#include "game/creator/i_slot.h"
#include "game/data/level_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

class LevelSerializer
{
public:
    // The editor's level folder, relative to the base folder.
    const std::string folderPath = "Assets/Glidepot/LevelData/";

    // Level files under the working directory.
    LevelSerializer() = default;
    // Level files under baseFolder (folderPath is appended to it).
    explicit LevelSerializer(std::filesystem::path baseFolder) : m_BaseFolder(std::move(baseFolder)) {}

    // Keeps the level files straight in levelFolder instead (the editor's --levels-dir).
    void SetLevelFolder(std::filesystem::path levelFolder) { m_LevelFolder = std::move(levelFolder); }
    // The folder the level files are in.
    std::filesystem::path FolderOnDisk() const
    {
        return m_LevelFolder ? *m_LevelFolder : m_BaseFolder / folderPath;
    }

    // Writes the level made of the floor-cell slots (in list order) as "<name>.txt" in the level folder,
    // creating the folder with its parents and replacing any file of that name in one step. Null entries
    // are skipped. Throws std::invalid_argument for a refused name, std::runtime_error or
    // std::filesystem::filesystem_error when the file system fails.
    void SerializeLevel(const std::vector<const ISlot*>& slots, const std::string& levelName) const;
    // The same for a level record.
    void WriteLevel(const Data::LevelData& level, const std::string& levelName) const;
    // Reads "<name>.txt" of the level folder. Throws std::invalid_argument for a refused name,
    // std::runtime_error for a file that cannot be read, Engine::DataError for a text that is not a level.
    Data::LevelData LoadLevel(const std::string& levelName) const;
    // Parses a shipped level; errors name the resource.
    Data::LevelData DeserializeLevel(const Engine::TextResource& resource) const;

    // The file a level name stands for (the name is checked first, as above).
    std::filesystem::path LevelFilePath(const std::string& levelName) const;

    // The level record of the slots, as SerializeLevel writes it.
    static Data::LevelData LevelFromSlots(const std::vector<const ISlot*>& slots);
    // The compact level text of the record.
    static std::string ToText(const Data::LevelData& level);
    // Parses a level text; source (a file or resource name) starts every error message. Ordinary texts
    // take a single pass (LevelTextScanner); any other text is read by ParseLevelDocument.
    static Data::LevelData ParseLevel(const std::string& text, const std::string& source);
    // The general reader: the whole JSON document first, then the lists. It gives every error message
    // and the same level as ParseLevel for every text; ParseLevel is the one to call.
    static Data::LevelData ParseLevelDocument(const std::string& text, const std::string& source);

    // Why a level name is refused, or nullopt for a usable one. Refused: empty; absolute; holding '/',
    // '\\', "..", a NUL or other control character, or one of < > : " | ? *.
    static std::optional<std::string> LevelNameProblem(std::string_view levelName);
    // Throws std::invalid_argument("level name \"...\": <reason>") for a refused name.
    static void CheckLevelName(std::string_view levelName);

private:
    std::filesystem::path m_BaseFolder;
    std::optional<std::filesystem::path> m_LevelFolder;
};

} // namespace Ostrin::Glidepot::Creator
