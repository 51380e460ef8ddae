/*
 * Keeps integers in a map and, for the file store, mirrors that map to one JSON file. A change
 * runs in a fixed order: the map is altered, OnChanged runs (in a file store it writes the whole
 * map through Write), then Changed is raised, so listeners run after the save attempt. The file is
 * read by Load, from the constructor. Load also decides whether the path may be written later: a
 * reason left in m_Untouchable makes Write fail before it touches the disk.
 */
#include "engine/storage/key_value_store.h"

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

#include <optional>
#include <system_error>

namespace Engine
{

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value)
{
    m_Values[key] = value;
    OnChanged();
    Changed.Invoke(key, value);
}

// All pairs are in the map before OnChanged, which makes this one write, and no listener sees half
// of the batch. A key given twice keeps its last value but is announced twice: {a,1},{a,2} stores
// 2 and raises 1, then 2.
void KeyValueStore::SetInts(std::initializer_list<std::pair<std::string, std::int32_t>> values)
{
    for (const auto& [key, value] : values)
        m_Values[key] = value;
    OnChanged();
    for (const auto& [key, value] : values)
        Changed.Invoke(key, value);
}

void KeyValueStore::DeleteKey(const std::string& key)
{
    // An absent key causes neither a write nor an event.
    if (m_Values.erase(key) == 0)
        return;
    OnChanged();
    Changed.Invoke(key, std::nullopt);
}

void KeyValueStore::DeleteAll()
{
    // The map is emptied before the save and the events, and the old keys live on in a local. A
    // listener may therefore write to the store without disturbing the loop below.
    auto old = std::exchange(m_Values, {});
    OnChanged();
    for (auto& [key, value] : old)
        Changed.Invoke(key, std::nullopt);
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
    // The replace handler substitutes invalid UTF-8, where the default one would throw while a
    // warning is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}
} // namespace

std::string KeyValuesToText(const std::map<std::string, std::int32_t>& values)
{
    // Starting from an explicit object makes an empty map come out as "{}"; a default Json would
    // print "null", which KeyValuesFromText rejects.
    Json json = Json::object();
    for (auto& [key, value] : values)
        json[key] = value;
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
        if (const std::optional<std::int32_t> v = JsonInt32(value))
            values[key] = *v;
        else
            Log::Warning("Stored data " + sourceName + ": the value of \"" + key + "\" (" + Quoted(value) +
                         ") is not a 32-bit integer; the key is read as absent.");
    }
    return values;
}

void FileKeyValueStore::Load()
{
    Files::RemoveStaleTemporaries(m_Path);
    std::error_code ec;
    // A missing path can set ec as well, so not_found is tested before ec; the other way round a
    // fresh start would count as unreadable.
    const auto status = std::filesystem::status(m_Path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    std::string text;
    if (ec)
        m_Untouchable = ec.message();
    else if (status.type() == std::filesystem::file_type::directory)
        m_Untouchable = "it is a directory";
    else if (status.type() != std::filesystem::file_type::regular)
        m_Untouchable = "it is not a regular file";
    else
        try
        {
            text = Files::ReadText(m_Path);
        }
        catch (const std::exception& e)
        {
            m_Untouchable = e.what();
        }
    if (!m_Untouchable.empty())
    {
        Log::Warning("Stored data " + m_Path.string() + " cannot be read (" + m_Untouchable +
                     "); it is left as it is, and progress is not saved.");
        return;
    }

    std::string reason;
    try
    {
        m_Values = KeyValuesFromText(text, m_Path.string());
        return;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        // A parse error already starts with the path, the "not a JSON object" one does not. The
        // warning below names the path itself, so the prefix is cut to avoid printing it twice.
        const std::string prefix = m_Path.string() + ": ";
        if (reason.rfind(prefix, 0) == 0)
            reason = reason.substr(prefix.size());
    }
    m_Values.clear();
    std::filesystem::path aside = m_Path.string() + ".corrupt";
    // Earlier kept files are not overwritten: the names tried are ".corrupt", then ".corrupt-1",
    // ".corrupt-2" and so on until one is free.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = m_Path.string() + ".corrupt-" + std::to_string(n);
    std::filesystem::rename(m_Path, aside, ec);
    Log::Warning("Stored data " + m_Path.string() + " is not valid (" + reason + "); starting empty" +
                 (ec ? " (could not move it aside: " + ec.message() + ")" : ", kept as " + aside.string()) +
                 ".");
}

// Counts every failure but warns only for the first of a run; a successful Write ends the run.
// Three failures, a success and another failure give a count of 4 and two warnings. The false
// result lets Write return it directly.
bool FileKeyValueStore::Failed(const std::string& why)
{
    ++m_SaveFailures;
    if (!m_Failing)
        Log::Warning("Could not save stored data: " + why);
    m_Failing = true;
    return false;
}

bool FileKeyValueStore::Write()
{
    if (!m_Untouchable.empty())
        return Failed(m_Path.string() + " cannot be read (" + m_Untouchable + "), so it is not replaced");
    try
    {
        std::error_code ec;
        if (m_Path.has_parent_path())
            std::filesystem::create_directories(m_Path.parent_path(), ec);
        Files::CommitTemporary(Files::WriteTemporary(m_Path, KeyValuesToText(m_Values)), m_Path);
    }
    catch (const std::exception& e)
    {
        return Failed(e.what());
    }
    m_Failing = false;
    return true;
}

} // namespace Engine
