// The persistent key-value store of 32-bit integers (progress and switches).
#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Engine
{

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    bool HasKey(const std::string& key) const { return m_Values.count(key) > 0; }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, std::int32_t value);
    // Writes several keys as one change: a file store saves them together, so a crash keeps all or none.
    void SetInts(std::initializer_list<std::pair<std::string, std::int32_t>> values);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Makes what was written durable; false when that failed (the failure is logged).
    virtual bool Save() { return true; }
    // Saves that failed since the store was opened.
    int SaveFailures() const { return m_SaveFailures; }
    // For the one notice a player gets: true the first time it is asked after a save has failed, false
    // before and ever after.
    bool TakeSaveFailureNotice()
    {
        if (m_SaveFailures == 0 || m_FailureNoticeTaken)
            return false;
        m_FailureNoticeTaken = true;
        return true;
    }

    const std::map<std::string, std::int32_t>& Values() const { return m_Values; }

    // A key was written (its value) or deleted (nullopt). Raised after the change.
    Event<const std::string&, std::optional<std::int32_t>> Changed;

protected:
    // Called after every change; the file backend saves at once so a crash loses nothing.
    virtual void OnChanged() {}
    std::map<std::string, std::int32_t> m_Values;
    int m_SaveFailures = 0;
    bool m_FailureNoticeTaken = false;
};

// The text a store is kept as: one JSON object of key to 32-bit integer. Reading a text that is not a JSON
// object (empty text included) throws DataError (sourceName leads the message of one that is not JSON); in
// an object, a value that is not a 32-bit integer is reported, naming sourceName, and read as an absent key.
std::string KeyValuesToText(const std::map<std::string, std::int32_t>& values);
std::map<std::string, std::int32_t> KeyValuesFromText(const std::string& text, const std::string& sourceName);

class MemoryKeyValueStore : public KeyValueStore
{
};

// A store kept somewhere lasting: every change is written at once. A Save with nothing new since (the game
// saves after each write) then costs nothing, and one after a failed write tries again.
class WrittenOnChangeKeyValueStore : public KeyValueStore
{
public:
    bool Save() override
    {
        if (!m_Unsaved)
            return true;
        if (!Write())
            return false;
        m_Unsaved = false;
        return true;
    }

protected:
    void OnChanged() override
    {
        m_Unsaved = true;
        Save();
    }
    // Writes the whole store; false when that failed (the failure is logged).
    virtual bool Write() = 0;

private:
    bool m_Unsaved = false;
};

// One JSON object of key to integer, replaced in one step on every save (a temporary file of this writer's
// own, then a rename), so a crash or a second writer never leaves a partial or empty file.
//
// Opening: a missing file is a fresh start. A file that was read and is not a JSON object (empty text
// included) is reported once, moved aside to "<file>.corrupt" (or "<file>.corrupt-N") and the store starts
// empty. In an object, a value that is not a 32-bit integer is reported and read as an absent key; every
// other key keeps its value. A path that cannot be read (no permission, a directory, not a regular file) is
// left exactly as it is: the store runs without it and its saves fail, so nothing replaces a file that
// may hold progress.
class FileKeyValueStore : public WrittenOnChangeKeyValueStore
{
public:
    explicit FileKeyValueStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return m_Path; }

protected:
    bool Write() override;

private:
    void Load();
    bool Failed(const std::string& why);

    // Why the file at the path is not to be replaced; empty when saving may go ahead.
    std::string m_Untouchable;
    // The failure being reported: one warning per run of failed saves.
    bool m_Failing = false;

    std::filesystem::path m_Path;
};

} // namespace Engine
