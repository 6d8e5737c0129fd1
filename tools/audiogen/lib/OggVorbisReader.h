#pragma once

#include "AudioBuffer.h"

#include <filesystem>

namespace audiogen {

// Decodes a whole Ogg Vorbis file to float audio with libvorbisfile.
class OggVorbisReader {
public:
    // Throws std::runtime_error when the file is missing or is not a readable Vorbis stream.
    static AudioBuffer Read(const std::filesystem::path& path);
};

}  // namespace audiogen
