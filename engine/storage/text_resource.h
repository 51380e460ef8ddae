// A named text shipped with the game (a level file, say); the name is the file name without ".txt".
#pragma once

#include <string>
#include <vector>

namespace Engine
{

struct TextResource
{
    std::string Name;
    std::string Text;
};

// A named, editable data object stored with the game. Concrete settings hold public fields.
struct SettingsAsset
{
    std::string Name;
    virtual ~SettingsAsset() = default;
};

} // namespace Engine
