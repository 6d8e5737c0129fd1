/*
 * Starts and stops SDL's audio subsystem with SDL_mixer on top, and passes music and channel
 * commands on to that mixer. Opening tries the system's device first and then the dummy driver, so
 * a machine without sound still gets a running mixer. The open flag guards the playback calls, and
 * a counter raised at each successful start is handed to a clip when its playable form is asked
 * for.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace tw {
namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

bool AudioOutput::Open(AudioDriver driver) {
    Close();
    if (driver == AudioDriver::Default) {
        if (StartMixer(nullptr)) return true;
        Log::Info(std::string("[AudioOutput] Open(): no audio device (") + SDL_GetError() + "), playing silently");
    }
    if (StartMixer("dummy")) return true;
    Log::Warning(std::string("[AudioOutput] Open(): the silent audio driver did not start: ") + SDL_GetError());
    return false;
}

double AudioOutput::BufferSeconds() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Before a device is open (a page's sound waits for the player's first tap) the delay is
    // the one of the buffer the mixer will ask for, so beat play is timed the same from the
    // start as once the sound is on.
    if (!sOpen || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) frequency = kFrequency;
    // 1024 frames at 44100 Hz make about 23 ms.
    return static_cast<double>(kBufferFrames) / frequency;
}

// Undoes its own partial work on failure, because Close() returns early while sOpen is still
// false.
bool AudioOutput::StartMixer(const char* forcedDriver) {
    // SDL picks its driver while the subsystem starts, so the hint must be set before that. It is
    // dropped right after, or it would force the same driver on a later default opening.
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    sOpen = true;
    sDriverName = SDL_GetCurrentAudioDriver();
    ++sGeneration;
    return true;
}

// Playback stops first, then the mixer and the subsystem go in the reverse order of their start.
// The early return keeps one SDL_QuitSubSystem to each successful start.
void AudioOutput::Close() {
    if (!sOpen) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sOpen = false;
    sDriverName.clear();
}

// Scales 0 to 1 onto SDL_mixer's 0 to 128, to the nearest step: 0.3 gives 38.4, so 38.
int AudioOutput::MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

void AudioOutput::PlayMusic(const AudioClip& clip, bool loop) {
    if (!sOpen) return;
    if (Mix_Music* music = clip.Music(sGeneration)) {
        Mix_PlayMusic(music, loop ? -1 : 1);
        Mix_ResumeMusic();
    }
}

void AudioOutput::PauseMusic() {
    if (sOpen) Mix_PauseMusic();
}

void AudioOutput::ResumeMusic() {
    if (sOpen) Mix_ResumeMusic();
}

void AudioOutput::HaltMusic() {
    if (sOpen) Mix_HaltMusic();
}

void AudioOutput::SetMusicVolume(float volume) {
    if (sOpen) Mix_VolumeMusic(MixerVolume(volume));
}

void AudioOutput::PlayOnChannel(int channel, const AudioClip& clip) {
    if (!sOpen) return;
    if (Mix_Chunk* chunk = clip.Chunk(sGeneration)) Mix_PlayChannel(channel, chunk, 0);
}

void AudioOutput::PauseChannel(int channel) {
    if (sOpen) Mix_Pause(channel);
}

void AudioOutput::ResumeChannel(int channel) {
    if (sOpen) Mix_Resume(channel);
}

void AudioOutput::HaltChannel(int channel) {
    if (sOpen) Mix_HaltChannel(channel);
}

void AudioOutput::SetChannelVolume(int channel, float volume) {
    if (sOpen) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace tw
