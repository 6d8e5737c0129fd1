/*
 * Encodes audio to Ogg Vorbis in memory and writes the result to disk. Encode drives an
 * EncoderSession, which must write its headers before its audio. Samples go through libvorbis,
 * which yields packets, and libogg, which packs them into pages appended to one byte vector. Write
 * encodes first and touches the disk afterwards, so a refused format leaves an existing file as it
 * was.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace audiogen {
namespace {

constexpr int kChunkFrames = 1024;

// The cast to unsigned char keeps bytes above 127 from being sign-extended into the hash. The mask
// clears the top bit, so 0x811C9DC5 would become 0x011C9DC5 and the serial is never negative.
int SerialFor(std::string_view title) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : title) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

// The libvorbis and libogg states of one encode, released in reverse order whatever happens.
class EncoderSession {
public:
    // Each state is set up from the ones before it, so the order matters: info, then dsp, then
    // block.
    EncoderSession(int channels, int sampleRate, float quality, std::string_view title) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, channels, sampleRate, quality) != 0) {
            // The destructor does not run when the constructor throws, so the info is cleared
            // here.
            vorbis_info_clear(&_info);
            throw std::runtime_error("vorbis encoder refused " + std::to_string(channels) + " channels at " +
                                     std::to_string(sampleRate) + " Hz");
        }
        vorbis_comment_init(&_comment);
        vorbis_comment_add_tag(&_comment, "TITLE", std::string(title).c_str());
        vorbis_comment_add_tag(&_comment, "ARTIST", "Tumblewick");
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_stream, SerialFor(title));
    }

    ~EncoderSession() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }

    // The block points to the dsp state and that to the info, so a copy would refer to the other
    // session's members and release them twice.
    EncoderSession(const EncoderSession&) = delete;
    EncoderSession& operator=(const EncoderSession&) = delete;

    void WriteHeaders(std::vector<unsigned char>& out) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &identification);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        ogg_page page;
        // Flushing forces out partly filled pages, so the audio packets begin on a fresh page as
        // Vorbis in Ogg requires.
        while (ogg_stream_flush(&_stream, &page) != 0) {
            Append(page, out);
        }
    }

    void WriteAudio(const AudioBuffer& audio, std::vector<unsigned char>& out) {
        // Feeds the encoder in pieces to keep its buffer small: 2500 frames go in as 1024, 1024
        // and 452.
        for (std::size_t start = 0; start < audio.Frames(); start += kChunkFrames) {
            const std::size_t count = std::min<std::size_t>(kChunkFrames, audio.Frames() - start);
            float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
            for (int c = 0; c < audio.Channels(); ++c) {
                const auto samples = audio.Channel(c);
                std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(start), count, buffer[c]);
            }
            vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
            Drain(out);
        }
        // Zero frames mark the end of the stream. Without this the encoder would hold back its
        // last samples and the last packet would lack its end flag.
        vorbis_analysis_wrote(&_dsp, 0);
        Drain(out);
        ogg_page page;
        // The last page is rarely full, so pageout leaves it behind and it has to be flushed.
        while (ogg_stream_flush(&_stream, &page) != 0) {
            Append(page, out);
        }
    }

private:
    // Moves everything the encoder has ready into pages. A chunk may yield no block at all, and
    // packets that do not fill a page wait in _stream for a later call.
    void Drain(std::vector<unsigned char>& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) == 1) {
                ogg_stream_packetin(&_stream, &packet);
                while (ogg_stream_pageout(&_stream, &page) != 0) {
                    Append(page, out);
                }
            }
        }
    }

    // A page only points into the stream's memory, so its bytes are copied before the next libogg
    // call.
    static void Append(const ogg_page& page, std::vector<unsigned char>& out) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
};

}  // namespace

OggVorbisWriter::OggVorbisWriter(float quality) : _quality(quality) {
    if (quality < -0.1f || quality > 1.0f) {
        throw std::invalid_argument("vorbis quality must be between -0.1 and 1");
    }
}

std::vector<unsigned char> OggVorbisWriter::Encode(const AudioBuffer& audio, std::string_view title) const {
    EncoderSession session(audio.Channels(), audio.SampleRate(), _quality, title);
    std::vector<unsigned char> bytes;
    session.WriteHeaders(bytes);
    session.WriteAudio(audio, bytes);
    return bytes;
}

void OggVorbisWriter::Write(const AudioBuffer& audio, std::string_view title, const std::filesystem::path& path) const {
    const std::vector<unsigned char> bytes = Encode(audio, title);
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::filesystem::path temporary = path;
    // The temporary file sits in the same folder, for example song.ogg.tmp, so the rename stays
    // within one file system.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check brings out errors that buffering would hide. The inner scope
        // then closes the file before the rename.
        file.flush();
        if (!file) {
            throw std::runtime_error("could not write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace audiogen
