// The template objects of the main scene: floor cell, background tile and ball, and the colour sets.
#pragma once

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "game/settings/player_setup.h"

#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Scenes
{

// A floor cell: a Field on a rounded tile with a collider for the pointer ray, and a target-marker child.
Engine::Template FieldTemplate();
// A darker, lower background tile.
Engine::Template BackgroundTileTemplate();
// A ball: a Player with its move curves, an Animator, and a glossy sphere as the visual child it moves.
Engine::Template BallTemplate();
// The ground under the background tiles, reaching past every view.
const std::shared_ptr<Engine::Material>& GroundMaterial();
// The floor below the background tiles that shows only through the seams between them.
const std::shared_ptr<Engine::Material>& SeamFloorMaterial();
// The colour sets in colour-id order.
std::vector<std::shared_ptr<PlayerSetup>> ColourSets();

} // namespace Ostrin::Glidepot::Scenes
