/*
 * Keeps each level as a text entry of its own beside one shared list of names. Listed reads that
 * list for both Names, which checks it against the entries, and Write, which appends to it. Read
 * and Exists go straight to a level's entry without consulting the list. The class holds no state
 * between calls, so each call works from what the storage answers at that moment.
 */
#include "app/web/local_storage_level_store.h"

#include "app/web/local_storage.h"
#include "engine/log/log.h"
#include "engine/storage/json.h"
#include "game/creator/level_serializer.h"

#include <algorithm>
#include <stdexcept>

namespace Web
{

namespace Creator = Ostrin::Glidepot::Creator;

std::vector<std::string> LocalStorageLevelStore::Listed() const
{
    std::vector<std::string> names;
    const std::optional<std::string> text = LocalStorage::Get(NamesKey);
    if (!text)
        return names;
    try
    {
        const Engine::Json list = Engine::ParseJson(*text, NamesKey);
        // Unusable items are dropped singly, so one bad name does not hide the rest; valid JSON
        // that is not an array reads as empty without a warning.
        if (list.is_array())
            for (const Engine::Json& name : list)
                if (name.is_string() && !Creator::LevelSerializer::LevelNameProblem(name.get<std::string>()))
                    names.push_back(name.get<std::string>());
    }
    catch (const Engine::DataError& e)
    {
        Engine::Log::Warning(std::string("the list of kept levels is unreadable, read as empty: ") +
                             e.what());
    }
    return names;
}

bool LocalStorageLevelStore::Exists(const std::string& name) const
{
    return LocalStorage::Get(KeyOf(name)).has_value();
}

std::vector<std::string> LocalStorageLevelStore::Names() const
{
    std::vector<std::string> names = Listed();
    std::erase_if(names, [this](const std::string& name) { return !Exists(name); });
    // std::unique drops only neighbouring duplicates, so the sort must come first: b, a, b becomes
    // a, b, b and then a, b.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Ostrin::Glidepot::Data::LevelData LocalStorageLevelStore::Read(const std::string& name) const
{
    const std::optional<std::string> text = LocalStorage::Get(KeyOf(name));
    // Get answers nothing both for a missing entry and for refused storage, so the two end in the
    // same error.
    if (!text)
        throw std::runtime_error("this browser keeps no level of that name");
    return Creator::LevelSerializer::ParseLevel(*text, "the level \"" + name + "\" of this browser");
}

void LocalStorageLevelStore::Write(const std::string& name, const Ostrin::Glidepot::Data::LevelData& level)
{
    // The name first: a level the browser then refuses leaves a name that Names passes over, never a
    // level no list leads to.
    std::vector<std::string> names = Listed();
    // Saving over a listed level leaves the list alone and rewrites only the level's entry.
    if (std::find(names.begin(), names.end(), name) == names.end())
    {
        names.push_back(name);
        if (!LocalStorage::Set(NamesKey, Engine::Json(names).dump()))
            throw std::runtime_error("the browser refused to keep it (its storage is full or turned off)");
    }
    if (!LocalStorage::Set(KeyOf(name), Creator::LevelSerializer::ToText(level)))
        throw std::runtime_error("the browser refused to keep it (its storage is full or turned off)");
}

} // namespace Web
