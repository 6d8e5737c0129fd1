#pragma once
#include <filesystem>

// The game as a benchmark runs it: a fresh temporary data folder and preference
// store, the seed, the screen's size (540 x 960 unless told), silent audio, the loaders, the interface pass
// and the authored content; everything is shut down and removed again at the end.
class SimulatedGame {
public:
    explicit SimulatedGame(const char* folderName, unsigned seed = 7, int width = 540, int height = 960);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

private:
    std::filesystem::path mDir;
};
