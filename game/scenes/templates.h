// The template objects of the main scene: floor cell, background tile and ball, and the colour sets.
#pragma once

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "game/settings/player_setup.h"

#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Scenes
{

// The main camera looks down at this angle with no yaw, so screen up is world +z and screen right world +x.
inline constexpr float MainCameraPitch = 66.0f;

// A floor cell: a Field on a rounded tile with colliders for the pointer ray (the tile's slab, and a thin
// plate facing the camera that covers the ball standing on the cell as the camera sees it), and a
// target-marker child.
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
