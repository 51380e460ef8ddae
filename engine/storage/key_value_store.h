// The persistent key-value store of 32-bit integers (progress and switches).
#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Engine
{

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    bool HasKey(const std::string& key) const { return m_Values.count(key) > 0; }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, std::int32_t value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Makes what was written durable; false when that failed (the failure is logged).
    virtual bool Save() { return true; }

    const std::map<std::string, std::int32_t>& Values() const { return m_Values; }

    // A key was written (its value) or deleted (nullopt). Raised after the change.
    Event<const std::string&, std::optional<std::int32_t>> Changed;

protected:
    // Called after every change; the file backend saves at once so a crash loses nothing.
    virtual void OnChanged() {}
    std::map<std::string, std::int32_t> m_Values;
};

class MemoryKeyValueStore : public KeyValueStore
{
};

// One JSON object of key to integer. A corrupt or unreadable file is reported once, moved aside to
// "<file>.corrupt" (or "<file>.corrupt-N"), and the store starts empty.
class FileKeyValueStore : public KeyValueStore
{
public:
    explicit FileKeyValueStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return m_Path; }
    bool Save() override;

    // The two halves of Save, for tests that stop between them.
    bool WriteTemporary();
    bool CommitTemporary();

protected:
    // Every change is written at once; a Save with nothing new since (the game saves after each write)
    // then costs nothing, and one after a failed write tries again.
    void OnChanged() override
    {
        m_Unsaved = true;
        Save();
    }

private:
    void Load();

    bool m_Unsaved = false;

    std::filesystem::path m_Path;
};

} // namespace Engine
