#pragma once
#include <chrono>

#include "app/AppOptions.h"

// Starts the engine from the command line, runs the frame loop until the run's
// limit or a quit, and writes the report. Returns the process exit code.
class GameApp {
public:
    using Clock = std::chrono::steady_clock;
    GameApp(AppOptions options, Clock::time_point processStart);
    int Run();

private:
    bool Start();
    bool Finished(long long frames) const;
    void Stop();

    AppOptions mOptions;
    Clock::time_point mProcessStart;
};
