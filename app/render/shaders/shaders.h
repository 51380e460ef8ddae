// The renderer's GLSL ES 3.00 programs. Each is written in the .glsl file of this folder with its name in
// snake_case (LitVertex in lit_vertex.glsl) and compiled into the binary at build time.
#pragma once

namespace Render::Shaders
{

// The lit objects: cells, tiles, balls and rings, instanced. LitFragment has no #version line: the
// renderer puts it, with the variant's definitions, ahead of the text.
extern const char* const LitVertex;
extern const char* const LitFragment;
// The shadow map's depth pass.
extern const char* const DepthVertex;
extern const char* const DepthFragment;
// The background gradient behind everything.
extern const char* const BackgroundVertex;
extern const char* const BackgroundFragment;
// Particles: camera-facing quads with a soft round edge.
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;

} // namespace Render::Shaders
