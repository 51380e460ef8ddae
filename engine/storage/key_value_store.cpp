#include "engine/storage/key_value_store.h"

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

#include <limits>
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

void KeyValueStore::DeleteKey(const std::string& key)
{
    if (m_Values.erase(key) == 0)
        return;
    OnChanged();
    Changed.Invoke(key, std::nullopt);
}

void KeyValueStore::DeleteAll()
{
    auto old = std::exchange(m_Values, {});
    OnChanged();
    for (auto& [key, value] : old)
        Changed.Invoke(key, std::nullopt);
}

FileKeyValueStore::FileKeyValueStore(std::filesystem::path path) : m_Path(std::move(path))
{
    Load();
}

void FileKeyValueStore::Load()
{
    std::error_code ec;
    if (!std::filesystem::exists(m_Path, ec))
        return;
    std::string reason;
    try
    {
        const auto json = ParseJson(Files::ReadText(m_Path), m_Path.string());
        if (!json.is_object())
            throw DataError("not a JSON object");
        std::map<std::string, std::int32_t> values;
        for (auto& [key, value] : json.items())
        {
            if (!value.is_number_integer() ||
                value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                throw DataError("the value of \"" + key + "\" is not a 32-bit integer");
            values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        }
        m_Values = std::move(values);
        return;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        const std::string prefix = m_Path.string() + ": ";
        if (reason.rfind(prefix, 0) == 0)
            reason = reason.substr(prefix.size());
    }
    std::filesystem::path aside = m_Path.string() + ".corrupt";
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = m_Path.string() + ".corrupt-" + std::to_string(n);
    std::filesystem::rename(m_Path, aside, ec);
    Log::Warning("Stored data " + m_Path.string() + " is unreadable (" + reason + "); starting empty" +
                 (ec ? " (could not move it aside: " + ec.message() + ")" : ", kept as " + aside.string()) +
                 ".");
}

bool FileKeyValueStore::Save()
{
    if (!m_Unsaved)
        return true;
    if (!WriteTemporary() || !CommitTemporary())
        return false;
    m_Unsaved = false;
    return true;
}

bool FileKeyValueStore::WriteTemporary()
{
    try
    {
        std::error_code ec;
        if (m_Path.has_parent_path())
            std::filesystem::create_directories(m_Path.parent_path(), ec);
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (auto& [key, value] : m_Values)
            json[key] = value;
        Files::WriteTemporary(m_Path, json.dump(1, '\t') + "\n");
        return true;
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("Could not save stored data: ") + e.what());
        return false;
    }
}

bool FileKeyValueStore::CommitTemporary()
{
    try
    {
        Files::CommitTemporary(m_Path);
        return true;
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("Could not save stored data: ") + e.what());
        return false;
    }
}

} // namespace Engine
