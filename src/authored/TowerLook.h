#pragma once
#include "platform/MathTypes.h"

// The look of the play field: sizes in world units (+Y up, the tower axis is Y),
// the default colour theme, the camera pose and the lighting.
struct TowerLook {
    // Tower geometry.
    static constexpr float kPoleRadius = 0.35f;
    static constexpr float kPieceInnerRadius = 0.45f;
    static constexpr float kPieceOuterRadius = 2.1f;
    static constexpr float kPieceThickness = 0.3f;
    static constexpr float kSlotDegrees = 20.0f;
    static constexpr int kSlots = 18;
    static constexpr float kFloorHeight = 3.0f;
    static constexpr float kBallRadius = 0.3f;
    static constexpr float kBallRingRadius = 1.25f;  // the ball's distance from the axis
    static constexpr float kShadowSize = 0.75f;      // the soft shadow under the ball
    static constexpr float kShadowAlpha = 0.28f;
    // The ball's outline, so that it stands out from every theme's pole and floors: a white ring
    // against dark surroundings, then a dark one against light surroundings, each this share of
    // the ball's radius wide (the dark one also outlines the planet's ring).
    static constexpr float kOutlineWidth = 0.07f;

    // Obstacles and items, on a piece (in the piece's frame).
    static constexpr float kSpikeBaseRadius = 0.2f;
    static constexpr float kSpikeHeight = 0.55f;
    static constexpr float kWallLength = 1.45f;
    static constexpr float kWallHeight = 0.7f;
    static constexpr float kWallThickness = 0.2f;
    static constexpr float kDiamondRadius = 0.2f;
    static constexpr float kDiamondHover = 0.45f;
    static constexpr float kBoostWidth = 0.5f;
    static constexpr float kBoostHeight = 0.32f;
    static constexpr float kBoostHover = 0.5f;

    // Camera: above and in front of the ball, looking down. The ball and the camera sit over
    // the middle of slot 0 of an unturned tower.
    static constexpr float kViewYawDegrees = kSlotDegrees * 0.5f;
    static constexpr float kCameraPitchDegrees = 35.0f;
    static constexpr float kCameraHeight = 5.0f;    // above the ball's base
    static constexpr float kCameraDistance = 9.5f;  // from the axis, on the ball's side
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kFarClip = 60.0f;
    static constexpr float kBackdropDistance = 4.4f;
    static constexpr float kBackdropScale = 6.0f;
    // How far above the horizontal the camera sees the resting ball from.
    static float BallToCameraDegrees();

    // The default theme.
    static constexpr tw::Color kBackdrop{0.42f, 0.6f, 0.98f, 1.0f};
    static constexpr tw::Color kPole{0.12f, 0.78f, 0.8f, 1.0f};
    static constexpr tw::Color kSafe{0.97f, 0.96f, 0.95f, 1.0f};
    static constexpr tw::Color kDeadly{0.93f, 0.12f, 0.33f, 1.0f};
    static constexpr tw::Color kBall{1.0f, 0.78f, 0.16f, 1.0f};
    static constexpr tw::Color kOutlineDark{0.06f, 0.06f, 0.1f, 1.0f};
    static constexpr tw::Color kDiamond{0.35f, 0.9f, 1.0f, 1.0f};
    static constexpr tw::Color kDiamondGlow{0.08f, 0.2f, 0.25f, 1.0f};
    static constexpr tw::Color kBoost{0.55f, 1.0f, 0.3f, 1.0f};
    static constexpr tw::Color kBoostGlow{0.15f, 0.3f, 0.05f, 1.0f};
    static constexpr float kBackdropTopLighten = 0.45f;
    static constexpr float kBackdropBottomShade = 0.12f;
    static constexpr float kLightIntensity = 0.68f;

    // Registers "Materials/Background", "Materials/Cylinder", "Materials/White",
    // "Materials/Red" and the item materials "Materials/Ball", "Materials/Diamond",
    // "Materials/Boost", "Materials/Particle", "Materials/Shadow", the ball's outline
    // "Materials/Outline" (its rings smoothed at every edge), the planet ring's dark outline
    // "Materials/OutlineDark", and "Materials/PlanetRing".
    static void RegisterMaterials();
    // The light, ambient, rim and distance fog toward the backdrop colour.
    static void ApplyLighting(const tw::Color& backdrop);
};
