#pragma once

#include "AudioBuffer.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace audiogen {

// Encodes float audio as Ogg Vorbis (variable bit rate). The stream serial number comes from the title, so
// the same audio and title always give the same bytes.
class OggVorbisWriter {
public:
    // quality: libvorbis VBR quality, -0.1 .. 1.0.
    explicit OggVorbisWriter(float quality);

    std::vector<unsigned char> Encode(const AudioBuffer& audio, std::string_view title) const;
    // Writes through a temporary file renamed into place, creating missing folders; throws on failure.
    void Write(const AudioBuffer& audio, std::string_view title, const std::filesystem::path& path) const;

private:
    float _quality;
};

}  // namespace audiogen
