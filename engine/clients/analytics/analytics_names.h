// The analytics service's standard event and parameter names. Reports that have a standard meaning use
// these; everything else is named by the game.
#pragma once

namespace Engine::AnalyticsNames
{

inline constexpr const char* EventAppOpen = "app_open";
inline constexpr const char* EventLevelStart = "level_start";
inline constexpr const char* EventPostScore = "post_score";

inline constexpr const char* ParameterLevel = "level";
inline constexpr const char* ParameterScore = "score";

} // namespace Engine::AnalyticsNames
