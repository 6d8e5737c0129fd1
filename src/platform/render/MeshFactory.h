#pragma once
#include <memory>

#include "platform/render/Mesh.h"

namespace tw {

// The profile of a ring piece: a slab between two radii over an angle span, with
// its top face at y = 0 and its bottom at y = -thickness. The outer edge is a
// half-round; the inner edges are slightly rounded. Angles follow the trigger
// volumes: a point at yaw a degrees lies at (sin a, y, cos a) * r, and the piece
// covers yaw 0 to spanDegrees.
struct RingSectorShape {
    float innerRadius = 0.45f;
    float outerRadius = 2.1f;
    float spanDegrees = 20.0f;
    float thickness = 0.3f;
    float innerEdgeRadius = 0.04f;
    int outerEdgeSegments = 6;
    int innerEdgeSegments = 2;
    float degreesPerSegment = 7.0f;
    // The flat ends at the start and end of the span (left out where a neighbour's end meets it).
    bool startCap = true;
    bool endCap = true;
};

// Procedural meshes for the play field, in world units with +Y up. All are
// closed solids with outward, counter-clockwise faces.
class MeshFactory {
public:
    static std::unique_ptr<Mesh> RingSector(const RingSectorShape& shape = {});
    // A faceted cone standing on y = 0 with its tip at y = height.
    static std::unique_ptr<Mesh> Spike(float baseRadius, float height, int sides = 8);
    // An upright slab on y = 0: `length` along Z, `thickness` along X, the top
    // edges chamfered.
    static std::unique_ptr<Mesh> Wall(float length, float height, float thickness);
    static std::unique_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    // Centred on the origin, from y = -height/2 to +height/2, with flat caps.
    static std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments = 32);
    // A cut gem: a flat table on top of a crown, the girdle at y = 0, and a
    // pavilion down to a point.
    static std::unique_ptr<Mesh> Diamond(float radius, float crownHeight, float pavilionDepth, int facets = 8);
    // A chevron pointing down (-Y) in the XY plane, `depth` thick along Z.
    static std::unique_ptr<Mesh> BoostArrow(float width, float height, float armThickness, float depth);
    // In the XY plane facing +Z, centred; uv (0,0) at the top-left corner. `rows` bands
    // from bottom to top carry what a program works out per vertex (a gradient) up it.
    static std::unique_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f, int rows = 1);
    // A copy of `mesh` turned inside out (triangles reversed, normals flipped) and grown by
    // `grow` along its normals: only its far side is drawn, so a slightly larger copy behind a
    // shape shows as an outline around it.
    static std::unique_ptr<Mesh> InsideOut(const Mesh& mesh, float grow = 0.0f);
};

}  // namespace tw
