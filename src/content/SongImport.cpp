/*
 * Runs an import as a chain of steps driven by Poll. Read, Analyse and Keep run on a worker
 * through _work, and Poll starts the next step only once that future is ready, so the plain fields
 * pass from one thread to the other without a lock. Between Analyse and Keep, StartProof and
 * TakeProof run the prover program and may make the level again, easier. Everything is written
 * into the _staging folder, which Keep renames into place as the last step. A step that goes wrong
 * calls Fail and returns; the next Poll sees the recorded failure, cleans up and ends the import.
 */
#include "content/SongImport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include "content/PlayerSongs.h"
#include "content/SongLevelMaker.h"
#include "platform/BackgroundWork.h"
#include "platform/DataFolderFile.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/audio/AudioFileReader.h"
#include "platform/audio/BeatAnalysis.h"
#include "platform/audio/OggVorbisWriter.h"

namespace fs = std::filesystem;

namespace {
// The cancel flag is looked at once per chunk; 8192 frames are about 0.19 s of sound at 44.1 kHz.
constexpr std::size_t kChunkFrames = 8192;
// How the bar fills: reading and encoding, finding the beat, then the bot's proof (whose
// length is not known ahead, so its share fills towards its end as the usual time passes).
constexpr float kReadEnd = 0.6f;
// The proof's share starts here. While the beat is being found the bar rests at kReadEnd, as that
// step reports no progress.
constexpr float kAnalyseEnd = 0.75f;
constexpr float kProofEnd = 0.98f;
// After this many seconds the proof's share is 63% full (1 - 1/e), which puts the bar at about
// 0.75 + 0.23 * 0.63 = 0.90.
constexpr double kProofSecondsGuess = 0.6;

// A user's used-up disk quota (EDQUOT) counts as a full disk, since freeing space helps in both
// cases.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

SongImport::Failure FailureOf(tw::AudioFileReader::Problem problem) {
    using P = tw::AudioFileReader::Problem;
    using F = SongImport::Failure;
    switch (problem) {
    case P::None: return F::None;
    case P::Missing: return F::Missing;
    case P::Unreadable: return F::Unreadable;
    case P::NotAudio: return F::NotAudio;
    case P::Empty: return F::Empty;
    case P::Damaged: return F::Damaged;
    case P::Changed: return F::Changed;
    case P::Unsupported: return F::Unsupported;
    }
    // Reached only by a value outside the enum; the switch names its cases without a default so
    // that a compiler can warn when a new Problem is added.
    return F::Damaged;
}

// Flushes a folder's entries (a rename into it, a file made in it) to the disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

// A failure found here is only recorded: the first Poll turns it into Stage::Failed without
// starting a worker. _staging is still empty then, which tells Clean that there is nothing to
// remove.
SongImport::SongImport(fs::path source, fs::path prover) : _source(std::move(source)), _prover(std::move(prover)) {
    if (!Available()) {
        Fail(Failure::Unsupported, "this build reads no audio files");
        return;
    }
    _levelNumber = PlayerSongs::NextLevel();
    if (!_levelNumber) {
        Fail(Failure::CannotSave, "every song number is taken");
        return;
    }
    // The unfinished folder lies in the same parent as the final one, because rename cannot cross
    // file systems. Number 100001 gives ".import-100001".
    _staging = PlayerSongs::Folder() / (std::string(PlayerSongs::kUnfinishedPrefix) + std::to_string(_levelNumber));
}

// The order matters. The flag is raised first so that Read stops at its next chunk, then the
// worker is waited for, since it uses this object's members. The folder is removed only when
// neither the worker nor the proof is using it.
SongImport::~SongImport() {
    _cancel = true;
    if (_work.valid()) _work.wait();
    _proof.Stop();
    if (_stage != Stage::Done) Clean();
}

bool SongImport::Available() { return tw::AudioFileReader::Available() && tw::OggVorbisWriter::Available(); }

const char* SongImport::Message(Failure failure) {
    switch (failure) {
    case Failure::None: return "";
    case Failure::Missing: return "The file is no longer there.";
    case Failure::Unreadable: return "The file cannot be read.";
    case Failure::NotAudio: return "This file is not a song. Try an MP3, Ogg, FLAC or WAV file.";
    case Failure::Empty: return "This file holds no sound.";
    case Failure::TooShort: return "This song is too short: it needs at least 5 seconds.";
    case Failure::Silent: return "This song is silent.";
    // The 20 minutes are kMaxSeconds written out, so the two must change together.
    case Failure::TooLong: return "This song is too long: 20 minutes at most.";
    case Failure::Damaged: return "This file is damaged and cannot be played.";
    case Failure::Changed: return "The file changed while it was read. Try again.";
    case Failure::NoBeat: return "No steady beat was found in this song.";
    case Failure::DiskFull: return "The disk is full. Free some space and try again.";
    case Failure::CannotSave: return "The song could not be saved.";
    case Failure::NotWinnable: return "No fair level could be made from this song.";
    case Failure::Unsupported: return "This version of the game cannot add songs.";
    }
    return "";
}

// "my_song_01.mp3" becomes "my song 01". Control characters are dropped, while bytes from 0x80 up
// are kept so that UTF-8 names come through.
std::string SongImport::TitleOf(const fs::path& source) {
    std::string title;
    for (const char c : source.stem().string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        title += c == '_' ? ' ' : c;
    }
    // Cut at a character's first byte, never inside one.
    if (title.size() > PlayerSongs::kMaxTitle) {
        // The limit is in bytes. If a two-byte character lies at bytes 79 and 80, title[80] is a
        // continuation byte (10xxxxxx), so the cut moves back to 79 and the whole character goes.
        std::size_t cut = PlayerSongs::kMaxTitle;
        while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
        title.resize(cut);
    }
    // Trimmed after the cut, which may itself have left a space at the end. A name that is empty
    // or all spaces gets the stock title.
    const auto first = title.find_first_not_of(' ');
    if (first == std::string::npos) return "My song";
    return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

float SongImport::Progress() const {
    switch (_stage) {
    // The worker writes _readShare while this reads it, hence the atomic. It stays 0 until the end
    // of reading when the file does not state its length.
    case Stage::Reading: return kReadEnd * _readShare.load();
    case Stage::Analysing: return kReadEnd;
    case Stage::Proving: {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _proofStart).count();
        return kAnalyseEnd +
               (kProofEnd - kAnalyseEnd) * static_cast<float>(1 - std::exp(-seconds / kProofSecondsGuess));
    }
    case Stage::Saving: return kProofEnd;
    case Stage::Done: return 1;
    case Stage::Failed: return 0;
    }
    return 0;
}

// The first failure is the one kept, so a later one that merely follows from it cannot hide the
// cause. The worker and the main thread both call this, but not at once: Poll runs main-thread
// steps only when no worker step is under way.
void SongImport::Fail(Failure failure, std::string detail) {
    if (_failure == Failure::None) {
        _failure = failure;
        _detail = std::move(detail);
    }
}

bool SongImport::Poll() {
    if (_stage == Stage::Done || _stage == Stage::Failed) return true;
    if (!_begun && _failure == Failure::None) {
        // The file is read from the first step on, not from when it was chosen.
        _begun = true;
        // The task holds a bare `this`, so the object must neither move nor go away while it runs;
        // copying is deleted and the destructor waits.
        _work = tw::RunInBackground([this] { Read(); });
        return false;
    }
    if (_work.valid()) {
        if (_work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        // get() also empties the future, so the next Poll skips this block until another worker
        // step is started. An exception stored by the worker would be rethrown here.
        _work.get();
    }
    if (_failure != Failure::None) {
        // The proof is stopped before the folder it works on is removed.
        _proof.Stop();
        Clean();
        _stage = Stage::Failed;
        tw::Log::Warning("[SongImport] " + _source.filename().string() + ": " + Message(_failure) + " (" + _detail +
                         ")");
        return true;
    }
    switch (_stage) {
    case Stage::Reading:
        _stage = Stage::Analysing;
        _work = tw::RunInBackground([this] { Analyse(); });
        return false;
    case Stage::Analysing:
        _stage = Stage::Proving;
        _proofStart = std::chrono::steady_clock::now();
        StartProof();
        // Polls again at once, so that a proof that failed to start ends the import now rather
        // than a frame later. If it did start, the inner call normally finds it running and
        // returns false.
        return Poll();
    case Stage::Proving:
        if (!_proof.Poll()) return false;
        TakeProof(_proof.exitStatus());
        return Poll();
    case Stage::Saving:
        // Reached only when Keep recorded no failure, so the files are already under their final
        // name when the level is registered.
        PlayerSongs::Place(_level, PlayerSongs::Folder() / PlayerSongs::FileNameOf(_levelNumber));
        _stage = Stage::Done;
        tw::Log::Info("[SongImport] " + _source.filename().string() + ": kept as " +
                      PlayerSongs::FileNameOf(_levelNumber) + ", " + std::to_string(_level.floorTypes.size()) +
                      " floors");
        return true;
    case Stage::Done:
    case Stage::Failed: break;
    }
    return true;
}

// Removes nothing itself, because the worker may still be writing into the folder; Clean is left
// to Poll or the destructor.
void SongImport::Cancel() {
    _cancel = true;
    _proof.Stop();
}

bool SongImport::Idle() const {
    return !_work.valid() || _work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SongImport::Finish() {
    while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// On false the failure is already recorded, so callers only have to return.
bool SongImport::WriteFile(const fs::path& file, const std::string& text) {
    const tw::DurableFile::Result written = tw::DurableFile::Replace(file, text);
    if (written) return true;
    Fail(IsDiskFull(written.error) ? Failure::DiskFull : Failure::CannotSave,
         file.filename().string() + ": " + written.Reason());
    return false;
}

// The worker: the file's audio, re-encoded into the unfinished folder as it is read, and
// mixed down to one channel for the beat analysis.
void SongImport::Read() {
    tw::AudioFileReader::Problem problem = tw::AudioFileReader::Problem::None;
    const std::unique_ptr<tw::AudioFileReader> reader = tw::AudioFileReader::Open(_source, problem);
    if (!reader) return Fail(FailureOf(problem), "the file does not open");
    // Turns away a file whose stated length is too long before anything is written. The loop below
    // checks again against the frames really read.
    if (reader->seconds() > kMaxSeconds)
        return Fail(Failure::TooLong, std::to_string(static_cast<int>(reader->seconds())) + " s");
    std::error_code ec;
    fs::create_directories(_staging, ec);
    if (ec) return Fail(IsDiskFull(ec.value()) ? Failure::DiskFull : Failure::CannotSave, ec.message());
    tw::OggVorbisWriter writer;
    std::string trouble;
    if (!writer.Open(_staging / PlayerSongs::kAudioFile, reader->channels(), reader->rate(), trouble))
        return Fail(IsDiskFull(writer.error()) ? Failure::DiskFull : Failure::CannotSave, trouble);
    const auto channels = static_cast<std::size_t>(reader->channels());
    // A length of zero or less means unknown: nothing is reserved and the progress share is not
    // updated.
    const auto expected = static_cast<std::size_t>(std::max<long long>(reader->frames(), 0));
    _mono.reserve(expected);
    std::vector<float> chunk(kChunkFrames * channels);
    // At 48 kHz this is 1200 * 48000 = 57,600,000 frames.
    const auto most = static_cast<std::size_t>(kMaxSeconds * reader->rate());
    for (;;) {
        if (_cancel) return Fail(Failure::CannotSave, "given up");
        const long got = reader->Read(chunk, problem);
        if (got < 0) return Fail(FailureOf(problem), "the audio breaks off");
        if (got == 0) break;
        const auto frames = static_cast<std::size_t>(got);
        // Samples are interleaved, so frame i starts at i * channels. The channels are averaged
        // rather than summed, which keeps the level in range: 0.5 and -0.1 give 0.2.
        for (std::size_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c) sum += chunk[i * channels + c];
            _mono.push_back(sum / static_cast<float>(channels));
        }
        // The header may say less than the file holds.
        if (_mono.size() > most) return Fail(Failure::TooLong, "more than 20 minutes of audio");
        // Only the part filled this time is passed on; a short read leaves older samples behind it
        // in the chunk.
        if (!writer.Write(std::span<const float>(chunk.data(), frames * channels), trouble))
            return Fail(IsDiskFull(writer.error()) ? Failure::DiskFull : Failure::CannotSave, trouble);
        if (expected > 0) _readShare = std::min(1.0f, static_cast<float>(_mono.size()) / static_cast<float>(expected));
    }
    if (_mono.empty()) return Fail(Failure::Empty, "no frames");
    if (!writer.Finish(trouble))
        return Fail(IsDiskFull(writer.error()) ? Failure::DiskFull : Failure::CannotSave, trouble);
    // The length comes from the frames counted, not from the header, because Analyse spreads the
    // floors over it.
    _rate = reader->rate();
    _seconds = static_cast<double>(_mono.size()) / _rate;
}

// The worker: the beat map, the level made from it, both written beside the audio.
void SongImport::Analyse() {
    std::string problem;
    _map = tw::BeatAnalysis::OfSamples(_mono, _rate, problem);
    // Gives the samples back before the proof starts. clear() alone would keep the capacity, which
    // for 20 minutes at 48 kHz is about 230 MB.
    _mono.clear();
    _mono.shrink_to_fit();
    if (!_map) {
        // These tests depend on the wording BeatAnalysis uses for its problems; a text changed
        // there would turn up here as NoBeat.
        if (problem == "silent") return Fail(Failure::Silent, problem);
        if (problem.starts_with("shorter")) return Fail(Failure::TooShort, problem);
        return Fail(Failure::NoBeat, problem);
    }
    _level = SongLevelMaker::Make(*_map, _seconds, TitleOf(_source), _levelNumber);
    if (!WriteFile(_staging / PlayerSongs::kBeatMapFile, _map->ToJson())) return;
    // The result needs no check: this is the last step, and WriteFile has already recorded any
    // failure for Poll.
    WriteFile(_staging / PlayerSongs::kLevelFile, PlayerSongs::LevelJson(_level));
}

void SongImport::StartProof() {
    std::string problem;
    if (!_proof.Start({_prover.string(), "--prove-song", _staging.string()}, _staging / "proof.txt", problem))
        Fail(Failure::NotWinnable, "the check does not start: " + problem);
}

// Exit status 0 means the level was won. With kTries at 3, the first loss sets _try to 1 and makes
// the level one class easier, the second makes it two classes easier, and the third ends the
// import.
void SongImport::TakeProof(int status) {
    std::error_code ec;
    const tw::DataFolderFile::Contents said = tw::DataFolderFile::Read(_staging / "proof.txt", 4096);
    // Removed before Keep renames the folder, so that the report does not end up among the song's
    // files.
    fs::remove(_staging / "proof.txt", ec);
    if (status == 0) {
        _stage = Stage::Saving;
        _work = tw::RunInBackground([this] { Keep(); });
        return;
    }
    const std::string how = said.Ok() ? said.bytes : std::string("exit status ") + std::to_string(status);
    // Exit status 1: the bot lost the level; anything else: the check itself failed.
    if (status != 1 || ++_try >= kTries) return Fail(Failure::NotWinnable, how);
    tw::Log::Info("[SongImport] " + _source.filename().string() + ": try " + std::to_string(_try) + " lost (" + how +
                  "), making it easier");
    // Only the level file is written again; the audio and the beat map are the same for every try.
    _level = SongLevelMaker::Make(*_map, _seconds, _level.title, _levelNumber, _try);
    if (!WriteFile(_staging / PlayerSongs::kLevelFile, PlayerSongs::LevelJson(_level))) return;
    // The guess behind the bar starts afresh with each try, so the bar drops back to kAnalyseEnd.
    _proofStart = std::chrono::steady_clock::now();
    StartProof();
}

void SongImport::Keep() {
    const fs::path folder = PlayerSongs::Folder() / PlayerSongs::FileNameOf(_levelNumber);
    // A non-empty folder already at the target makes rename fail, so an existing song is not
    // overwritten. errno is copied at once, before another call can change it.
    if (::rename(_staging.c_str(), folder.c_str()) != 0) {
        const int error = errno;
        return Fail(IsDiskFull(error) ? Failure::DiskFull : Failure::CannotSave, std::strerror(error));
    }
    // Without this a power cut could undo the rename even after the import was reported done.
    SyncFolder(PlayerSongs::Folder());
}

// Removing my-songs works only on an empty folder: with other songs in it the call fails, and the
// error is ignored.
void SongImport::Clean() {
    if (_staging.empty()) return;
    std::error_code ec;
    fs::remove_all(_staging, ec);
    // A my-songs folder made for this import alone goes too.
    fs::remove(PlayerSongs::Folder(), ec);
}
