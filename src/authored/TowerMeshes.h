#pragma once
#include "platform/render/Mesh.h"

// The shared procedural meshes of the play field, built on first use and kept
// for the whole run.
class TowerMeshes {
public:
    static const tw::Mesh& Piece();  // one 20-degree ring slot
    static const tw::Mesh& Spike();
    static const tw::Mesh& Wall();
    static const tw::Mesh& Diamond();
    static const tw::Mesh& Boost();
    static const tw::Mesh& Ball();
    static const tw::Mesh& PlanetRing();       // the two flat bands around the ringed planet ball
    static const tw::Mesh& PlanetRingShell();  // its dark outline
    static const tw::Mesh& Pole();             // unit height; scale it along Y
    static const tw::Mesh& Quad();
};
