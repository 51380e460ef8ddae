#include "engine/storage/json.h"

namespace Engine
{

nlohmann::json ParseJson(const std::string& text, const std::string& source)
{
    return ParseJsonAs<nlohmann::json>(text, source);
}

} // namespace Engine
