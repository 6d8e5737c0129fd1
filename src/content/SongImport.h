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

    Stage StageNow() const { return _stage; }
    // From 0 to 1.
    float Progress() const;
    Failure Problem() const { return _failure; }
    // More about a failure, for the log.
    const std::string& Detail() const { return _detail; }
    // The song made, once done.
    const MusicModel& Made() const { return _level; }
    const std::filesystem::path& Source() const { return _source; }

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

    std::filesystem::path _source, _prover, _staging;
    Stage _stage = Stage::Reading;
    Failure _failure = Failure::None;
    std::string _detail;
    std::future<void> _work;
    bool _begun = false;
    std::atomic<bool> _cancel{false};
    std::atomic<float> _readShare{0};
    int _levelNumber = 0;
    int _rate = 0;
    double _seconds = 0;
    std::vector<float> _mono;
    std::optional<tw::BeatMap> _map;
    MusicModel _level;
    tw::ChildProgram _proof;
    int _try = 0;
    std::chrono::steady_clock::time_point _proofStart;
};
