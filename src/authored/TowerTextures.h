#pragma once
#include "platform/render/Texture.h"

// Pictures of the play field made in code, built on first use and kept.
class TowerTextures {
public:
    // A white disc whose alpha falls off smoothly to the rim (soft shadows).
    static const tw::Texture& SoftDisc();
    // The planet ring's colours around it (u is the turn about the ring), as its picture
    // shades it: pale at its left, deepening toward orange at its right.
    static const tw::Texture& PlanetRingShades();
};
