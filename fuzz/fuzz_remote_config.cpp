// The remote configuration reader on any document: it succeeds with values or fails with a problem,
// and every value it keeps can be read in each form without throwing.
#include "engine/clients/remote_config/remote_config_client_base.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using Fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Engine::RemoteConfigSourceResult result = Engine::ParseRemoteConfigDocument(text, "fuzz");
    if (result.Status != Engine::RemoteConfigFetchStatus::Success)
    {
        Check(result.Problem.rfind("fuzz: ", 0) == 0);
        return 0;
    }
    for (const auto& [key, value] : result.Values)
    {
        (void)value.AsString();
        (void)value.AsInt64();
        if (const auto d = value.AsDouble())
            Check(!std::isnan(*d));
        Check(value == value);
    }
    return 0;
}
