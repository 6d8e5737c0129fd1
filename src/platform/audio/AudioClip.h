#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Resources.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace tw {

// A sound: an Ogg Vorbis file whose length, channel count and sample rate are read
// when the clip is made, so they are known with or without an audio device. The
// playable forms are made on first use for the open device: decoded into memory
// for short sounds, streamed from the file for music.
class AudioClip : public Asset {
public:
    ~AudioClip() override;

    // A clip from a file anywhere (downloaded songs). A file that is missing, not
    // Ogg Vorbis, damaged or cut short gives nullptr and one logged error.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    // Lets the resource store load "Sounds/<name>" from <asset root>/Sounds/<name>.ogg
    // (any path under the asset root, with the extension left off).
    static void RegisterLoader();
    // Whether the asset folder has a clip for that path, without loading it: a song that
    // is not shipped is a question answered, not a load that failed.
    static bool IsShipped(const std::string& path);

    double length() const { return mLength; }
    int channels() const { return mChannels; }
    int frequency() const { return mFrequency; }
    const std::filesystem::path& file() const { return mFile; }

private:
    friend class AudioOutput;
    AudioClip() = default;
    // The playable forms for the audio device opened as `deviceGeneration`; made
    // again when the device has been reopened since. Null when the mixer refuses.
    Mix_Chunk* Chunk(unsigned deviceGeneration) const;
    _Mix_Music* Music(unsigned deviceGeneration) const;
    static std::unique_ptr<AudioClip> Open(const std::filesystem::path& file, const char* operation);
    void ReleasePlayable() const;
    void ForDevice(unsigned deviceGeneration) const;

    std::filesystem::path mFile;
    double mLength = 0;
    int mChannels = 0;
    int mFrequency = 0;
    mutable Mix_Chunk* mChunk = nullptr;
    mutable _Mix_Music* mMusic = nullptr;
    mutable unsigned mGeneration = 0;
};

}  // namespace tw
