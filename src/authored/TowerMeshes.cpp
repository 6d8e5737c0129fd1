/*
 * Hands out the play field's meshes, sized from TowerLook so that shapes and layout agree. The
 * meshes are held in function-local statics: the first call builds one and later calls return the
 * same object, so references and pointers to it stay valid until the program exits. Callers share
 * them and place or scale them through their own transforms.
 */
#include "authored/TowerMeshes.h"

#include "authored/TowerLook.h"
#include "platform/render/MeshFactory.h"

#include <memory>

namespace {
constexpr int kPoleSegments = 40;
constexpr int kBallSegments = 32;
constexpr int kBallRings = 20;
constexpr int kSpikeSides = 6;
constexpr int kBackdropRows = 32;
constexpr float kDiamondCrown = 0.12f;
constexpr float kDiamondPavilion = 0.24f;
constexpr float kBoostArm = 0.14f;
constexpr float kBoostDepth = 0.1f;
// The planet's ring, as its picture draws it, in ball radii: two bands with a gap between.
constexpr float kRingInner = 1.16f;
// The four radii must rise in this order, or a band would turn inside out or the gap would close.
constexpr float kRingGapInner = 1.36f;
constexpr float kRingGapOuter = 1.42f;
constexpr float kRingOuter = 1.7f;
constexpr float kRingThickness = 0.08f;

// A flat band around the planet from `inner` to `outer` ball radii.
std::unique_ptr<tw::Mesh> PlanetBand(float inner, float outer) {
    // The shape is given in world units, so the ball-radius factors are scaled here: 1.16 to 1.36
    // becomes 0.348 to 0.408, with a thickness of 0.024.
    const float r = TowerLook::kBallRadius;
    tw::RingSectorShape shape;
    shape.innerRadius = inner * r;
    shape.outerRadius = outer * r;
    shape.spanDegrees = 360.0f;
    shape.thickness = kRingThickness * r;
    shape.innerEdgeRadius = shape.thickness * 0.5f;
    shape.outerEdgeSegments = 4;
    shape.innerEdgeSegments = 2;
    // A full turn at 8 degrees a segment makes 45 segments.
    shape.degreesPerSegment = 8.0f;
    return tw::MeshFactory::RingSector(shape);
}
}  // namespace

const tw::Mesh& TowerMeshes::Piece() {
    // The values are matched to the shape's fields by position: inner radius, outer radius, span,
    // thickness. Reordering those fields would silently change the piece.
    static const auto mesh = tw::MeshFactory::RingSector({TowerLook::kPieceInnerRadius, TowerLook::kPieceOuterRadius,
                                                          TowerLook::kSlotDegrees, TowerLook::kPieceThickness});
    return *mesh;
}

const std::array<const tw::Mesh*, 4>& TowerMeshes::PiecesWithoutCoveredEnds() {
    static const std::array<std::unique_ptr<tw::Mesh>, 3> open = [] {
        std::array<std::unique_ptr<tw::Mesh>, 3> made;
        // Reads `ends` as two bits, 1 for a missing start and 2 for a missing far end. With ends =
        // 2 the start cap stays and the end cap goes. Zero is skipped because that is the whole
        // piece.
        for (int ends = 1; ends < 4; ++ends) {
            tw::RingSectorShape shape{TowerLook::kPieceInnerRadius, TowerLook::kPieceOuterRadius,
                                      TowerLook::kSlotDegrees, TowerLook::kPieceThickness};
            shape.startCap = (ends & 1) == 0;
            shape.endCap = (ends & 2) == 0;
            // Stored one place lower, as there is no entry for ends = 0; the table below shifts
            // the index back.
            made[static_cast<std::size_t>(ends - 1)] = tw::MeshFactory::RingSector(shape);
        }
        return made;
    }();
    // Holds plain pointers into `open` and Piece(), both of which are static too. Building `open`
    // first means its meshes exist when their addresses are taken.
    static const std::array<const tw::Mesh*, 4> all{&Piece(), open[0].get(), open[1].get(), open[2].get()};
    return all;
}

const tw::Mesh& TowerMeshes::Spike() {
    static const auto mesh = tw::MeshFactory::Spike(TowerLook::kSpikeBaseRadius, TowerLook::kSpikeHeight, kSpikeSides);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Wall() {
    static const auto mesh =
        tw::MeshFactory::Wall(TowerLook::kWallLength, TowerLook::kWallHeight, TowerLook::kWallThickness);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Diamond() {
    static const auto mesh = tw::MeshFactory::Diamond(TowerLook::kDiamondRadius, kDiamondCrown, kDiamondPavilion);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Boost() {
    static const auto mesh =
        tw::MeshFactory::BoostArrow(TowerLook::kBoostWidth, TowerLook::kBoostHeight, kBoostArm, kBoostDepth);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Ball() {
    static const auto mesh = tw::MeshFactory::Sphere(TowerLook::kBallRadius, kBallSegments, kBallRings);
    return *mesh;
}

const tw::Mesh& TowerMeshes::PlanetRing() {
    static const auto mesh = [] {
        // Joins both bands into one mesh, so the ring with its gap can be drawn as a single
        // object.
        auto bands = std::make_unique<tw::Mesh>();
        bands->Append(*PlanetBand(kRingInner, kRingGapInner));
        bands->Append(*PlanetBand(kRingGapOuter, kRingOuter));
        return bands;
    }();
    return *mesh;
}

const tw::Mesh& TowerMeshes::PlanetRingShell() {
    // Around both bands as one: through the gap between them the shell's far side shows,
    // a dark line parting the bands.
    static const auto mesh = tw::MeshFactory::InsideOut(*PlanetBand(kRingInner, kRingOuter),
                                                        TowerLook::kOutlineWidth * TowerLook::kBallRadius);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Pole() {
    // Built with a height of 1, so that a Y scale equals the pole's length in units.
    static const auto mesh = tw::MeshFactory::Cylinder(TowerLook::kPoleRadius, 1.0f, kPoleSegments);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Quad() {
    static const auto mesh = tw::MeshFactory::Quad();
    return *mesh;
}

const tw::Mesh& TowerMeshes::Backdrop() {
    static const auto mesh = tw::MeshFactory::Quad(1.0f, 1.0f, kBackdropRows);
    return *mesh;
}
