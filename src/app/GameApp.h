#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/RenderHost.h"

// Starts the engine from the command line, runs the frame loop until the run's
// limit or a quit, and writes the report. Returns the process exit code.
class GameApp {
public:
    using Clock = std::chrono::steady_clock;
    GameApp(AppOptions options, Clock::time_point processStart);
    int Run();

private:
    // 0 when started, else the exit code.
    int Start();
    bool Finished(long long frames) const;
    void Stop();
    std::string _FirstScene() const;
    void _OpenLogFile() const;
    // False, with the folders tried on standard error, when no asset folder holds the game's content.
    bool _FindAssets() const;
    static void _ReportPlay(struct RunReport& report);

    AppOptions mOptions;
    Clock::time_point mProcessStart;
    std::unique_ptr<RenderHost> mRenderHost;
};
