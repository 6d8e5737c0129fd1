/*
 * Decodes an Ogg Vorbis file into one float vector per channel and hands these to an AudioBuffer.
 * OpenFile ties the decoder handle to a scope, so it is released on the error paths as well.
 */
#include "OggVorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace audiogen {
namespace {

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path) {
        // A throw here skips the destructor, so ov_clear runs only for a file that did open.
        if (ov_fopen(path.c_str(), &_file) != 0) {
            throw std::runtime_error("not a readable Ogg Vorbis file: " + path.string());
        }
    }
    ~OpenFile() { ov_clear(&_file); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    OggVorbis_File* Get() { return &_file; }

private:
    OggVorbis_File _file{};
};

}  // namespace

AudioBuffer OggVorbisReader::Read(const std::filesystem::path& path) {
    OpenFile file(path);
    const vorbis_info* info = ov_info(file.Get(), -1);
    if (info == nullptr || info->channels < 1) {
        throw std::runtime_error("Ogg Vorbis file without audio: " + path.string());
    }
    std::vector<std::vector<float>> channels(static_cast<std::size_t>(info->channels));
    // The total only sizes the reservation; it is negative for a stream that cannot seek, and
    // decoding works without it.
    const ogg_int64_t total = ov_pcm_total(file.Get(), -1);
    if (total > 0) {
        for (auto& channel : channels) {
            channel.reserve(static_cast<std::size_t>(total));
        }
    }
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        // May return fewer than 4096 frames before the end; only 0 means the end. The library owns
        // pcm and reuses it, so the samples are copied before the next call.
        const long frames = ov_read_float(file.Get(), &pcm, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            throw std::runtime_error("corrupt Ogg Vorbis data in " + path.string());
        }
        for (std::size_t c = 0; c < channels.size(); ++c) {
            channels[c].insert(channels[c].end(), pcm[c], pcm[c] + frames);
        }
    }
    return AudioBuffer(std::move(channels), static_cast<int>(info->rate));
}

}  // namespace audiogen
