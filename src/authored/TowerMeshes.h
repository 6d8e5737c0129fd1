#pragma once
#include <array>

#include "platform/render/Mesh.h"

// The shared procedural meshes of the play field, built on first use and kept
// for the whole run.
class TowerMeshes {
public:
    static const tw::Mesh& Piece();  // one 20-degree ring slot
    // The slot without the ends its neighbours cover: index 1 lacks the start (lower angle)
    // end, 2 the far end, 3 both; index 0 is the whole `Piece()`.
    static const std::array<const tw::Mesh*, 4>& PiecesWithoutCoveredEnds();
    static const tw::Mesh& Spike();
    static const tw::Mesh& Wall();
    static const tw::Mesh& Diamond();
    static const tw::Mesh& Boost();
    static const tw::Mesh& Ball();
    static const tw::Mesh& PlanetRing();       // the two flat bands around the ringed planet ball
    static const tw::Mesh& PlanetRingShell();  // its dark outline
    static const tw::Mesh& Pole();             // unit height; scale it along Y
    static const tw::Mesh& Quad();
    static const tw::Mesh& Backdrop();  // a quad in rows, for the gradient worked out per vertex
};
