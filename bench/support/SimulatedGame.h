#pragma once
#include <filesystem>

// The game as a benchmark runs it: the engine started on a fresh temporary data folder
// (the default 540 x 960 simulation, silent audio, the seed) and the authored content;
// the game's state is reset and the folder removed again at the end.
class SimulatedGame {
public:
    explicit SimulatedGame(const char* folderName, unsigned seed = 7);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

private:
    std::filesystem::path mDir;
};
