/*
 * Loads the whole store from one local storage entry on construction and writes it back whole in
 * Write. An entry that cannot be parsed is copied to a free name before the original is removed.
 */
#include "app/web/local_storage_store.h"

#include "app/web/local_storage.h"
#include "engine/log/log.h"

#include <exception>
#include <optional>

namespace Web
{

LocalStorageKeyValueStore::LocalStorageKeyValueStore(std::string name) : m_Name(std::move(name))
{
    Load();
}

void LocalStorageKeyValueStore::Load()
{
    const std::optional<std::string> text = LocalStorage::Get(m_Name);
    if (!text)
        return;
    std::string reason;
    try
    {
        m_Values = Engine::KeyValuesFromText(*text, m_Name);
        return;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        const std::string prefix = m_Name + ": ";
        // The warning below already names the store, so a leading name is cut from the reason.
        if (reason.rfind(prefix, 0) == 0)
            reason = reason.substr(prefix.size());
    }
    std::string aside = m_Name + ".corrupt";
    // Earlier copies are not overwritten: the names tried are ".corrupt", ".corrupt-1",
    // ".corrupt-2" and so on.
    for (int n = 1; LocalStorage::Get(aside); ++n)
        aside = m_Name + ".corrupt-" + std::to_string(n);
    const bool kept = LocalStorage::Set(aside, *text);
    // Removed only once the copy is stored; otherwise the original would be lost.
    if (kept)
        LocalStorage::Remove(m_Name);
    Engine::Log::Warning("Stored data " + m_Name + " is not valid (" + reason + "); starting empty" +
                         (kept ? ", kept as " + aside : " (could not move it aside)") + ".");
}

bool LocalStorageKeyValueStore::Write()
{
    if (!LocalStorage::Set(m_Name, Engine::KeyValuesToText(m_Values)))
    {
        Engine::Log::Warning("Could not save stored data: the browser refused to keep " + m_Name);
        return false;
    }
    return true;
}

} // namespace Web
