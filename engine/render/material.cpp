/*
 * Turns a material's keyword on or off from a flag; repeating a call changes nothing.
 */
#include "engine/render/material.h"

namespace Engine
{

void Material::SetKeyword(const std::string& keyword, bool enabled)
{
    if (enabled)
        EnableKeyword(keyword);
    else
        DisableKeyword(keyword);
}

} // namespace Engine
