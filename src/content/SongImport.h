#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "config/LevelModels.h"
#include "platform/ChildProgram.h"
#include "platform/audio/BeatMap.h"

// One song the player brings, from its file to a level offered in "My songs", in steps
// that never hold up a frame: the audio is read and re-encoded as Ogg Vorbis, then its
// beat map found, both on a worker; the level made from the map is played by the
// publishing check's bot (the game itself, started again as `<prover> --prove-song DIR`)
// and only a level the bot wins is kept (with up to two easier tries); then the finished
// folder is renamed into my-songs/ on the worker. Whatever fails, or an import given up, leaves nothing
// behind.
class SongImport {
public:
    enum class Stage { Reading, Analysing, Proving, Saving, Done, Failed };
    // What went wrong, each with the player's message (Message).
    enum class Failure {
        None,
        Missing,
        Unreadable,
        NotAudio,
        Empty,
        TooShort,
        Silent,
        TooLong,
        Damaged,
        Changed,
        NoBeat,
        DiskFull,
        CannotSave,
        NotWinnable,
        Unsupported,
    };
    static constexpr double kMaxSeconds = 20 * 60;
    static constexpr int kTries = 3;

    // Starts importing `source` into PlayerSongs::Folder(), proving levels with `prover`.
    SongImport(std::filesystem::path source, std::filesystem::path prover);
    ~SongImport();
    SongImport(const SongImport&) = delete;
    SongImport& operator=(const SongImport&) = delete;

    // Takes the import a step further when the step under way has ended; true once it is
    // done or failed. Never waits.
    bool Poll();
    // Polls until the import ends (a tool, a test, a benchmark).
    void Finish();
    // Gives the import up: the worker stops at its next chunk; the import ends failed at
    // the next Poll, and its destruction then waits for nothing.
    void Cancel();
    // No worker step is running (destroying the import would not wait).
    bool Idle() const;

    Stage stage() const { return mStage; }
    // From 0 to 1.
    float progress() const;
    Failure failure() const { return mFailure; }
    // More about a failure, for the log.
    const std::string& detail() const { return mDetail; }
    // The song made, once done.
    const MusicModel& level() const { return mLevel; }
    const std::filesystem::path& source() const { return mSource; }

    // The player's message for a failure (an English text, a localization key).
    static const char* Message(Failure failure);
    // Whether this build can import songs at all.
    static bool Available();
    // The title a song takes from its file's name.
    static std::string TitleOf(const std::filesystem::path& source);

private:
    void Fail(Failure failure, std::string detail);
    // The worker's steps.
    void Read();
    void Analyse();
    // The main thread's.
    void StartProof();
    void TakeProof(int status);
    // The worker: the finished folder renamed into place.
    void Keep();
    void Clean();
    bool WriteFile(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path mSource, mProver, mStaging;
    Stage mStage = Stage::Reading;
    Failure mFailure = Failure::None;
    std::string mDetail;
    std::future<void> mWork;
    bool mBegun = false;
    std::atomic<bool> mCancel{false};
    std::atomic<float> mReadShare{0};
    int mLevelNumber = 0;
    int mRate = 0;
    double mSeconds = 0;
    std::vector<float> mMono;
    std::optional<tw::BeatMap> mMap;
    MusicModel mLevel;
    tw::ChildProgram mProof;
    int mTry = 0;
    std::chrono::steady_clock::time_point mProofStart;
};
