/*
 * Creates a fresh settings object and sets only its name.
 */
#include "game/settings/loader_settings.h"

std::shared_ptr<LoaderSettings> LoaderSettings::MakeBasic()
{
    auto settings = std::make_shared<LoaderSettings>();
    settings->Name = BasicName;
    return settings;
}
