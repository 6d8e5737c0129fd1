#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DialogShowcase.h"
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
    // False, with the folders tried on standard error, when no asset folder holds the game's content.
    bool _FindAssets() const;
    static void _ReportPlay(struct RunReport& report);

    AppOptions mOptions;
    Clock::time_point mProcessStart;
    std::unique_ptr<RenderHost> mRenderHost;
    std::unique_ptr<DialogShowcase> mShowcase;
    bool mFetchSong = false;
    bool mFetchFailed = false;
    long long mFetchFrames = 0;
    double mFetchSeconds = 0;
};
