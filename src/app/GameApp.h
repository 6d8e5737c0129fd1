#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoplayBot.h"
#include "app/DialogShowcase.h"
#include "app/FrameStats.h"
#include "app/RenderHost.h"
#include "app/ResidentMemory.h"
#include "app/RunReport.h"
#include "app/SceneObjectCounts.h"

// The game started from the command line. A host runs it: `Begin`, then `Frame` once per
// frame for as long as it returns true, then `End`. The desktop host is `Run` (its own
// loop, paced to the frame rate in a window); a browser calls `Frame` from its animation
// callback. Nothing inside a frame waits. An error that escapes any of the three ends
// the run there: one line naming it, the quit steps save what they hold, and `End`
// gives status 4.
class GameApp {
public:
    using Clock = std::chrono::steady_clock;
    GameApp(AppOptions options, Clock::time_point processStart);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The desktop host: the whole run. Returns the process exit code.
    int Run();
    // Starts the engine and opens the first scene; false when the run cannot begin
    // (End then gives the exit code).
    bool Begin();
    // One frame: the bot or the dialog showcase, then the engine's frame (input, step,
    // draw, present), then the run's figures. False, without a frame, once the run is
    // over (its frame or time limit, a quit, a failed song fetch or an error).
    bool Frame();
    // Writes the report and the screenshot, stops the engine and gives the exit code.
    int End();

private:
    // 0 when started, else the exit code.
    int Start();
    void _Pace() const;
    int _Finish();
    void _StopOnError(const std::string& what);
    bool Finished() const;
    void Stop();
    std::string _FirstScene();
    // The --song number within the song table (exit 2 when not); in music mode, the song
    // playable (here, or fetched first). 0 or the exit code, with one line on stderr.
    int _CheckSong();
    void _OpenLogFile() const;
    // Nothing, with the folders tried on standard error, when no asset folder holds the game's content.
    std::optional<std::filesystem::path> _FindAssets() const;
    // Where songs and tables come from: the content address (--content-url, else the
    // setting "content_url"), or without one the content folder shipped with the game.
    void _ChooseContent(tw::EngineDesc& desc) const;
    void _AfterFrame(Clock::time_point frameStart);
    static void _ReportPlay(struct RunReport& report);

    AppOptions mOptions;
    Clock::time_point mProcessStart;
    std::unique_ptr<RenderHost> mRenderHost;
    std::unique_ptr<AutoplayBot> mBot;
    std::unique_ptr<DialogShowcase> mShowcase;
    // Set once the run is over: its exit code.
    std::optional<int> mExit;
    bool mStopped = false;
    bool mFetchSong = false;
    bool mFetchFailed = false;
    bool mFetching = false;  // the last frame was waiting for the song's download
    long long mFetchFrames = 0;
    double mFetchSeconds = 0;
    // The run's figures for the report.
    FrameStats mStats;
    RunReport mReport;
    Clock::time_point mLoopStart;
    Clock::time_point mFrameStart;
    unsigned long long mObjectsAtWarmup = 0;
    long long mFrames = 0;
    SceneObjectCounts mByScene;
    ResidentMemory::Figures mMemorySamples[2] = {};  // after the first minute and after ten minutes
};
