/*
 * Loads, merges and saves a whole store as one text entry. The constructor, Reload and Write all
 * read through ReadStored, so a text that does not parse is dealt with on whichever path meets it
 * first. Reload and Write combine the stored values with this page's through MergedWith and pass
 * the result to Met. Once m_Untouchable is filled nothing here clears it: later reloads do nothing
 * and later writes fail.
 */
#include "app/web/local_storage_store.h"

#include "app/web/local_storage.h"
#include "engine/log/log.h"

#include <exception>

namespace Web
{

LocalStorageKeyValueStore::LocalStorageKeyValueStore(std::string name) : m_Name(std::move(name))
{
    if (std::optional<ValueMap> stored = ReadStored())
        Met(*stored, true);
    LocalStorage::Watch(m_Name, [this] { Reload(); });
}

LocalStorageKeyValueStore::~LocalStorageKeyValueStore()
{
    // The watcher holds this object's address, so it must end before the object does.
    LocalStorage::Watch(m_Name, nullptr);
}

std::optional<LocalStorageKeyValueStore::ValueMap> LocalStorageKeyValueStore::ReadStored()
{
    const std::optional<std::string> text = LocalStorage::Get(m_Name);
    if (!text)
        return ValueMap{};
    std::string reason;
    try
    {
        return Engine::KeyValuesFromText(*text, m_Name);
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        // The warnings name the entry themselves, so a leading "name: " is cut from the reason.
        const std::string prefix = m_Name + ": ";
        if (reason.rfind(prefix, 0) == 0)
            reason = reason.substr(prefix.size());
    }
    std::string aside = m_Name + ".corrupt";
    // Looks for a free name so that no earlier copy is overwritten: with .corrupt and .corrupt-1
    // taken, it stops at .corrupt-2.
    for (int n = 1; LocalStorage::Get(aside); ++n)
        aside = m_Name + ".corrupt-" + std::to_string(n);
    if (!LocalStorage::Copy(m_Name, aside))
    {
        m_Untouchable = "its text is not valid (" + reason + ") and could not be kept aside";
        Engine::Log::Warning(
            "Stored data " + m_Name + " is not valid (" + reason +
            ") and could not be kept aside; it is left as it is, and progress is not saved.");
        return std::nullopt;
    }
    // Removed only once the copy is kept, so the text is never lost.
    LocalStorage::Remove(m_Name);
    Engine::Log::Warning("Stored data " + m_Name + " is not valid (" + reason +
                         "); starting empty, kept as " + aside + ".");
    return ValueMap{};
}

void LocalStorageKeyValueStore::Reload()
{
    if (!m_Untouchable.empty())
        return;
    if (std::optional<ValueMap> stored = ReadStored())
        Met(MergedWith(*stored), false);
}

bool LocalStorageKeyValueStore::Write()
{
    if (!m_Untouchable.empty())
        return Failed(m_Name + ": " + m_Untouchable + ", so it is not replaced");
    const std::optional<ValueMap> stored = ReadStored();
    // ReadStored may have filled m_Untouchable just now, after the check above.
    if (!stored)
        return Failed(m_Name + ": " + m_Untouchable + ", so it is not replaced");
    ValueMap merged = MergedWith(*stored);
    const bool saved = LocalStorage::Set(m_Name, Engine::KeyValuesToText(merged));
    Met(std::move(merged), saved);
    if (!saved)
        return Failed("the browser refused to keep " + m_Name);
    Succeeded();
    return true;
}

} // namespace Web
