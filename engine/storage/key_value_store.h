// The persistent key-value store of 32-bit integers (progress and switches).
#pragma once

#include "engine/core/event.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

// Several instances of the game may share one store (two windows on one file, two browser tabs). A save
// therefore re-reads what is stored, writes onto it only the keys this instance changed since its last
// save, and takes the rest as it finds it. A group of keys marked forward-only (the level reached) is
// never moved back by a save: of the stored values and this instance's, the further stays. Only a move
// back this instance asks for (MayGoBack) or DeleteAll, a wipe, replaces what is stored.
class KeyValueStore
{
public:
    using ValueMap = std::map<std::string, std::int32_t>;
    // How far a forward-only group of keys has come, read from a whole store.
    using Reach = std::function<std::int64_t(const ValueMap&)>;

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

    const ValueMap& Values() const { return m_Values; }

    // Marks keys as one forward-only group (named, so that marking it again replaces it): when another
    // writer has moved them, a save or a reload keeps whichever of the stored and this instance's values
    // reaches further, all keys of the group together.
    void KeepForwardOnly(const std::string& name, std::vector<std::string> keys, Reach reach);
    // This instance's next save of the group named may set it back (a clamp to a shorter list).
    void MayGoBack(const std::string& name);

    // A key was written (its value) or deleted (nullopt), by this instance or, learnt at a save or a
    // reload, by another writer. Raised after the change.
    Event<const std::string&, std::optional<std::int32_t>> Changed;
    // The same, for the changes of another writer alone (raised before Changed).
    Event<const std::string&, std::optional<std::int32_t>> Learnt;

protected:
    // Called after every change; the file backend saves at once so a crash loses nothing.
    virtual void OnChanged() {}

    // What a save writes when the storage holds stored now: stored with this instance's changes written
    // onto it (this instance's values alone after a DeleteAll), forward-only groups kept from going back.
    ValueMap MergedWith(const ValueMap& stored) const;
    // This instance takes merged as its values (raising Learnt and Changed for the keys another writer
    // changed). When saved, the changes of this instance are no longer pending.
    void Met(ValueMap merged, bool saved);

    ValueMap m_Values;
    int m_SaveFailures = 0;
    bool m_FailureNoticeTaken = false;

private:
    void Note(const std::string& key, std::optional<std::int32_t> value);

    struct ForwardOnly
    {
        std::string Name;
        std::vector<std::string> Keys;
        Reach HowFar;
    };
    std::vector<ForwardOnly> m_ForwardOnly;
    // The keys this instance changed since it last saved, with their new values (nullopt: deleted).
    std::map<std::string, std::optional<std::int32_t>> m_Pending;
    // The forward-only groups this instance may set back at its next save.
    std::set<std::string> m_MayGoBack;
    // DeleteAll was called since the last save.
    bool m_Wiped = false;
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
    // Writes the store (see MergedWith and Met); false when that failed, after calling Failed.
    virtual bool Write() = 0;
    // Counts a failed write, and says why in the log once for a run of failures; answers false.
    bool Failed(const std::string& why);
    // A write went through: the next failure is told again.
    void Succeeded() { m_Failing = false; }

private:
    bool m_Unsaved = false;
    bool m_Failing = false;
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

    // The largest store file read; the game's own holds a few dozen keys.
    static constexpr std::size_t MaxTextBytes = 1u << 20;
    // Why the file at path is no store file (not a JSON object of key to 32-bit integer, or not a regular
    // file that can be read), or empty when it is one or does not exist yet. A path given by the user is
    // checked with it first, so that a mistyped path is refused rather than set aside and replaced.
    static std::string CheckFile(const std::filesystem::path& path);

protected:
    bool Write() override;

private:
    struct Reading
    {
        ValueMap Values;
        // Why the file cannot be read (it is then left as it is), or why its text is no store.
        std::string Unreadable, Invalid;
    };
    Reading Read();
    void Load();
    void MoveAside(const std::string& reason, const std::string& then);

    // Why the file at the path is not to be replaced; empty when saving may go ahead.
    std::string m_Untouchable;

    std::filesystem::path m_Path;
};

} // namespace Engine
