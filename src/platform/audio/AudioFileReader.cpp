/*
 * Opens a song file and decodes it to interleaved float samples through libsndfile or mpg123. Open
 * checks the file itself first, picks a decoder by the leading bytes, and returns a reader only if
 * it has a usable format and at least one frame. Each Read then gives a number of frames, 0 at the
 * proper end, or -1 with `problem` set. The file's size at opening travels with the reader, so an
 * early end can be told apart as a missing, changed or damaged file.
 */
#include "platform/audio/AudioFileReader.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#if TW_HAS_SONG_IMPORT
#include <mpg123.h>
#include <sndfile.h>
#endif

namespace fs = std::filesystem;

namespace tw {

namespace {

enum class Kind { Unknown, Sndfile, Mp3 };

// Ogg, FLAC, WAV (and its 64-bit form) and AIFF begin with their names; an MP3 with its
// tags or the sync bits of its first frame.
Kind KindOf(const std::array<unsigned char, 12>& head, std::size_t got) {
    const auto starts = [&](const char* magic) { return got >= 4 && std::memcmp(head.data(), magic, 4) == 0; };
    if (starts("OggS") || starts("fLaC") || starts("FORM") || starts("RF64")) return Kind::Sndfile;
    // RIFF also holds other kinds of data, such as AVI video, so the form name in bytes 8 to 11
    // must be WAVE.
    if (starts("RIFF") && got >= 12 && std::memcmp(head.data() + 8, "WAVE", 4) == 0) return Kind::Sndfile;
    if (got >= 3 && std::memcmp(head.data(), "ID3", 3) == 0) return Kind::Mp3;
    // The mask keeps the last three sync bits and the two layer bits. 0xFB gives 0xE2 and passes;
    // 0xF1, as in an AAC stream, gives 0xE0 and does not.
    if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE6) == 0xE2) return Kind::Mp3;  // layer III sync
    return Kind::Unknown;
}

// Both openers take rates from 8000 to 192000, the ends included, and report others as NotAudio.
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

#if TW_HAS_SONG_IMPORT
// The reader's end came before the header's: the file shrank or vanished since it was
// opened, or it was cut short from the start.
AudioFileReader::Problem ShortEnd(const fs::path& file, std::uintmax_t sizeAtOpen) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return AudioFileReader::Problem::Missing;
    const std::uintmax_t size = fs::file_size(file, ec);
    // An unchanged size means the data was short already when the file was opened, so it counts as
    // Damaged.
    return ec || size != sizeAtOpen ? AudioFileReader::Problem::Changed : AudioFileReader::Problem::Damaged;
}

class SndfileReader final : public AudioFileReader {
public:
    // Takes over `file` and closes it in the destructor. mAll is the channel count in the file,
    // mChannels the one handed out: 6 in the file gives 2 out.
    SndfileReader(SNDFILE* file, const SF_INFO& info, fs::path path, std::uintmax_t size)
        : mFile(file), mAll(static_cast<std::size_t>(info.channels)), mPath(std::move(path)), mSize(size) {
        mRate = info.samplerate;
        mChannels = info.channels >= 2 ? 2 : 1;
        mFrames = info.frames;
    }
    ~SndfileReader() override { sf_close(mFile); }

    long Read(std::span<float> interleaved, Problem& problem) override {
        // The library counts frames, not samples: room for 4096 floats in stereo is 2048 frames.
        const std::size_t want = interleaved.size() / static_cast<std::size_t>(mChannels);
        if (mAll == static_cast<std::size_t>(mChannels))
            return Finish(sf_readf_float(mFile, interleaved.data(), static_cast<sf_count_t>(want)), problem);
        // A file of more channels is read whole and its first two kept.
        mBuffer.resize(want * mAll);
        // Only files of three or more channels get here, so the output is stereo and its stride is
        // 2. With 6 channels, frame 1 is read from mBuffer[6] and [7] and goes to interleaved[2]
        // and [3].
        const sf_count_t got = sf_readf_float(mFile, mBuffer.data(), static_cast<sf_count_t>(want));
        for (sf_count_t i = 0; i < got; ++i)
            for (int c = 0; c < mChannels; ++c)
                interleaved[static_cast<std::size_t>(i) * 2 + static_cast<std::size_t>(c)] =
                    mBuffer[static_cast<std::size_t>(i) * mAll + static_cast<std::size_t>(c)];
        return Finish(got, problem);
    }

private:
    // Turns a library count into the result of Read. A short but non-zero count is passed on as it
    // is; an early end shows at the next call, when nothing comes and mRead is still below the
    // header's count.
    long Finish(sf_count_t got, Problem& problem) {
        if (sf_error(mFile) != SF_ERR_NO_ERROR) {
            problem = Problem::Damaged;
            return -1;
        }
        mRead += got;
        if (got == 0 && mRead < mFrames) {
            problem = ShortEnd(mPath, mSize);
            return -1;
        }
        return static_cast<long>(got);
    }

    SNDFILE* mFile;
    std::size_t mAll;
    std::vector<float> mBuffer;
    fs::path mPath;
    std::uintmax_t mSize;
    long long mRead = 0;
};

class Mp3Reader final : public AudioFileReader {
public:
    Mp3Reader(mpg123_handle* handle, fs::path path, std::uintmax_t size)
        : mHandle(handle), mPath(std::move(path)), mSize(size) {}
    ~Mp3Reader() override {
        mpg123_close(mHandle);
        mpg123_delete(mHandle);
    }

    // The stream's format and length; false when it has no frame at all.
    bool Begin(Problem& problem) {
        // Must succeed before the first Read, which divides by mChannels. The order matters: the
        // format is asked for first, so that the same rate and channel count can then be fixed as
        // the sole output format.
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mHandle, &rate, &channels, &encoding) != MPG123_OK) {
            problem = Problem::NotAudio;
            return false;
        }
        // One output format for the whole stream: float, as read.
        mpg123_format_none(mHandle);
        if (mpg123_format(mHandle, rate, channels, MPG123_ENC_FLOAT_32) != MPG123_OK) {
            problem = Problem::NotAudio;
            return false;
        }
        // Walks the whole file, so that the length is counted from its frames and not estimated
        // from the first ones.
        if (mpg123_scan(mHandle) != MPG123_OK) {
            problem = Problem::Damaged;
            return false;
        }
        mRate = static_cast<int>(rate);
        mChannels = channels;
        mFrames = mpg123_length(mHandle);
        // An unknown length is negative; as 0 it makes Open refuse the file as Empty.
        if (mFrames < 0) mFrames = 0;
        return true;
    }

    long Read(std::span<float> interleaved, Problem& problem) override {
        std::size_t done = 0;
        const int status = mpg123_read(mHandle, interleaved.data(), interleaved.size_bytes(), &done);
        const long frames = static_cast<long>(done / sizeof(float) / static_cast<std::size_t>(mChannels));
        // The last samples may come together with MPG123_DONE, so they are returned as usual and
        // the end is judged on a later call that gives none.
        if (status == MPG123_DONE || (status == MPG123_OK && done > 0)) {
            mRead += frames;
            // With a length of 100000, an end after 98900 frames is accepted, since 98900 + 1152
            // reaches it; an end after 98000 is a short file.
            if (status == MPG123_DONE && frames == 0 && mRead + kSlackFrames < mFrames) {
                problem = ShortEnd(mPath, mSize);
                return -1;
            }
            return frames;
        }
        // Success without any data would look like the proper end to the caller, so it is reported
        // as a short file.
        problem = status == MPG123_OK ? ShortEnd(mPath, mSize) : Problem::Damaged;
        return -1;
    }

private:
    // The decoder's length may count one frame of padding it does not give back.
    static constexpr long long kSlackFrames = 1152;
    mpg123_handle* mHandle;
    fs::path mPath;
    std::uintmax_t mSize;
    long long mRead = 0;
};

std::unique_ptr<AudioFileReader> OpenSndfile(const fs::path& file, std::uintmax_t size,
                                             AudioFileReader::Problem& problem) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        problem = AudioFileReader::Problem::NotAudio;
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < kMinRate || info.samplerate > kMaxRate) {
        // No reader owns the handle yet, so it is closed here.
        sf_close(handle);
        problem = AudioFileReader::Problem::NotAudio;
        return nullptr;
    }
    return std::make_unique<SndfileReader>(handle, info, file, size);
}

std::unique_ptr<AudioFileReader> OpenMp3(const fs::path& file, std::uintmax_t size, AudioFileReader::Problem& problem) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        problem = AudioFileReader::Problem::Unsupported;
        return nullptr;
    }
    // A stream that loses its frames' sync is damaged: it is not searched for the next frame.
    mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC | MPG123_FORCE_FLOAT, 0);
    if (mpg123_open(handle, file.c_str()) != MPG123_OK) {
        mpg123_delete(handle);
        problem = AudioFileReader::Problem::NotAudio;
        return nullptr;
    }
    // The reader owns the handle from here on, so the early returns below release it through the
    // destructor.
    auto reader = std::make_unique<Mp3Reader>(handle, file, size);
    if (!reader->Begin(problem)) return nullptr;
    if (reader->rate() < kMinRate || reader->rate() > kMaxRate || reader->channels() < 1 || reader->channels() > 2) {
        problem = AudioFileReader::Problem::NotAudio;
        return nullptr;
    }
    return reader;
}
#endif

}  // namespace

#if TW_HAS_SONG_IMPORT
bool AudioFileReader::Available() { return true; }
#else
bool AudioFileReader::Available() { return false; }
#endif

std::unique_ptr<AudioFileReader> AudioFileReader::Open(const fs::path& file, Problem& problem) {
    problem = Problem::None;
    // A build without the decoders stops here, before it touches the file.
    if (!Available()) {
        problem = Problem::Unsupported;
        return nullptr;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        problem = Problem::Missing;
        return nullptr;
    }
    // A pipe or a device could be read for ever: only a file holds a song.
    if (!fs::is_regular_file(status)) {
        problem = Problem::NotAudio;
        return nullptr;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // Opened here for the leading bytes, and also to tell an unreadable file from a bad one: the
    // decoders' openers report any failure to open as NotAudio.
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        problem = Problem::Unreadable;
        return nullptr;
    }
    if (size == 0) {
        problem = Problem::Empty;
        return nullptr;
    }
    std::array<unsigned char, 12> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file may be shorter than 12 bytes; `got` keeps KindOf from matching against the zeros that
    // fill the rest.
    const auto got = static_cast<std::size_t>(in.gcount());
    std::unique_ptr<AudioFileReader> reader;
#if TW_HAS_SONG_IMPORT
    switch (KindOf(head, got)) {
    case Kind::Sndfile: reader = OpenSndfile(file, size, problem); break;
    case Kind::Mp3: reader = OpenMp3(file, size, problem); break;
    case Kind::Unknown: problem = Problem::NotAudio; break;
    }
#else
    (void)got;
    (void)KindOf;
#endif
    // A valid header with no sound after it, such as a WAV file with an empty data part, ends
    // here.
    if (reader && reader->frames() == 0) {
        problem = Problem::Empty;
        return nullptr;
    }
    return reader;
}

}  // namespace tw
