// The colour set of one ball colour: the materials and colours that show it. Colour id i uses the match
// controller's PlayerSetups[i].
#pragma once

#include "engine/storage/text_resource.h"

#include <glm/vec4.hpp>
#include <memory>

namespace Engine
{
class Material;
}

struct PlayerSetup : Engine::SettingsAsset
{
    glm::vec4 PlayerColor{1.0f};
    std::shared_ptr<Engine::Material> PlayerMat; // the ball's renderers
    std::shared_ptr<Engine::Material> FloorMat;  // the target marker of this colour
    glm::vec4 UIColor{1.0f};                     // interface elements that show the ball's colour
    glm::vec4 ParticleColor{1.0f};
    std::shared_ptr<Engine::Material> ParticleMat;
};
