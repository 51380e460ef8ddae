// Where the editor keeps its levels by name: files in a folder on desktop and headless (FileLevelStore),
// the browser's local storage on the web page. Names are checked by the caller
// (LevelSerializer::LevelNameProblem) before they reach a store.
#pragma once

#include "game/data/level_data.h"

#include <string>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

class ILevelStore
{
public:
    virtual ~ILevelStore() = default;

    // Where the levels are, for the editor's lines ("assets/levels", "this browser").
    virtual std::string Where() const = 0;
    // Where one level is, for "Saved ... to ...".
    virtual std::string PlaceOf(const std::string& name) const = 0;
    virtual bool Exists(const std::string& name) const = 0;
    // The kept levels' names, sorted.
    virtual std::vector<std::string> Names() const = 0;
    // Throws std::runtime_error when the level cannot be read, Engine::DataError when it is no level.
    virtual Data::LevelData Read(const std::string& name) const = 0;
    // Replaces the level of that name in one step; throws std::runtime_error (or
    // std::filesystem::filesystem_error) when it cannot, and then the old level is kept.
    virtual void Write(const std::string& name, const Data::LevelData& level) = 0;
};

} // namespace Ostrin::Glidepot::Creator
