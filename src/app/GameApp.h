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
    ~GameApp();
    // Any error that escapes the run ends it here: status 4 after one line naming it.
    int Run();

    // The run in steps, for a host that calls the frames itself (the browser's animation
    // callback, which also paces them: `paced` false). Begin gives 0 or the exit code;
    // Frame plays one frame and is false once the run is over; End writes the report and
    // stops, giving the exit code. An error escaping a step is the caller's to pass to
    // StopOnError.
    int Begin(bool paced = true);
    bool Frame();
    int End();
    int StopOnError(const std::string& what) { return _StopOnError(what); }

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

    struct Loop;
    std::unique_ptr<Loop> mLoop;
    bool mPaced = true;
    AppOptions mOptions;
    Clock::time_point mProcessStart;
    std::unique_ptr<RenderHost> mRenderHost;
    bool mFetchSong = false;
    bool mFetchFailed = false;
    long long mFetchFrames = 0;
    double mFetchSeconds = 0;
};
