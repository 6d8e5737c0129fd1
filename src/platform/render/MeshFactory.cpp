/*
 * Builds solid shapes and flat quads in code and hands each to the caller as a new mesh. All but
 * InsideOut, which copies another mesh's arrays, fill a MeshBuilder: vertices first, then
 * triangles that name them by index, then Finish, which gives the mesh away and ends the builder's
 * use. The wall and the arrow pass an outline through Prism, while the ring sector sweeps a
 * cross-section round the Y axis. The round shapes share Yaw's convention, zero at +Z and turning
 * toward +X. Vertices are shared where shading should flow smoothly and repeated where an edge
 * should look hard.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace tw {
namespace {

// Collects vertices and triangles. Triangles are wound so that they face the way
// their vertex normals point, whichever order they are given in.
class MeshBuilder {
public:
    // The normal may have any length except zero, which cannot be normalised. Triangle reads
    // positions and normals back, so a vertex must be added before a triangle uses its index.
    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv = Vector2(0)) {
        mMesh->positions.push_back(p);
        mMesh->normals.push_back(glm::normalize(n));
        mMesh->uvs.push_back(uv);
        return static_cast<std::uint32_t>(mMesh->positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mMesh->positions;
        const auto& n = mMesh->normals;
        const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The cross product points to the side from which a, b, c run counter-clockwise. If that
        // opposes the summed normals, swapping two corners turns the triangle round; one without
        // area gives zero and keeps its order.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mMesh->indices.insert(mMesh->indices.end(), {a, b, c});
    }
    // Splits along the a-c diagonal, so the corners must follow the quad's edge, in either
    // direction; a crossed order would make the two triangles overlap.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat polygon (convex, in order) facing `normal`, fanned from its centre.
    void FlatFan(const std::vector<Vector3>& outline, const Vector3& normal) {
        Vector3 centre(0);
        for (const Vector3& p : outline) centre += p;
        // The outline must not be empty, since its size is the divisor here.
        centre /= static_cast<float>(outline.size());
        const std::uint32_t c = Vertex(centre, normal, Vector2(0.5f));
        // Read after the centre is added, so this is the index the first rim vertex is about to
        // get.
        const auto first = static_cast<std::uint32_t>(mMesh->positions.size());
        for (const Vector3& p : outline) Vertex(p, normal, Vector2(0.5f));
        const auto count = static_cast<std::uint32_t>(outline.size());
        for (std::uint32_t i = 0; i < count; ++i) Triangle(c, first + i, first + (i + 1) % count);
    }
    // A flat face with one normal through the given corners, on the side of `outward`.
    void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward) {
        // The first three corners fix the normal, so they must not lie on one line, and d should
        // lie in their plane. `outward` only picks the sign: a rough direction will do.
        Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(n, outward) < 0) n = -n;
        Quad(Vertex(a, n, {0, 1}), Vertex(b, n, {1, 1}), Vertex(c, n, {1, 0}), Vertex(d, n, {0, 0}));
    }
    void FlatTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
        Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(n, outward) < 0) n = -n;
        Triangle(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    }
    // The arrays were filled directly, so the bounds are refreshed here before ownership passes
    // on; mMesh is null afterwards.
    std::unique_ptr<Mesh> Finish() {
        mMesh->MarkChanged();
        return std::move(mMesh);
    }

private:
    std::unique_ptr<Mesh> mMesh = std::make_unique<Mesh>();
};

// Turns normals as well as points: pass the normal's radial part as r and its vertical part as y.
Vector3 Yaw(float radians, float r, float y) { return {std::sin(radians) * r, y, std::cos(radians) * r}; }

struct ProfilePoint {
    Vector2 p;  // (radius, height)
    Vector2 n;  // outward normal in the same plane
};

// Adds steps + 1 points, both ends included, so steps must be at least 1. A falling angle runs the
// arc clockwise.
void AddArc(std::vector<ProfilePoint>& out, Vector2 centre, float radius, float fromDeg, float toDeg, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = Mathf::Lerp(fromDeg, toDeg, static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        const Vector2 dir(std::cos(a), std::sin(a));
        out.push_back({centre + dir * radius, dir});
    }
}

// The closed cross-section of a ring piece, clockwise in the (radius, height)
// plane, starting on the inner face just below the top.
std::vector<ProfilePoint> RingProfile(const RingSectorShape& s) {
    const float t = s.thickness;
    const float ro = t * 0.5f;
    // Capped at half the thickness so that the top and bottom inner arcs meet at most and never
    // cross.
    const float ri = std::min(s.innerEdgeRadius, t * 0.5f);
    const float r0 = s.innerRadius, r1 = s.outerRadius;
    std::vector<ProfilePoint> loop;
    // Only arcs are added: the flat top, bottom and inner wall are the gaps between one arc's end
    // and the next one's start, where both normals agree. The default shape gives 3 + 7 + 3 = 13
    // points.
    AddArc(loop, {r0 + ri, -ri}, ri, 180, 90, s.innerEdgeSegments);
    AddArc(loop, {r1 - ro, -ro}, ro, 90, -90, s.outerEdgeSegments);
    AddArc(loop, {r0 + ri, -t + ri}, ri, -90, -180, s.innerEdgeSegments);
    return loop;
}

// Extrudes an outline (counter-clockwise in XY seen from +Z) into a prism from
// z = -depth/2 to +depth/2; `caps` triangulates the outline.
std::unique_ptr<Mesh> Prism(const std::vector<Vector2>& outline, const std::vector<std::uint32_t>& caps, float depth) {
    MeshBuilder b;
    const float hz = depth * 0.5f;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p = outline[i], q = outline[(i + 1) % n];
        // The edge turned a quarter clockwise points out of a counter-clockwise outline: from (-1,
        // 0) to (1, 0) it gives (0, -2), downward.
        b.FlatQuad({p, -hz}, {q, -hz}, {q, hz}, {p, hz}, {q.y - p.y, p.x - q.x, 0});
    }
    for (float side : {1.0f, -1.0f}) {
        std::vector<std::uint32_t> ids;
        // The caps get their own vertices, so their normals do not blend with the sides. Both caps
        // use the same index order, and Triangle reverses it where needed.
        for (const Vector2& p : outline) ids.push_back(b.Vertex({p, hz * side}, {0, 0, side}, {p.x, -p.y}));
        for (std::size_t i = 0; i + 2 < caps.size(); i += 3)
            b.Triangle(ids[caps[i]], ids[caps[i + 1]], ids[caps[i + 2]]);
    }
    return b.Finish();
}

}  // namespace

std::unique_ptr<Mesh> MeshFactory::RingSector(const RingSectorShape& s) {
    MeshBuilder b;
    const std::vector<ProfilePoint> profile = RingProfile(s);
    const float span = s.spanDegrees * Mathf::Deg2Rad;
    // Rounded up so that no segment exceeds the requested angle: 20 degrees at 7 per segment gives
    // 3 steps. The floor of half a degree guards against a zero or negative setting.
    const int steps = std::max(1, static_cast<int>(std::ceil(s.spanDegrees / std::max(0.5f, s.degreesPerSegment))));
    const auto rows = static_cast<std::uint32_t>(profile.size());

    // Arc length along the profile for the v coordinate.
    std::vector<float> along(profile.size() + 1, 0.0f);
    // The extra last entry includes the edge back to the first point, so along.back() is the whole
    // perimeter.
    for (std::size_t k = 0; k < profile.size(); ++k)
        along[k + 1] = along[k] + glm::length(profile[(k + 1) % profile.size()].p - profile[k].p);

    std::vector<std::uint32_t> grid;
    for (int j = 0; j <= steps; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(steps);
        const float a = u * span;
        for (std::uint32_t k = 0; k < rows; ++k) {
            const ProfilePoint& pp = profile[k];
            grid.push_back(b.Vertex(Yaw(a, pp.p.x, pp.p.y), Yaw(a, pp.n.x, pp.n.y), {u, along[k] / along.back()}));
        }
    }
    for (int j = 0; j < steps; ++j)
        for (std::uint32_t k = 0; k < rows; ++k) {
            // Wraps to the first row so that the last strip closes the inner wall.
            const std::uint32_t k2 = (k + 1) % rows;
            const auto row = static_cast<std::uint32_t>(j) * rows, next = row + rows;
            b.Quad(grid[row + k], grid[row + k2], grid[next + k2], grid[next + k]);
        }
    for (float a : {0.0f, span}) {
        if (!(a == 0.0f ? s.startCap : s.endCap)) continue;
        // The direction of growing yaw at this end. The start cap faces against it and the end cap
        // along it, both away from the piece.
        const Vector3 tangent(std::cos(a), 0, -std::sin(a));
        std::vector<Vector3> outline;
        for (const ProfilePoint& pp : profile) outline.push_back(Yaw(a, pp.p.x, pp.p.y));
        b.FlatFan(outline, a == 0.0f ? -tangent : tangent);
    }
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::Spike(float baseRadius, float height, int sides) {
    MeshBuilder b;
    sides = std::max(3, sides);
    const Vector3 tip(0, height, 0);
    std::vector<Vector3> base;
    for (int i = 0; i < sides; ++i)
        base.push_back(Yaw(2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides), baseRadius, 0));
    for (int i = 0; i < sides; ++i) {
        const Vector3& p = base[static_cast<std::size_t>(i)];
        const Vector3& q = base[static_cast<std::size_t>((i + 1) % sides)];
        // The middle of the base edge points away from the axis, which is enough to choose the
        // outer side.
        b.FlatTriangle(p, q, tip, (p + q) * 0.5f);
    }
    b.FlatFan(base, {0, -1, 0});
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::Wall(float length, float height, float thickness) {
    const float hl = length * 0.5f;
    // The quarter-height limit keeps the cut corners well above the ground: thickness 0.2 and
    // height 1 give 0.1. The cuts sit at the two ends of the length, which must exceed twice the
    // chamfer.
    const float chamfer = std::min(thickness * 0.5f, height * 0.25f);
    const std::vector<Vector2> outline = {{-hl, 0},
                                          {hl, 0},
                                          {hl, height - chamfer},
                                          {hl - chamfer, height},
                                          {-hl + chamfer, height},
                                          {-hl, height - chamfer}};
    auto prism = Prism(outline, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, thickness);
    // Lay the length along Z.
    auto mesh = std::make_unique<Mesh>();
    // A quarter turn about Y takes the outline's +X to -Z and the extrusion depth to X.
    mesh->Append(*prism, glm::rotate(Matrix4(1.0f), Mathf::PI * 0.5f, Vector3(0, 1, 0)));
    return mesh;
}

std::unique_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<std::uint32_t> ids;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * Mathf::PI;
        // The last column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n = Yaw(u * 2.0f * Mathf::PI, std::sin(polar), std::cos(polar));
            ids.push_back(b.Vertex(n * radius, n, {u, v}));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            // At each pole a whole row shares one point, so one triangle of each cell there has no
            // area and is left out. With 24 segments and 16 rings, 720 triangles remain.
            if (r > 0) b.Triangle(ids[a], ids[a + 1], ids[a + stride + 1]);
            if (r < rings - 1) b.Triangle(ids[a], ids[a + stride + 1], ids[a + stride]);
        }
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    segments = std::max(3, segments);
    const float hy = height * 0.5f;
    std::vector<std::uint32_t> side;
    std::vector<Vector3> top, bottom;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float a = u * 2.0f * Mathf::PI;
        const Vector3 n = Yaw(a, 1, 0);
        side.push_back(b.Vertex(Yaw(a, radius, hy), n, {u, 0}));
        side.push_back(b.Vertex(Yaw(a, radius, -hy), n, {u, 1}));
        // The side needs the repeated seam column, but FlatFan closes its own loop, so the rims
        // skip it.
        if (s < segments) {
            top.push_back(Yaw(a, radius, hy));
            bottom.push_back(Yaw(a, radius, -hy));
        }
    }
    for (int s = 0; s < segments; ++s) {
        // Each column added a top and then a bottom vertex, so column s starts at index 2s.
        const auto i = static_cast<std::uint32_t>(s) * 2;
        b.Quad(side[i], side[i + 1], side[i + 3], side[i + 2]);
    }
    b.FlatFan(top, {0, 1, 0});
    b.FlatFan(bottom, {0, -1, 0});
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::Diamond(float radius, float crownHeight, float pavilionDepth, int facets) {
    MeshBuilder b;
    facets = std::max(3, facets);
    const float tableRadius = radius * 0.55f;
    std::vector<Vector3> table, girdle;
    for (int i = 0; i < facets; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(facets);
        table.push_back(Yaw(a, tableRadius, crownHeight));
        girdle.push_back(Yaw(a, radius, 0));
    }
    const Vector3 culet(0, -pavilionDepth, 0);
    for (int i = 0; i < facets; ++i) {
        const auto i0 = static_cast<std::size_t>(i), i1 = static_cast<std::size_t>((i + 1) % facets);
        b.FlatQuad(girdle[i0], girdle[i1], table[i1], table[i0], girdle[i0] + table[i1]);
        // The small share of the culet tilts the hint downward, as the pavilion faces lean.
        b.FlatTriangle(girdle[i0], girdle[i1], culet, (girdle[i0] + girdle[i1]) * 0.5f + culet * 0.1f);
    }
    b.FlatFan(table, {0, 1, 0});
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::BoostArrow(float width, float height, float armThickness, float depth) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    // The outline is concave at the notch, its fourth point. Fanning from the lower tip still
    // works, because each arm is a parallelogram split from that tip.
    const std::vector<Vector2> outline = {{0, -hh},  {hw, hh - armThickness}, {hw, hh}, {0, -hh + armThickness},
                                          {-hw, hh}, {-hw, hh - armThickness}};
    return Prism(outline, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, depth);
}

std::unique_ptr<Mesh> MeshFactory::Quad(float width, float height, int rows) {
    MeshBuilder b;
    rows = std::max(rows, 1);
    const float hw = width * 0.5f;
    const Vector3 n(0, 0, 1);
    std::uint32_t left = b.Vertex({-hw, -height * 0.5f, 0}, n, {0, 1});
    std::uint32_t right = b.Vertex({hw, -height * 0.5f, 0}, n, {1, 1});
    for (int row = 1; row <= rows; ++row) {
        // Rows climb while v falls: with 2 rows and height 1, row 1 has v = 0.5 at y = 0, and row
        // 2 has v = 0 at y = 0.5.
        const float v = 1.0f - static_cast<float>(row) / static_cast<float>(rows);
        const float y = (0.5f - v) * height;
        const std::uint32_t topRight = b.Vertex({hw, y, 0}, n, {1, v});
        const std::uint32_t topLeft = b.Vertex({-hw, y, 0}, n, {0, v});
        b.Quad(left, right, topRight, topLeft);
        // The next band reuses this band's top vertices, so neighbouring bands share an edge.
        left = topLeft;
        right = topRight;
    }
    return b.Finish();
}

std::unique_ptr<Mesh> MeshFactory::InsideOut(const Mesh& mesh, float grow) {
    auto out = std::make_unique<Mesh>();
    out->positions = mesh.positions;
    out->uvs = mesh.uvs;
    out->colors = mesh.colors;
    // Growth uses the source's outward normals, before they are flipped below. Without normals the
    // positions stay as they are.
    for (std::size_t i = 0; i < mesh.normals.size() && i < out->positions.size(); ++i)
        out->positions[i] += mesh.normals[i] * grow;
    for (const Vector3& n : mesh.normals) out->normals.push_back(-n);
    out->indices = mesh.indices;
    // Exchanging two corners reverses the winding to match the flipped normals.
    for (std::size_t i = 0; i + 2 < out->indices.size(); i += 3) std::swap(out->indices[i + 1], out->indices[i + 2]);
    out->MarkChanged();
    return out;
}

}  // namespace tw
