#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace tw {

// Encodes float frames to a new Ogg Vorbis file (libvorbisenc; not in the browser build),
// a page at a time, every write checked: a full disk is told at the write that meets it,
// with the system's error.
class OggVorbisWriter {
public:
    // Vorbis's own quality scale, -0.1 to 1: this is near 110 kbit/s for a stereo song.
    static constexpr float kQuality = 0.3f;

    OggVorbisWriter();
    ~OggVorbisWriter();
    OggVorbisWriter(const OggVorbisWriter&) = delete;
    OggVorbisWriter& operator=(const OggVorbisWriter&) = delete;

    static bool Available();
    // Creates `file` (it must not exist yet) for `channels` (1 or 2) at `rate`; false with
    // `problem` when it cannot.
    bool Open(const std::filesystem::path& file, int channels, int rate, std::string& problem);
    // Encodes interleaved frames; false with `problem` (and the system's error in `error`).
    bool Write(std::span<const float> interleaved, std::string& problem);
    // Ends the stream, flushes the file to the disk and closes it.
    bool Finish(std::string& problem);
    // The system's error of the last failed write (ENOSPC on a full disk), 0 without one.
    int error() const { return mError; }

private:
    bool Drain(bool flushAll, std::string& problem);
    bool Put(const void* bytes, long size, std::string& problem);
    void Close();

    int mFd = -1;
    int mChannels = 0;
    int mError = 0;
    bool mStarted = false;
    struct Codec;  // the encoder's and the stream's state
    std::unique_ptr<Codec> mCodec;
};

}  // namespace tw
