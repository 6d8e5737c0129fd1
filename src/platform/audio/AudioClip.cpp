/*
 * Makes clips from Ogg Vorbis files and hands out their mixer forms. Open probes the file and
 * stores its details without touching the mixer; Chunk and Music load the sound on first use and
 * cache it. Both pass through ForDevice first, which drops cached forms belonging to an earlier
 * opening of the audio device.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/audio/OggVorbisProbe.h"
#include "platform/audio/SoundManager.h"

namespace tw {
namespace {
constexpr const char* kExtension = ".ogg";

void LogMixerRefusal(const char* operation, const std::filesystem::path& file) {
    Log::Error(std::string("[AudioClip] ") + operation + "(): the mixer could not read \"" + file.string() +
               "\": " + Mix_GetError());
}
}  // namespace

// The sound manager is told to forget the clip before its mixer data is freed.
AudioClip::~AudioClip() {
    SoundManager::Forget(this);
    ReleasePlayable();
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) { return Open(file, "FromFile"); }

bool AudioClip::IsShipped(const std::string& path) { return Resources::FindFile(path, {kExtension}).has_value(); }

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::unique_ptr<Asset> {
        auto file = Resources::FindFile(path, {kExtension});
        if (!file) return nullptr;
        return Open(*file, "Load");
    });
}

// The operation name serves only the log message, so an error shows which entry point was used.
std::unique_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file, const char* operation) {
    std::string problem;
    auto info = OggVorbisProbe::Read(file, problem);
    if (!info) {
        Log::Error(std::string("[AudioClip] ") + operation + "(): \"" + file.string() + "\" " + problem);
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->name = file.stem().string();
    clip->mFile = file;
    clip->mLength = info->length;
    clip->mChannels = info->channels;
    clip->mFrequency = info->frequency;
    return clip;
}

// A refused load leaves the pointer null, so the next call tries, and logs, again.
Mix_Chunk* AudioClip::Chunk(unsigned deviceGeneration) const {
    ForDevice(deviceGeneration);
    if (!mChunk) {
        mChunk = Mix_LoadWAV(mFile.c_str());
        if (!mChunk) LogMixerRefusal("Chunk", mFile);
    }
    return mChunk;
}

_Mix_Music* AudioClip::Music(unsigned deviceGeneration) const {
    ForDevice(deviceGeneration);
    if (!mMusic) {
        mMusic = Mix_LoadMUS(mFile.c_str());
        if (!mMusic) LogMixerRefusal("Music", mFile);
    }
    return mMusic;
}

// A clip loaded under generation 1 and asked for under generation 2 is released here and loaded
// anew by the caller. Within one generation the cached form is kept.
void AudioClip::ForDevice(unsigned deviceGeneration) const {
    if (mGeneration == deviceGeneration) return;
    ReleasePlayable();
    mGeneration = deviceGeneration;
}

void AudioClip::ReleasePlayable() const {
    if (mChunk) Mix_FreeChunk(mChunk);
    if (mMusic) Mix_FreeMusic(mMusic);
    // Nulling the pointers makes the next request reload and keeps a second release from freeing
    // twice.
    mChunk = nullptr;
    mMusic = nullptr;
}

}  // namespace tw
