/*
 * Turns interleaved float samples into an Ogg Vorbis file through libvorbisenc and POSIX file
 * calls. Open creates the file and writes the header packets, Write feeds the encoder, and Finish
 * ends the stream and syncs the file, in that order. Write and Finish both go through Drain, which
 * turns blocks into packets and packets into pages, and Put carries the page bytes to the
 * descriptor. Without TW_HAS_SONG_IMPORT the same methods only report that there is no encoder.
 */
#include "platform/audio/OggVorbisWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if TW_HAS_SONG_IMPORT
#include <vorbis/vorbisenc.h>
#endif

namespace tw {

#if TW_HAS_SONG_IMPORT
// The dsp state keeps a pointer to info, and the block one to the dsp state, so these must stay at
// one address while a stream is open; the single heap allocation ensures it.
struct OggVorbisWriter::Codec {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

OggVorbisWriter::OggVorbisWriter() : mCodec(std::make_unique<Codec>()) {}

OggVorbisWriter::~OggVorbisWriter() { Close(); }

bool OggVorbisWriter::Available() { return true; }

bool OggVorbisWriter::Open(const std::filesystem::path& file, int channels, int rate, std::string& problem) {
    Close();
    mChannels = channels;
    vorbis_info_init(&mCodec->info);
    if (vorbis_encode_init_vbr(&mCodec->info, channels, rate, kQuality) != 0) {
        // mStarted is still false here, so Close would not free the info; each early return before
        // it is set must do so itself.
        vorbis_info_clear(&mCodec->info);
        problem = "Vorbis does not encode " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
    }
    mFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (mFd < 0) {
        // errno is saved before the cleanup calls, which may change it.
        mError = errno;
        vorbis_info_clear(&mCodec->info);
        problem = std::string("open: ") + std::strerror(mError);
        return false;
    }
    vorbis_comment_init(&mCodec->comment);
    vorbis_comment_add_tag(&mCodec->comment, "ENCODER", "Tumblewick");
    vorbis_analysis_init(&mCodec->dsp, &mCodec->info);
    vorbis_block_init(&mCodec->dsp, &mCodec->block);
    ogg_stream_init(&mCodec->stream, 1);
    mStarted = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&mCodec->dsp, &mCodec->comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&mCodec->stream, &header);
    ogg_stream_packetin(&mCodec->stream, &comments);
    ogg_stream_packetin(&mCodec->stream, &codebooks);
    // The audio starts on a page of its own.
    ogg_page page;
    while (ogg_stream_flush(&mCodec->stream, &page) != 0)
        if (!Put(page.header, page.header_len, problem) || !Put(page.body, page.body_len, problem)) return false;
    return true;
}

bool OggVorbisWriter::Write(std::span<const float> interleaved, std::string& problem) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(mChannels);
    // A count of 0 tells vorbis_analysis_wrote that the audio has ended, so an empty span must not
    // get that far.
    if (frames == 0) return true;
    float** buffer = vorbis_analysis_buffer(&mCodec->dsp, static_cast<int>(frames));
    // The encoder takes one array per channel: in stereo, frame 3 of channel 1 comes from
    // interleaved[3 * 2 + 1], the eighth float.
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < mChannels; ++c)
            buffer[c][i] = interleaved[i * static_cast<std::size_t>(mChannels) + static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&mCodec->dsp, static_cast<int>(frames));
    return Drain(false, problem);
}

bool OggVorbisWriter::Finish(std::string& problem) {
    // Zero frames marks the end of the audio, which lets Drain fetch the last blocks and the final
    // page carry the end-of-stream flag.
    vorbis_analysis_wrote(&mCodec->dsp, 0);
    if (!Drain(true, problem)) return false;
    if (::fsync(mFd) != 0) {
        mError = errno;
        problem = std::string("fsync: ") + std::strerror(mError);
        return false;
    }
    // mFd is given up before the close, so that after a failed close the destructor does not close
    // a descriptor number that may already be in use again.
    const int fd = mFd;
    mFd = -1;
    if (::close(fd) != 0) {
        mError = errno;
        problem = std::string("close: ") + std::strerror(mError);
        return false;
    }
    return true;
}

bool OggVorbisWriter::Drain(bool flushAll, std::string& problem) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&mCodec->dsp, &mCodec->block) == 1) {
        vorbis_analysis(&mCodec->block, nullptr);
        vorbis_bitrate_addblock(&mCodec->block);
        while (vorbis_bitrate_flushpacket(&mCodec->dsp, &packet) != 0) {
            ogg_stream_packetin(&mCodec->stream, &packet);
            // A page comes out once enough data has gathered; the rest waits in the stream for a
            // later packet or for the flush below.
            while (ogg_stream_pageout(&mCodec->stream, &page) != 0)
                if (!Put(page.header, page.header_len, problem) || !Put(page.body, page.body_len, problem))
                    return false;
        }
    }
    if (flushAll)
        while (ogg_stream_flush(&mCodec->stream, &page) != 0)
            if (!Put(page.header, page.header_len, problem) || !Put(page.body, page.body_len, problem)) return false;
    return true;
}

bool OggVorbisWriter::Put(const void* bytes, long size, std::string& problem) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        // A write may take fewer bytes than asked: if 1000 of 4096 go out, the loop goes on with
        // the other 3096.
        const ssize_t written = ::write(mFd, at, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            mError = written < 0 ? errno : ENOSPC;
            problem = std::string("write: ") + std::strerror(mError);
            return false;
        }
        at += written;
        size -= written;
    }
    return true;
}

void OggVorbisWriter::Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    if (!mStarted) return;
    // What refers to other state is cleared before what it refers to, so the info goes last.
    ogg_stream_clear(&mCodec->stream);
    vorbis_block_clear(&mCodec->block);
    vorbis_dsp_clear(&mCodec->dsp);
    vorbis_comment_clear(&mCodec->comment);
    vorbis_info_clear(&mCodec->info);
    mStarted = false;
}
#else
// The unique_ptr's destructor needs a complete type, hence the empty struct; mCodec stays null in
// this branch.
struct OggVorbisWriter::Codec {};
OggVorbisWriter::OggVorbisWriter() = default;
OggVorbisWriter::~OggVorbisWriter() = default;
bool OggVorbisWriter::Available() { return false; }
bool OggVorbisWriter::Open(const std::filesystem::path&, int, int, std::string& problem) {
    problem = "this build has no Vorbis encoder";
    return false;
}
bool OggVorbisWriter::Write(std::span<const float>, std::string& problem) {
    problem = "this build has no Vorbis encoder";
    return false;
}
bool OggVorbisWriter::Finish(std::string& problem) {
    problem = "this build has no Vorbis encoder";
    return false;
}
#endif

}  // namespace tw
