/*
 * Builds the meshes of the scene in code, each chosen by name. MakeNamedMesh picks a generator and
 * its dimensions, and passes names it does not know on to MakeNamedMark, which extrudes a flat
 * outline. A generator appends vertices with outward normals, then indices, and ends with
 * ComputeBounds, which settles the winding from those normals and measures the box. A wrong normal
 * therefore spoils the facing of a triangle as well as its lighting.
 */
#include "app/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace Render
{

void MeshData::ComputeBounds()
{
    // Every generator's triangles end up counter-clockwise seen from outside: a triangle that faces
    // against its vertices' normals is turned round.
    for (std::size_t t = 0; t + 2 < Indices.size(); t += 3)
    {
        const MeshVertex& a = Vertices[Indices[t]];
        const MeshVertex& b = Vertices[Indices[t + 1]];
        const MeshVertex& c = Vertices[Indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. A
        // triangle with no area gives zero and is left as it is.
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        if (glm::dot(face, a.Normal + b.Normal + c.Normal) < 0.0f)
            std::swap(Indices[t + 1], Indices[t + 2]);
    }
    // An empty mesh has no first vertex to start from, so its bounds keep the values they had.
    if (Vertices.empty())
        return;
    BoundsMin = BoundsMax = Vertices[0].Position;
    for (const MeshVertex& v : Vertices)
    {
        BoundsMin = glm::min(BoundsMin, v.Position);
        BoundsMax = glm::max(BoundsMax, v.Position);
    }
}

namespace
{
// Grid coordinates along one axis of a rounded box's face: evenly spaced on the rounded edge's arc
// (projected back onto the face), then the flat middle.
std::vector<float> AxisSamples(float half, float radius, int steps)
{
    std::vector<float> s;
    // For half 0.48, radius 0.08 and 2 steps, inner is 0.4 and the samples are -0.48, -0.433,
    // -0.4, 0.4, 0.433 and 0.48. Equal angles of up to 45 degrees give the tangents, so the arc is
    // divided evenly once the points are projected onto it. Zero steps suit only a zero radius;
    // with a larger one the samples would stop at inner and leave the edges open.
    const float inner = half - radius;
    for (int k = steps; k >= 1; --k)
        s.push_back(-inner - radius * std::tan(glm::quarter_pi<float>() * k / steps));
    s.push_back(-inner);
    // When the radius takes up the whole half size the flat middle vanishes, and a second sample
    // would only repeat the first.
    if (inner > 1e-6f)
        s.push_back(inner);
    for (int k = 1; k <= steps; ++k)
        s.push_back(inner + radius * std::tan(glm::quarter_pi<float>() * k / steps));
    return s;
}
} // namespace

MeshData MakeRoundedBox(glm::vec3 size, float radius, glm::vec3 centre, int cornerSteps, bool bottom)
{
    MeshData m;
    const glm::vec3 half = size * 0.5f;
    // Keeps inner from going negative on the thinnest axis, which would put the clamp limits below
    // in the wrong order.
    radius = std::min(radius, std::min(half.x, std::min(half.y, half.z)));
    const glm::vec3 inner = half - glm::vec3(radius);
    // Each face: the axis it faces along (with sign) and its two in-plane axes, chosen so that u x v = n.
    struct Face
    {
        int N, U, V;
        float Sign;
    };
    const Face faces[6] = {{0, 1, 2, 1},  {0, 2, 1, -1}, {1, 2, 0, 1},
                           {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
    for (const Face& f : faces)
    {
        // Each face reaches halfway round its edges, so leaving out the bottom also leaves out the
        // lower half of the bottom rounding.
        if (!bottom && f.N == 1 && f.Sign < 0.0f)
            continue;
        const std::vector<float> us = AxisSamples(half[f.U], radius, cornerSteps);
        const std::vector<float> vs = AxisSamples(half[f.V], radius, cornerSteps);
        const unsigned base = static_cast<unsigned>(m.Vertices.size());
        for (float v : vs)
            for (float u : us)
            {
                glm::vec3 p(0.0f);
                p[f.N] = f.Sign * half[f.N];
                p[f.U] = u;
                p[f.V] = v;
                // The nearest point of the inner box is the centre of the rounding, and the vertex
                // lies one radius from it towards p. With inner (0.4, 0.07, 0.4) and radius 0.08,
                // p = (0.48, 0.15, 0.4) gives d = (0.08, 0.08, 0), a normal of (0.707, 0.707, 0)
                // and a vertex at about (0.457, 0.127, 0.4) before centre is added.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - core;
                const float len = glm::length(d);
                glm::vec3 n = len > 1e-6f ? d / len : glm::vec3(0.0f);
                // With a zero radius p lies on the inner box itself and d has no direction, so the
                // face's own axis serves as the normal and the edges stay sharp.
                if (len <= 1e-6f)
                    n[f.N] = f.Sign;
                m.Vertices.push_back({centre + core + n * radius, n});
            }
        const unsigned cols = static_cast<unsigned>(us.size());
        for (unsigned j = 0; j + 1 < vs.size(); ++j)
            for (unsigned i = 0; i + 1 < cols; ++i)
            {
                // Vertices were added row by row along v, so c is the neighbour of a in the next
                // row and d the one diagonally across.
                const unsigned a = base + j * cols + i, b = a + 1, c = a + cols, d = c + 1;
                m.Indices.insert(m.Indices.end(), {a, b, d, a, d, c});
            }
    }
    m.ComputeBounds();
    return m;
}

MeshData MakeSphere(float radius, int slices, int stacks)
{
    MeshData m;
    for (int j = 0; j <= stacks; ++j)
    {
        const float phi = glm::pi<float>() * j / stacks;
        // The last column repeats the position of the first, so a quad can take i + 1 without
        // wrapping round.
        for (int i = 0; i <= slices; ++i)
        {
            const float theta = glm::two_pi<float>() * i / slices;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            m.Vertices.push_back({n * radius, n});
        }
    }
    const unsigned cols = static_cast<unsigned>(slices + 1);
    for (unsigned j = 0; j < static_cast<unsigned>(stacks); ++j)
        for (unsigned i = 0; i < static_cast<unsigned>(slices); ++i)
        {
            const unsigned a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
            // Listed clockwise as seen from outside; ComputeBounds turns them round. In the first
            // row a and b are both the pole, so one triangle of each quad has no area.
            m.Indices.insert(m.Indices.end(), {a, d, b, a, c, d});
        }
    m.ComputeBounds();
    return m;
}

MeshData MakeRing(float inner, float outer, float thickness, int segments)
{
    MeshData m;
    // Adds a circle of segments + 1 vertices, the last one closing it. With radialNormal set n is
    // ignored, and nsign chooses between normals away from the axis (1) and towards it (-1).
    auto ring = [&](float r, float y, glm::vec3 n, bool radialNormal, float nsign)
    {
        const unsigned base = static_cast<unsigned>(m.Vertices.size());
        for (int i = 0; i <= segments; ++i)
        {
            const float a = glm::two_pi<float>() * i / segments;
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            m.Vertices.push_back({dir * r + glm::vec3(0, y, 0), radialNormal ? dir * nsign : n});
        }
        // As each circle reports its own first index, it does not matter which of strip's two
        // arguments is evaluated first.
        return base;
    };
    // Joins two circles of equal vertex count into a band; flip reverses the winding for the wall
    // of the hole, which faces the axis.
    auto strip = [&](unsigned a0, unsigned b0, bool flip)
    {
        for (unsigned i = 0; i < static_cast<unsigned>(segments); ++i)
        {
            const unsigned a = a0 + i, b = b0 + i;
            if (flip)
                m.Indices.insert(m.Indices.end(), {a, a + 1, b + 1, a, b + 1, b});
            else
                m.Indices.insert(m.Indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    };
    // The top lies at y = 0 and the walls hang down to -thickness, with no underside. An inner
    // radius of 0 shrinks the inner circle to the centre, which makes a disc without a hole wall.
    const glm::vec3 up(0, 1, 0);
    // Top face.
    strip(ring(outer, 0.0f, up, false, 1), ring(inner, 0.0f, up, false, 1), false);
    // Outer wall.
    strip(ring(outer, -thickness, up, true, 1), ring(outer, 0.0f, up, true, 1), false);
    if (inner > 0.0f)
        strip(ring(inner, -thickness, up, true, -1), ring(inner, 0.0f, up, true, -1), true);
    m.ComputeBounds();
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments)
{
    MeshData m;
    const float h = height * 0.5f;
    for (int i = 0; i <= segments; ++i)
    {
        const float a = glm::two_pi<float>() * i / segments;
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        m.Vertices.push_back({dir * radius + glm::vec3(0, -h, 0), dir});
        m.Vertices.push_back({dir * radius + glm::vec3(0, h, 0), dir});
    }
    for (unsigned i = 0; i < static_cast<unsigned>(segments); ++i)
    {
        // The side vertices alternate bottom and top, so even indices are at -h and odd ones at h.
        const unsigned a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        m.Indices.insert(m.Indices.end(), {a, b, d, a, d, c});
    }
    // The caps get their own rim vertices, because their normals point along y while those of the
    // side point outwards.
    for (int cap = 0; cap < 2; ++cap)
    {
        const float y = cap ? h : -h;
        const glm::vec3 n(0, cap ? 1.0f : -1.0f, 0);
        const unsigned centre = static_cast<unsigned>(m.Vertices.size());
        m.Vertices.push_back({glm::vec3(0, y, 0), n});
        for (int i = 0; i <= segments; ++i)
        {
            const float a = glm::two_pi<float>() * i / segments;
            m.Vertices.push_back({glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius), n});
        }
        for (unsigned i = 0; i < static_cast<unsigned>(segments); ++i)
        {
            const unsigned a = centre + 1 + i;
            if (cap)
                m.Indices.insert(m.Indices.end(), {centre, a + 1, a});
            else
                m.Indices.insert(m.Indices.end(), {centre, a, a + 1});
        }
    }
    m.ComputeBounds();
    return m;
}

MeshData MakeQuad()
{
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    m.Vertices = {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n}, {{-0.5f, 0.5f, 0}, n}};
    // Wound to face -z, like the normal.
    m.Indices = {0, 2, 1, 0, 3, 2};
    m.DoubleSided = true;
    m.ComputeBounds();
    return m;
}

MeshData MakePlane()
{
    MeshData m;
    const glm::vec3 n(0, 1, 0);
    m.Vertices = {{{-0.5f, 0, -0.5f}, n}, {{0.5f, 0, -0.5f}, n}, {{0.5f, 0, 0.5f}, n}, {{-0.5f, 0, 0.5f}, n}};
    m.Indices = {0, 2, 1, 0, 3, 2};
    m.ComputeBounds();
    return m;
}

namespace
{
// A thin flat shape standing on y = 0 from its outline (counter-clockwise from above, around a centre that
// sees every edge, which a fan from the centre needs).
MeshData MakeMark(const std::vector<glm::vec2>& outline, float thickness)
{
    MeshData m;
    const glm::vec3 up(0, 1, 0);
    // Vertex 0 is the centre of the fan and the outline follows from index 1, which is why the
    // indices below add 1 and wrap with the modulo.
    m.Vertices.push_back({{0.0f, thickness, 0.0f}, up});
    for (const glm::vec2& p : outline)
        m.Vertices.push_back({{p.x, thickness, p.y}, up});
    const unsigned n = static_cast<unsigned>(outline.size());
    for (unsigned i = 0; i < n; ++i)
        m.Indices.insert(m.Indices.end(), {0u, 1 + i, 1 + (i + 1) % n});
    for (unsigned i = 0; i < n; ++i)
    {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const glm::vec2 d = glm::normalize(b - a);
        // A quarter turn of the edge points outwards only if the outline runs from +x towards +z:
        // the edge from (1, 0) to (0, 1) gives (0.707, 0, 0.707). In the other order the walls
        // would face inwards, since ComputeBounds follows the normals. Neighbouring points must
        // differ, or normalize has no direction to return.
        const glm::vec3 out(d.y, 0.0f, -d.x);
        const unsigned base = static_cast<unsigned>(m.Vertices.size());
        m.Vertices.push_back({{a.x, 0.0f, a.y}, out});
        m.Vertices.push_back({{b.x, 0.0f, b.y}, out});
        m.Vertices.push_back({{b.x, thickness, b.y}, out});
        m.Vertices.push_back({{a.x, thickness, a.y}, out});
        m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.ComputeBounds();
    return m;
}

// A regular polygon or star of the given corners within radius 0.5, the first corner pointing to +z
// (screen up under the game's camera); inner > 0 puts a second, inner radius between the corners.
std::vector<glm::vec2> StarOutline(int corners, float outer, float inner, float turn = 0.0f)
{
    std::vector<glm::vec2> points;
    // A star alternates its two radii, so 5 corners make 10 points 36 degrees apart, the odd ones
    // at inner.
    const int steps = inner > 0.0f ? corners * 2 : corners;
    for (int i = 0; i < steps; ++i)
    {
        const float r = inner > 0.0f && i % 2 == 1 ? inner : outer;
        const float a = glm::half_pi<float>() + turn - glm::two_pi<float>() * static_cast<float>(i) / steps;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    // The angles above decrease, while MakeMark needs them to grow for its walls to face outwards.
    std::reverse(points.begin(), points.end());
    return points;
}

std::vector<glm::vec2> PlusOutline(float half, float arm, float turn)
{
    // Each arm adds the inner corner before it and its two tips; the corner after it comes from
    // the next arm, which makes 12 points. With half 0.14, arm 0.46 and no turn the first arm
    // gives (0.14, -0.14), (0.46, -0.14) and (0.46, 0.14).
    std::vector<glm::vec2> points;
    for (int k = 0; k < 4; ++k)
    {
        const float a = turn + glm::half_pi<float>() * static_cast<float>(k);
        const glm::vec2 along(std::cos(a), std::sin(a)), across(-along.y, along.x);
        points.push_back(along * half - across * half);
        points.push_back(along * arm - across * half);
        points.push_back(along * arm + across * half);
    }
    return points;
}
} // namespace

MeshData MakeNamedMark(const std::string& name)
{
    constexpr float kThickness = 0.04f;
    if (name == "MarkCircle")
        return MakeMark(StarOutline(32, 0.42f, 0.0f), kThickness);
    if (name == "MarkTriangle")
        return MakeMark(StarOutline(3, 0.5f, 0.0f), kThickness);
    // An eighth of a turn sets the sides parallel to the axes; without it the same four corners
    // make the diamond below.
    if (name == "MarkSquare")
        return MakeMark(StarOutline(4, 0.5f, 0.0f, glm::quarter_pi<float>()), kThickness);
    if (name == "MarkDiamond")
        return MakeMark(StarOutline(4, 0.5f, 0.0f), kThickness);
    if (name == "MarkStar")
        return MakeMark(StarOutline(5, 0.5f, 0.22f), kThickness);
    if (name == "MarkPlus")
        return MakeMark(PlusOutline(0.14f, 0.46f, 0.0f), kThickness);
    if (name == "MarkCross")
        return MakeMark(PlusOutline(0.13f, 0.46f, glm::quarter_pi<float>()), kThickness);
    if (name == "MarkHexagon")
        return MakeMark(StarOutline(6, 0.46f, 0.0f), kThickness);
    // An unknown name gives a mesh without indices, which GpuMesh skips when drawing.
    return {};
}

std::vector<std::string> MeshNames()
{
    // Each name here has a branch in MakeNamedMesh or MakeNamedMark; one added without a branch
    // would yield an empty mesh.
    return {"FloorTile",  "BackgroundTile", "Sphere",   "TargetRing", "TargetDisc", "TargetSquare",
            "Quad",       "Plane",          "Cube",     "Cylinder",   "MarkCircle", "MarkTriangle",
            "MarkSquare", "MarkDiamond",    "MarkStar", "MarkPlus",   "MarkCross",  "MarkHexagon"};
}

MeshData MakeNamedMesh(const std::string& name)
{
    auto boxLike = [](MeshData m)
    {
        m.BoxShadow = true;
        return m;
    };
    // The centre lies half the height below zero, so the top of the tile is at y = 0. The other
    // tile and the target shapes keep to the same level, and the marks rise from it.
    if (name == "FloorTile")
        return boxLike(MakeRoundedBox({0.96f, 0.3f, 0.96f}, 0.08f, {0.0f, -0.15f, 0.0f}, 2, false));
    if (name == "BackgroundTile")
        return boxLike(MakeRoundedBox({0.98f, 0.2f, 0.98f}, 0.0f, {0.0f, -0.1f, 0.0f}, 0, false));
    if (name == "Sphere")
        return MakeSphere(0.5f, 40, 24);
    if (name == "TargetRing")
        return MakeRing(0.27f, 0.4f, 0.02f, 48);
    if (name == "TargetDisc")
        return MakeRing(0.0f, 0.4f, 0.02f, 48);
    if (name == "TargetSquare")
        return boxLike(MakeRoundedBox({0.8f, 0.02f, 0.8f}, 0.01f, {0.0f, -0.01f, 0.0f}, 2));
    if (name == "Quad")
        return MakeQuad();
    if (name == "Plane")
        return MakePlane();
    if (name == "Cube")
        return MakeRoundedBox({1.0f, 1.0f, 1.0f}, 0.0f, glm::vec3(0.0f), 0);
    if (name == "Cylinder")
        return MakeCylinder(0.5f, 1.0f, 40);
    return MakeNamedMark(name);
}

} // namespace Render
