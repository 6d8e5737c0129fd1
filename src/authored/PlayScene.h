#pragma once

// The play scene: the tower, the ball, the camera and the heads-up display.
class PlayScene {
public:
    static constexpr const char* kName = "MainZephyrScene";
    // Registers the play templates (floor, pieces, balls and their effects) and the scene.
    static void Register();
    static void Build();
};
