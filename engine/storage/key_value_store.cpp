/*
 * Keeps a map of 32-bit integers in memory and mirrors it to a JSON file that several processes
 * may share. Setting a value updates the map, notes the key as pending and calls OnChanged before
 * raising Changed; in the file store OnChanged leads through Save to Write, so listeners hear of
 * the change after the save was tried. Write locks the folder, reads the file again, lays the
 * pending changes onto it with MergedWith, replaces the file and gives the result to Met, which
 * adopts it and announces the differences. A failed save leaves the pending changes for the next
 * one.
 */
#include "engine/storage/key_value_store.h"

#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace Engine
{

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? defaultValue : it->second;
}

void KeyValueStore::Note(const std::string& key, std::optional<std::int32_t> value)
{
    m_Pending[key] = value;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value)
{
    m_Values[key] = value;
    Note(key, value);
    OnChanged();
    Changed.Invoke(key, value);
}

void KeyValueStore::SetInts(std::initializer_list<std::pair<std::string, std::int32_t>> values)
{
    // All values are in place before the single OnChanged and before the first Changed, so neither
    // a save nor a listener meets half of the group.
    for (const auto& [key, value] : values)
    {
        m_Values[key] = value;
        Note(key, value);
    }
    OnChanged();
    for (const auto& [key, value] : values)
        Changed.Invoke(key, value);
}

void KeyValueStore::DeleteKey(const std::string& key)
{
    // An absent key adds no pending deletion, so a save does not remove one that another writer
    // has stored meanwhile.
    if (m_Values.erase(key) == 0)
        return;
    Note(key, std::nullopt);
    OnChanged();
    Changed.Invoke(key, std::nullopt);
}

void KeyValueStore::DeleteAll()
{
    // The old map is kept aside because its keys are still needed for the events, while OnChanged
    // must already see the empty store.
    auto old = std::exchange(m_Values, {});
    m_Pending.clear();
    m_Wiped = true;
    OnChanged();
    for (auto& [key, value] : old)
        Changed.Invoke(key, std::nullopt);
}

void KeyValueStore::KeepForwardOnly(const std::string& name, std::vector<std::string> keys, Reach reach)
{
    ForwardOnly rule{name, std::move(keys), std::move(reach)};
    for (ForwardOnly& kept : m_ForwardOnly)
        if (kept.Name == name)
        {
            kept = std::move(rule);
            return;
        }
    m_ForwardOnly.push_back(std::move(rule));
}

namespace
{
std::optional<std::int32_t> Find(const KeyValueStore::ValueMap& values, const std::string& key)
{
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
}
} // namespace

KeyValueStore::ValueMap KeyValueStore::MergedWith(const ValueMap& stored) const
{
    // After a wipe nothing stored counts, forward-only groups included; m_Values holds just what
    // was set since. Met lowers the flag only when a save succeeds, so a wipe whose save failed
    // still applies to the next one.
    if (m_Wiped)
        return m_Values;
    ValueMap merged = stored;
    for (const auto& [key, value] : m_Pending)
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    for (const ForwardOnly& rule : m_ForwardOnly)
    {
        // The group goes whole, from one side: this instance's keys of it beside another's would make a
        // level nobody reached.
        const auto changedHere = [&](const std::string& key) { return m_Pending.count(key) > 0; };
        // With no key of the group changed here, merged already holds the stored group. With leave
        // to go back, the pending changes stand as laid on above.
        if (m_MayGoBack.count(rule.Name) || !std::any_of(rule.Keys.begin(), rule.Keys.end(), changedHere))
            continue;
        // Each side is measured as a whole store, and a tie goes to this instance. With a reach
        // that reads the level, stored 7 against 5 set here picks stored: the pending 5 in merged
        // is overwritten by 7, and Met then reports 7 as learnt.
        const ValueMap& further = rule.HowFar(stored) > rule.HowFar(m_Values) ? stored : m_Values;
        for (const std::string& key : rule.Keys)
            if (const auto value = Find(further, key))
                merged[key] = *value;
            else
                merged.erase(key);
    }
    return merged;
}

void KeyValueStore::MayGoBack(const std::string& name)
{
    m_MayGoBack.insert(name);
}

void KeyValueStore::Met(ValueMap merged, bool saved)
{
    // The differences are gathered before m_Values is replaced, since they come from comparing the
    // two maps, and raised afterwards, so that a listener reading the store finds the new values.
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> learnt;
    for (const auto& [key, value] : merged)
        if (Find(m_Values, key) != value)
            learnt.emplace_back(key, value);
    // A key held here but gone from merged was deleted by another writer.
    for (const auto& [key, value] : m_Values)
        if (!merged.count(key))
            learnt.emplace_back(key, std::nullopt);
    m_Values = std::move(merged);
    if (saved)
    {
        m_Pending.clear();
        m_MayGoBack.clear();
        m_Wiped = false;
    }
    for (const auto& [key, value] : learnt)
    {
        Trace::Emit("kv-learnt", {{"key", key}, {"value", value ? Json(*value) : Json(nullptr)}});
        Learnt.Invoke(key, value);
        Changed.Invoke(key, value);
    }
}

FileKeyValueStore::FileKeyValueStore(std::filesystem::path path) : m_Path(std::move(path))
{
    Load();
}

namespace
{
// A value for a message: its JSON text, cut short when long.
std::string Quoted(const Json& value)
{
    // The replace handler puts a substitute for invalid UTF-8, where the default one would throw
    // and turn a warning into a failure.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The result is at most 40 bytes: a text of 41 becomes its first 37 and three dots.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}
} // namespace

std::string KeyValuesToText(const std::map<std::string, std::int32_t>& values)
{
    Json json = Json::object();
    // Keys of a map are distinct, which AppendMember relies on, and sorted, so equal stores give
    // equal text.
    for (auto& [key, value] : values)
        AppendMember(json, key, value);
    return json.dump(1, '\t') + "\n";
}

std::map<std::string, std::int32_t> KeyValuesFromText(const std::string& text, const std::string& sourceName)
{
    const auto json = ParseJson(text, sourceName);
    if (!json.is_object())
        throw DataError("not a JSON object");
    std::map<std::string, std::int32_t> values;
    for (auto& [key, value] : json.items())
    {
        // 3.5, "7" and 2147483648 all end in the warning; the other keys are still read.
        if (const std::optional<std::int32_t> v = JsonInt32(value))
            values[key] = *v;
        else
            Log::Warning("Stored data " + sourceName + ": the value of \"" + key + "\" (" + Quoted(value) +
                         ") is not a 32-bit integer; the key is read as absent.");
    }
    return values;
}

// Why the text at path is no store, or empty when it is one (or when there is no file yet). Values that
// are not 32-bit integers count as faults too when strict.
std::string FileKeyValueStore::CheckFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // The link itself is looked at, not its target, so a link to a missing file does not pass for
    // a file yet to be created.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return {};
    try
    {
        const auto json = ParseJson(Files::ReadText(path, MaxTextBytes), path.string());
        if (!json.is_object())
            return path.string() + ": not a JSON object of key to integer";
        for (auto& [key, v] : json.items())
            if (!JsonInt32(v))
                return path.string() + ": the value of \"" + key + "\" is not a 32-bit integer";
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return {};
}

FileKeyValueStore::Reading FileKeyValueStore::Read()
{
    Reading reading;
    std::error_code ec;
    const auto status = std::filesystem::status(m_Path, ec);
    // Tested before ec, because status may set ec for a missing path as well. The empty Reading,
    // with neither reason set, means a fresh start.
    if (status.type() == std::filesystem::file_type::not_found)
        return reading;
    std::string text;
    if (ec)
        reading.Unreadable = ec.message();
    else if (status.type() == std::filesystem::file_type::directory)
        reading.Unreadable = "it is a directory";
    else if (status.type() != std::filesystem::file_type::regular)
        reading.Unreadable = "it is not a regular file";
    else
        try
        {
            // A file over the limit makes ReadText throw and so counts as unreadable, not invalid:
            // it stays where it is instead of being moved aside.
            text = Files::ReadText(m_Path, MaxTextBytes);
        }
        catch (const std::exception& e)
        {
            reading.Unreadable = e.what();
        }
    if (!reading.Unreadable.empty())
        return reading;
    try
    {
        reading.Values = KeyValuesFromText(text, m_Path.string());
        return reading;
    }
    catch (const std::exception& e)
    {
        reading.Invalid = e.what();
        // ParseJson begins its message with the path, and MoveAside names the path itself; without
        // this cut the warning would show it twice.
        const std::string prefix = m_Path.string() + ": ";
        if (reading.Invalid.rfind(prefix, 0) == 0)
            reading.Invalid = reading.Invalid.substr(prefix.size());
    }
    return reading;
}

void FileKeyValueStore::MoveAside(const std::string& reason, const std::string& then)
{
    std::error_code ec;
    std::filesystem::path aside = m_Path.string() + ".corrupt";
    // Takes the first free name: ".corrupt", then ".corrupt-1", ".corrupt-2" and so on, so earlier
    // copies are not overwritten.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = m_Path.string() + ".corrupt-" + std::to_string(n);
    std::filesystem::rename(m_Path, aside, ec);
    Log::Warning("Stored data " + m_Path.string() + " is not valid (" + reason + "); " + then +
                 (ec ? " (could not move it aside: " + ec.message() + ")" : ", kept as " + aside.string()) +
                 ".");
}

void FileKeyValueStore::Load()
{
    Files::RemoveStaleTemporaries(m_Path);
    Reading reading = Read();
    // Set only here, while the store is opened: once filled, it makes every Write of this instance
    // fail, even if the file becomes readable later.
    m_Untouchable = reading.Unreadable;
    if (!m_Untouchable.empty())
    {
        Log::Warning("Stored data " + m_Path.string() + " cannot be read (" + m_Untouchable +
                     "); it is left as it is, and progress is not saved.");
        return;
    }
    if (!reading.Invalid.empty())
        MoveAside(reading.Invalid, "starting empty");
    // Passing true leaves nothing pending, as these values come from the file itself.
    Met(reading.Values, true);
}

bool WrittenOnChangeKeyValueStore::Failed(const std::string& why)
{
    // Every failure is counted, but only the first since the last success is logged; with a save
    // on each change, a full disk would otherwise flood the log.
    ++m_SaveFailures;
    if (!m_Failing)
        Log::Warning("Could not save stored data: " + why);
    m_Failing = true;
    return false;
}

namespace
{
// An advisory lock held while a writer reads the file and replaces it, so that two writers never both
// merge onto the same old text. It is taken on the file's folder: the file itself is replaced by every
// save, and a lock file of its own would be one more file in the folder. Where the folder cannot be
// opened the writer goes on alone; the save itself then reports what is wrong.
class WriterLock
{
public:
    // A bare file name has no parent path, so the current folder is locked. O_CLOEXEC keeps a
    // program started from this one from inheriting the descriptor, and the lock with it.
    explicit WriterLock(const std::filesystem::path& path)
        : m_Fd(::open(path.has_parent_path() ? path.parent_path().c_str() : ".",
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_Fd >= 0)
            while (::flock(m_Fd, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }
    ~WriterLock()
    {
        // Closing the descriptor releases the lock. A copy of this object would close it a second
        // time, hence the deleted copy operations.
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    int m_Fd;
};
} // namespace

bool FileKeyValueStore::Write()
{
    if (!m_Untouchable.empty())
        return Failed(m_Path.string() + " cannot be read (" + m_Untouchable + "), so it is not replaced");
    try
    {
        std::error_code ec;
        // The folder has to exist before WriterLock can open it. An error is ignored here because
        // writing the temporary file then fails and gives the reason.
        if (m_Path.has_parent_path())
            std::filesystem::create_directories(m_Path.parent_path(), ec);
        // Taken before the read and held past the rename; a writer that saved between the two
        // would have its changes overwritten.
        const WriterLock lock(m_Path);
        // What another writer saved since this instance last read the file is kept.
        const Reading now = Read();
        if (!now.Unreadable.empty())
            return Failed(m_Path.string() + " cannot be read (" + now.Unreadable +
                          "), so it is not replaced");
        if (!now.Invalid.empty())
            MoveAside(now.Invalid, "it is replaced by this run's values");
        ValueMap merged = MergedWith(now.Values);
        try
        {
            Files::CommitTemporary(Files::WriteTemporary(m_Path, KeyValuesToText(merged)), m_Path);
        }
        catch (...)
        {
            // What other writers stored is adopted even though the save failed, while this
            // instance's changes stay pending for the next try.
            Met(std::move(merged), false);
            throw;
        }
        Met(std::move(merged), true);
    }
    catch (const std::exception& e)
    {
        return Failed(e.what());
    }
    Succeeded();
    return true;
}

} // namespace Engine
