#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace tw {

// Reads an audio file the player brings, as float frames of one or two channels: Ogg,
// FLAC and WAV through libsndfile, MP3 through libmpg123 (neither in the browser build).
// The kind is told from the file's first bytes, never from its name.
class AudioFileReader {
public:
    enum class Problem {
        None,
        Missing,     // not there (any more)
        Unreadable,  // there, but the system refuses to read it
        NotAudio,    // no audio of a kind the game reads
        Empty,       // no sound in it at all
        Damaged,     // the audio breaks off or does not decode
        Changed,     // it shrank while it was read
        Unsupported  // this build reads no such files
    };
    // The most a reader gives back in one channel's samples per Read.
    static constexpr std::size_t kMaxChannels = 2;

    virtual ~AudioFileReader() = default;
    // The file's reader, its header read; nothing, with `problem`, when it has none.
    static std::unique_ptr<AudioFileReader> Open(const std::filesystem::path& file, Problem& problem);
    // Whether this build reads such files at all.
    static bool Available();

    int rate() const { return mRate; }
    // 1 or 2: a file of more channels gives its first two.
    int channels() const { return mChannels; }
    // The length the file's header gives, in frames (the file may still break off sooner).
    long long frames() const { return mFrames; }
    double seconds() const { return mRate > 0 ? static_cast<double>(mFrames) / mRate : 0; }

    // Fills `interleaved` with up to its size / channels() frames; the count read, 0 at the
    // end, or -1 with `problem` when the audio is damaged.
    virtual long Read(std::span<float> interleaved, Problem& problem) = 0;

protected:
    int mRate = 0;
    int mChannels = 0;
    long long mFrames = 0;
};

}  // namespace tw
