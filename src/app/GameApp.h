#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/RenderHost.h"

// Starts the engine from the command line, runs the frame loop until the run's
// limit or a quit, and writes the report. Returns the process exit code.
class GameApp {
public:
    using Clock = std::chrono::steady_clock;
    GameApp(AppOptions options, Clock::time_point processStart);
    // Any error that escapes the run ends it here: status 4 after one line naming it.
    int Run();

private:
    // 0 when started, else the exit code.
    int Start();
    int _Run();
    int _StopOnError(const std::string& what);
    bool Finished(long long frames) const;
    void Stop();
    std::string _FirstScene();
    // The --song number within the song table (exit 2 when not); in music mode, the song
    // playable (here, or fetched first). 0 or the exit code, with one line on stderr.
    int _CheckSong();
    void _WhileFetching();
    void _OpenLogFile() const;
    // Nothing, with the folders tried on standard error, when no asset folder holds the game's content.
    std::optional<std::filesystem::path> _FindAssets() const;
    static void _ReportPlay(struct RunReport& report);

    AppOptions mOptions;
    Clock::time_point mProcessStart;
    std::unique_ptr<RenderHost> mRenderHost;
    bool mFetchSong = false;
    bool mFetchFailed = false;
    long long mFetchFrames = 0;
    double mFetchSeconds = 0;
};
