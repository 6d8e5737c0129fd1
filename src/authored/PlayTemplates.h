#pragma once
#include <string>

#include "platform/MathTypes.h"

// The templates of the play field, registered under their resource paths:
// "Prefabs/Gameplay/Floor", the ten pieces "Prefabs/Gameplay/Pieces/<Kind>", and for
// every ball N the ball "Prefabs/Gameplay/Balls/Ball_N" with its "_Hit" splat and
// "_Break" shards.
class PlayTemplates {
public:
    static constexpr const char* kFloorPath = "Prefabs/Gameplay/Floor";
    // The ball's trigger: a small sphere at the bottom of the ball, so that it meets
    // one slot at a time.
    static constexpr float kBallTriggerRadius = 0.12f;

    static void Register();
    // The main colour of ball N (1 to 20): its splat and shards.
    static tw::Color BallColor(int id);
    // The texture ball N wears in play ("Textures/Ball N", made by the sprite generator with
    // the shop picture "Ball N"), its front facing the camera.
    static std::string BallSkinPath(int id);
};
