// The colour set of one ball colour: the materials and colours that show it. Colour id i uses the match
// controller's PlayerSetups[i].
#pragma once

#include "engine/storage/text_resource.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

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
    // The shape mark on the ball and in its target ring, so the pair matches without its colour: a mesh
    // name; none when empty.
    std::string MarkMesh;
    glm::vec4 MarkColor{1.0f};       // the mark on the ball
    glm::vec4 TargetMarkColor{1.0f}; // the mark in the target ring, on the floor tile
};
