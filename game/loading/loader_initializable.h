// An empty marker component kept by the loader scene's authored content; it takes no part in the
// loading sequence and is not notified of its stages.
#pragma once

#include "engine/core/component.h"

class LoaderInitializable : public Engine::Component
{
};
