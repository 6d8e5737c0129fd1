#include "authored/TowerMeshes.h"

#include "authored/TowerLook.h"
#include "platform/render/MeshFactory.h"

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
// The planet's ring, as its picture draws it, in ball radii.
constexpr float kRingInner = 1.16f;
constexpr float kRingOuter = 1.7f;
constexpr float kRingThickness = 0.08f;
}  // namespace

const tw::Mesh& TowerMeshes::Piece() {
    static const auto mesh = tw::MeshFactory::RingSector({TowerLook::kPieceInnerRadius, TowerLook::kPieceOuterRadius,
                                                          TowerLook::kSlotDegrees, TowerLook::kPieceThickness});
    return *mesh;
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

const tw::Mesh& TowerMeshes::BallShell() {
    static const auto mesh = tw::MeshFactory::InsideOut(Ball());
    return *mesh;
}

const tw::Mesh& TowerMeshes::PlanetRing() {
    static const auto mesh = [] {
        const float r = TowerLook::kBallRadius;
        tw::RingSectorShape shape;
        shape.innerRadius = kRingInner * r;
        shape.outerRadius = kRingOuter * r;
        shape.spanDegrees = 360.0f;
        shape.thickness = kRingThickness * r;
        shape.innerEdgeRadius = shape.thickness * 0.5f;
        shape.outerEdgeSegments = 4;
        shape.innerEdgeSegments = 2;
        shape.degreesPerSegment = 8.0f;
        return tw::MeshFactory::RingSector(shape);
    }();
    return *mesh;
}

const tw::Mesh& TowerMeshes::PlanetRingShell() {
    static const auto mesh =
        tw::MeshFactory::InsideOut(PlanetRing(), TowerLook::kOutlineWidth * TowerLook::kBallRadius);
    return *mesh;
}

const tw::Mesh& TowerMeshes::Pole() {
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
