// An in-memory key-value store that counts its saves, for tests of code that must save at once.
#pragma once

#include "engine/storage/key_value_store.h"

namespace TestSupport
{

class CountingStore : public Engine::MemoryKeyValueStore
{
public:
    int Saves = 0;
    bool Save() override
    {
        ++Saves;
        return true;
    }
};

} // namespace TestSupport
