/*
 * Encodes a sine tone with libvorbis, or wraps arbitrary bytes as a single Ogg packet, and writes
 * the result as Ogg pages. In the encoder, samples enter the analysis state, leave it as blocks,
 * become packets, and are gathered into pages that are written as they fill. Two byte helpers read
 * and replace entire files, for instance to damage an encoded one.
 */
#include "support/OggFiles.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace OggFiles {
namespace {
constexpr long kBlock = 1024;
constexpr double kToneHz = 440.0;

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

// Throws std::runtime_error when the encoder refuses the settings; the file has not been opened at
// that point.
void WriteSine(const std::filesystem::path& file, long frames, int channels, int frequency) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.2f) != 0) throw std::runtime_error("vorbis setup");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::ofstream out(file, std::ios::binary);

    ogg_packet header, headerComment, headerCode;
    // Vorbis wants its three header packets first and the audio starting on a fresh page, hence
    // the flush before any samples.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) WritePage(out, page);

    // Moves whatever the encoder has ready into the stream. Pageout gives up only full pages, so a
    // partly filled one waits for the flush at the end.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) WritePage(out, page);
            }
        }
    };
    for (long written = 0; written < frames;) {
        // The last chunk is cut to fit: 2500 frames go in as 1024, 1024 and 452.
        const long count = std::min(kBlock, frames - written);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            // Time runs from the start of the tone, not of the chunk, so the phase continues
            // across chunks.
            const double t = static_cast<double>(written + i) / frequency;
            const float sample = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * kToneHz * t));
            for (int c = 0; c < channels; ++c) buffer[c][i] = sample;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        written += count;
        drain();
    }
    // Writing zero frames makes the encoder release its last blocks, which the second drain
    // collects.
    vorbis_analysis_wrote(&dsp, 0);  // end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page)) WritePage(out, page);
    // The block and the analysis state refer to the info, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

void WriteForeignStream(const std::filesystem::path& file, const std::string& payload) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    // A copy, because ogg_packet takes a pointer to non-const bytes.
    std::string bytes = payload;
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
    packet.bytes = static_cast<long>(bytes.size());
    // The one packet is both the beginning and the end of its stream.
    packet.b_o_s = 1;
    packet.e_o_s = 1;
    ogg_stream_packetin(&stream, &packet);
    std::ofstream out(file, std::ios::binary);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) WritePage(out, page);
    ogg_stream_clear(&stream);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are handed over before
    // returning.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace OggFiles
