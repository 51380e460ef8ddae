// JSON parsing that names its source in the error.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Engine
{

// Thrown for text that is not what the reader expects; what() starts with the source's name.
class DataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Parses text or throws DataError("<source>: <reason>").
nlohmann::json ParseJson(const std::string& text, const std::string& source);
template <class Json = nlohmann::ordered_json>
Json ParseJsonAs(const std::string& text, const std::string& source)
{
    try
    {
        return Json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        throw DataError(source + ": not valid JSON (" + e.what() + ")");
    }
}

} // namespace Engine
