/*
 * Maps an ad kind to fixed lower-case text; a value outside the enumerators gives "unknown", not
 * null.
 */
#include "engine/clients/ads/ad_network_types.h"

namespace Engine
{

const char* AdKindName(AdKind kind)
{
    switch (kind)
    {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::Banner:
        return "banner";
    }
    return "unknown";
}

} // namespace Engine
