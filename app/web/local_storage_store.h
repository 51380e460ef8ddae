// The key-value store in the browser's local storage: one entry (the store's name) holding the whole store
// as the text the desktop file keeps. Every save reads the entry again and writes this page's changes onto
// what another tab may have saved (see KeyValueStore); the storage event tells the page of another tab's
// save, and the store takes it at once. A text that is not a JSON object is reported once, copied aside to
// "<name>.corrupt" (or "<name>.corrupt-N") as the browser holds it, and the store starts empty; when the
// copy cannot be kept (a full quota) the entry is left as it is and nothing is saved over it. In an object,
// a value that is not a 32-bit integer is reported and read as an absent key (see KeyValuesFromText).
// Where storage is refused (private modes, full quota) the store still works for the visit, and every
// failed write counts as a failed save (the notice a player sees reads that count).
#pragma once

#include "engine/storage/key_value_store.h"

#include <optional>
#include <string>

namespace Web
{

class LocalStorageKeyValueStore : public Engine::WrittenOnChangeKeyValueStore
{
public:
    explicit LocalStorageKeyValueStore(std::string name);
    ~LocalStorageKeyValueStore() override;
    LocalStorageKeyValueStore(const LocalStorageKeyValueStore&) = delete;
    LocalStorageKeyValueStore& operator=(const LocalStorageKeyValueStore&) = delete;

    // Takes what another tab saved.
    void Reload();

protected:
    bool Write() override;

private:
    // The entry's values; nothing when its text is not a store (it is then set aside, or left untouchable).
    std::optional<ValueMap> ReadStored();

    std::string m_Name;
    // Why the entry is not to be replaced; empty when saving may go ahead.
    std::string m_Untouchable;
};

} // namespace Web
