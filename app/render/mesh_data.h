// Triangle meshes built in code: the shapes the scene's MeshRenderers name. All are in metres of the
// grid (one cell is 1 x 1) and lie where the scene expects them without further offsets:
//
//   "FloorTile"       rounded floor tile, 0.96 x 0.3 x 0.96, top face at y = 0
//   "BackgroundTile"  slab, 0.98 x 0.2 x 0.98 (a fine seam between neighbours), top face at y = 0
//   "Sphere"          radius 0.5 about the origin
//   "TargetRing"      flat ring, radii 0.27 to 0.4, 0.02 thick, top at y = 0
//   "TargetDisc"      flat disc, radius 0.4, 0.02 thick, top at y = 0
//   "TargetSquare"    flat rounded square, 0.8 x 0.8, 0.02 thick, top at y = 0
//   "Quad"            1 x 1 in the x-y plane about the origin, facing -z (drawn from both sides)
//   "Plane"           1 x 1 in the x-z plane about the origin, facing +y
//   "Cube"            1 x 1 x 1 about the origin
//   "Cylinder"        radius 0.5, height 1, about the origin
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Render
{

struct MeshVertex
{
    glm::vec3 Position;
    glm::vec3 Normal;
};

struct MeshData
{
    std::vector<MeshVertex> Vertices;
    std::vector<unsigned> Indices;
    bool DoubleSided = false;
    // Casts the shadow of its bounding box (a box-like shape: the shadow pass draws twelve triangles
    // instead of its rounded edges).
    bool BoxShadow = false;
    glm::vec3 BoundsMin{0.0f}, BoundsMax{0.0f};
    void ComputeBounds();
};

// Rounded box of the given size about centre; radius rounds every edge. Without a bottom the face
// towards -y is left out (for shapes that always stand on something).
MeshData MakeRoundedBox(glm::vec3 size, float radius, glm::vec3 centre = glm::vec3(0.0f), int cornerSteps = 4,
                        bool bottom = true);
MeshData MakeSphere(float radius, int slices, int stacks);
// A flat annulus (inner 0 gives a disc), thickness below y = 0.
MeshData MakeRing(float inner, float outer, float thickness, int segments);
MeshData MakeCylinder(float radius, float height, int segments);
MeshData MakeQuad();
MeshData MakePlane();

// The named shapes above; an empty mesh for an unknown name.
MeshData MakeNamedMesh(const std::string& name);
// The shape marks that tell colour sets apart without colour ("MarkCircle", "MarkStar", ...): thin flat
// shapes within radius 0.5 standing on y = 0; empty for another name.
MeshData MakeNamedMark(const std::string& name);
std::vector<std::string> MeshNames();

} // namespace Render
