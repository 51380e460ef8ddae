// The rule of a persistent singleton: the first live instance marks its object to survive scene loads and
// stays in charge; a later one destroys its own object.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace Engine
{

// Whether self is now the instance (false: its object is being destroyed).
template <class T>
bool ClaimPersistentInstance(Handle<T>& instance, T& self)
{
    Runtime& runtime = self.Object().GetScene().GetRuntime();
    if (instance.IsAlive() && !instance.Is(&self))
    {
        runtime.Destroy(self.Object());
        return false;
    }
    instance = &self;
    runtime.DontDestroyOnLoad(self.Object());
    return true;
}

} // namespace Engine
