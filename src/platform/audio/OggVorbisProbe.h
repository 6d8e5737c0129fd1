#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tw {

// What a complete Ogg Vorbis file holds, read without an audio device.
struct OggVorbisInfo {
    double length = 0;  // seconds
    int channels = 0;
    int frequency = 0;  // samples per second
};

// Checks that a file is a whole, undamaged Ogg Vorbis stream: every byte belongs to
// a page whose checksum holds, the last page closes the stream, and the stream
// carries Vorbis audio. A file cut short (a download that stopped early) fails.
class OggVorbisProbe {
public:
    // The stream's description, or nothing with `problem` saying what is wrong.
    static std::optional<OggVorbisInfo> Read(const std::filesystem::path& file, std::string& problem);

private:
    static bool CheckPages(const std::filesystem::path& file, std::string& problem);
    static std::optional<OggVorbisInfo> ReadVorbisHeader(const std::filesystem::path& file, std::string& problem);
};

}  // namespace tw
