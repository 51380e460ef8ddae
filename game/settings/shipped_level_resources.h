// The level pack compiled into the binaries from assets/levels, in the order of assets/levels/list.txt.
// The body is generated at build time (see game/CMakeLists.txt).
#pragma once

#include "engine/storage/text_resource.h"

#include <vector>

namespace Ostrin::Glidepot
{

std::vector<Engine::TextResource> ShippedLevelResources();

} // namespace Ostrin::Glidepot
