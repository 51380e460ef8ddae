// Small utilities: a duration as clock text, and a material's light-model keywords.
#pragma once

#include "game/common/shader_light_type.h"

#include <string>

namespace Engine
{
class Material;
}

namespace Ostrin
{

class KVUtilities
{
public:
    // "MM:SS", or "H:MM:SS" from one hour on; whole days are not shown and leftover milliseconds are
    // dropped. A negative count reads as its size with a leading "-".
    static std::string ConvertTime(int milliseconds);
    // Exactly the keyword of newType on, the other four off (all five off for a value outside the enum).
    static void SetKeyword(Engine::Material& material, ShaderLightType newType);

private:
    static std::string GetTimeFormat(int value);
    static void SetTargetKeyword(Engine::Material& material, const std::string& keyword, bool state);
};

} // namespace Ostrin
