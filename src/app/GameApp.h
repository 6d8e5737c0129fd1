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
#include "foundation/GameSession.h"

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
    void DoPace() const;
    int Finish();
    void StopOnError(const std::string& what);
    bool Finished() const;
    void Stop();
    std::string FirstScene();
    // The --song number within the song table (exit 2 when not); in music mode, the song
    // playable (here, or fetched first). 0 or the exit code, with one line on stderr.
    int CheckSong();
    void OpenLogFile() const;
    // Nothing, with the folders tried on standard error, when no asset folder holds the game's content.
    std::optional<std::filesystem::path> FindAssets() const;
    // Where songs and tables come from: the content address (--content-url, else the
    // setting "content_url"), or without one the content folder shipped with the game.
    void ChooseContent(tw::EngineDesc& desc) const;
    void DoAfterFrame(Clock::time_point frameStart);
    static void ReportPlay(struct RunReport& report);

    AppOptions _options;
    Clock::time_point _processStart;
    // The run's state; it ends when the run stops.
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<RenderHost> _renderHost;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<DialogShowcase> _showcase;
    // Set once the run is over: its exit code.
    std::optional<int> _exit;
    bool _stopped = false;
    bool _fetchSong = false;
    bool _fetchFailed = false;
    bool _fetching = false;  // the last frame was waiting for the song's download
    long long _fetchFrames = 0;
    double _fetchSeconds = 0;
    // The run's figures for the report.
    FrameStats _stats;
    RunReport _report;
    Clock::time_point _loopStart;
    Clock::time_point _frameStart;
    unsigned long long _objectsAtWarmup = 0;
    long long _frames = 0;
    SceneObjectCounts _byScene;
    ResidentMemory::Figures _memorySamples[2] = {};  // after the first minute and after ten minutes
};
