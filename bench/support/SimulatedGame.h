#pragma once
#include <filesystem>
#include <memory>

#include "foundation/GameSession.h"

// The game as a benchmark runs it: the engine started on a fresh temporary data folder
// (the default 540 x 960 simulation, silent audio, the seed) and the authored content;
// the game plays in a session of its own, ended with the folder removed at the end. Given a size, the
// game draws every frame on an offscreen OpenGL surface of that size instead.
class SimulatedGame {
public:
    explicit SimulatedGame(const char* folderName, unsigned seed = 7, int drawnWidth = 0, int drawnHeight = 0);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

private:
    std::filesystem::path mDir;
    std::unique_ptr<GameSession> mSession = std::make_unique<GameSession>();
};
