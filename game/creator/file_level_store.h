// The editor's levels as "<name>.txt" files in the serializer's level folder.
#pragma once

#include "game/creator/i_level_store.h"
#include "game/creator/level_serializer.h"

namespace Ostrin::Glidepot::Creator
{

class FileLevelStore final : public ILevelStore
{
public:
    // The serializer's folder as it is at each call (the editor may move it after this is made).
    explicit FileLevelStore(const LevelSerializer& serializer) : m_Serializer(serializer) {}

    std::string Where() const override { return m_Serializer.FolderOnDisk().string(); }
    std::string PlaceOf(const std::string& name) const override
    {
        return m_Serializer.LevelFilePath(name).string();
    }
    bool Exists(const std::string& name) const override;
    std::vector<std::string> Names() const override;
    Data::LevelData Read(const std::string& name) const override { return m_Serializer.LoadLevel(name); }
    void Write(const std::string& name, const Data::LevelData& level) override
    {
        m_Serializer.WriteLevel(level, name);
    }

private:
    const LevelSerializer& m_Serializer;
};

} // namespace Ostrin::Glidepot::Creator
