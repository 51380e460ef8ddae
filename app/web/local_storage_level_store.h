// The editor's levels in the browser's local storage: the names in "glidepot.levels" (a JSON array) and
// each level's text in "glidepot.level.<name>". A name listed without its level (a write the browser
// refused half-way) is left out of the list.
#pragma once

#include "game/creator/i_level_store.h"

namespace Web
{

class LocalStorageLevelStore final : public Ostrin::Glidepot::Creator::ILevelStore
{
public:
    static constexpr const char* NamesKey = "glidepot.levels";
    static std::string KeyOf(const std::string& name) { return "glidepot.level." + name; }

    std::string Where() const override { return "this browser"; }
    std::string PlaceOf(const std::string&) const override { return "this browser"; }
    bool Exists(const std::string& name) const override;
    std::vector<std::string> Names() const override;
    Ostrin::Glidepot::Data::LevelData Read(const std::string& name) const override;
    void Write(const std::string& name, const Ostrin::Glidepot::Data::LevelData& level) override;

private:
    // The names as listed, kept or not.
    std::vector<std::string> Listed() const;
};

} // namespace Web
