#pragma once
#include <string>

// What the tables, the play field and its templates agree on: the ball skins and
// their templates, and the collision layers of the ball and the pieces.
struct PlayConstants {
    static constexpr int BallCount = 20;

    // The template of ball `id` (1 to BallCount); its splat and shards add "_Hit" and "_Break".
    static std::string BallPath(int id) { return "Prefabs/Gameplay/Balls/Ball_" + std::to_string(id); }

    // How far above its surface a solid piece's trigger reaches (in the floor's frame): a
    // falling ball meets a floor that high above it, so that is where it lands.
    static constexpr float kSolidTriggerTop = 0.15f;

    enum Layer {
        kLayerBall = 8,
        kLayerSafe = 9,
        kLayerDeadly = 10,
        kLayerDiamond = 11,
        kLayerBoost = 12,
        kLayerGap = 14,
        kLayerSpike = 15,
        kLayerWall = 16,
        kLayerFinish = 17,
        kLayerStart = 19
    };
};
