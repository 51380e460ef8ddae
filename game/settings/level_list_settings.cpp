/*
 * Builds a new settings object on each call, filled with the shipped levels in the order they are
 * supplied.
 */
#include "game/settings/level_list_settings.h"

#include "game/settings/shipped_level_resources.h"

std::shared_ptr<LevelListSettings> LevelListSettings::MakeShipped()
{
    auto settings = std::make_shared<LevelListSettings>();
    settings->Name = ShippedName;
    settings->Levels = Ostrin::Glidepot::ShippedLevelResources();
    return settings;
}
