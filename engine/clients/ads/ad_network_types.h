// The small value types of the ad network client: what kind an advertisement is, how a request, a banner
// and an outcome are described.
#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

enum class AdKind
{
    Interstitial,
    Rewarded,
    Banner,
};

// "interstitial", "rewarded", "banner": the names the trace uses.
const char* AdKindName(AdKind kind);

// An ad request. The game asks for none of the options a real network offers (keywords, targeting).
struct AdRequest
{
};

// The network's standard banner size, in density-independent pixels.
struct AdSize
{
    int Width = 320;
    int Height = 50;

    static AdSize Standard() { return {}; }
};

enum class AdPosition
{
    Top,
    Bottom,
};

struct AdError
{
    int Code = 0;
    std::string Message;
};

struct AdReward
{
    std::string Type = "reward";
    double Amount = 1.0;
};

// What the client hands its initialisation action. The game does not read it.
struct AdInitializationStatus
{
    bool Ready = true;
};

} // namespace Engine
