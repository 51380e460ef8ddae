// The key-value store in the browser's local storage: one entry (the store's name) holding the whole store
// as the text the desktop file keeps, written whole on every Save (the game saves after each change). A
// text that is not a JSON object is reported once, moved aside to "<name>.corrupt" (or "<name>.corrupt-N"),
// and the store starts empty; in an object, a value that is not a 32-bit integer is reported and read as
// an absent key (see KeyValuesFromText). Where storage is refused (private modes, full quota) the store still
// works for the visit, and each failed write says so in the log.
#pragma once

#include "engine/storage/key_value_store.h"

#include <string>

namespace Web
{

class LocalStorageKeyValueStore : public Engine::WrittenOnChangeKeyValueStore
{
public:
    explicit LocalStorageKeyValueStore(std::string name);

protected:
    bool Write() override;

private:
    void Load();

    std::string m_Name;
};

} // namespace Web
