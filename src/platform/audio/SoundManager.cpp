/*
 * Keeps the play state of the music and of each mixer channel in one process-wide record, and
 * passes every change on to AudioOutput. Questions about play state are answered from the
 * playheads, not from the device. Sync moves all playheads on by the unscaled time since its last
 * run, so the play, pause, resume and query calls run it before they look at or change a playhead.
 * Clips are held as bare pointers that stay set after playback ends, until another clip replaces
 * them or Forget clears them.
 */
#include "platform/audio/SoundManager.h"

#include <array>
#include <type_traits>

#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Playhead.h"

namespace tw {
namespace {
struct Voice {
    Playhead playhead;
    const AudioClip* clip = nullptr;
};

// Kept trivially destructible: clips released while the process exits still call in.
struct State {
    Playhead music;
    const AudioClip* musicClip = nullptr;
    // Indexed by mixer channel: the entry at i describes what AudioOutput channel i was last
    // given.
    std::array<Voice, AudioOutput::kChannels> voices{};
    float musicVolume = 1;
    float soundVolume = 1;
    float uiSoundVolume = 1;
    double lastSample = 0;
};
static_assert(std::is_trivially_destructible_v<State>);
State gState;

Voice& VoiceOn(int channel) { return gState.voices[static_cast<std::size_t>(channel)]; }

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN becomes 0
}  // namespace

bool SoundManager::Open(AudioDriver driver) {
    Close();
    const bool opened = AudioOutput::Open(driver);
    // Time that passed before opening is left out of the next Sync.
    gState.lastSample = Time::unscaledTimeAsDouble();
    // The stored volumes outlive Close, so they are sent again here, even when opening failed.
    AudioOutput::SetMusicVolume(gState.musicVolume);
    ApplyVolume(kSounds, gState.soundVolume);
    ApplyVolume(kUISounds, gState.uiSoundVolume);
    return opened;
}

void SoundManager::Close() {
    StopAll();
    AudioOutput::Close();
}

void SoundManager::Sync() {
    const double now = Time::unscaledTimeAsDouble();
    const double delta = now - gState.lastSample;
    // Stored before the early return, so a clock that jumps back only sets a new base: from 100 to
    // 2 nothing advances, and a Sync at 2.5 then adds 0.5.
    gState.lastSample = now;
    if (delta <= 0) return;  // no time has passed, or the engine clock was reset
    if (gState.music.Advance(delta)) AudioOutput::HaltMusic();
    for (Voice& voice : gState.voices) voice.playhead.Advance(delta);
}

void SoundManager::PlayMusic(const AudioClip* clip, bool loop) {
    if (!clip) return;
    // Must come before Start: otherwise the next Sync would charge the new clip with time that
    // passed before it began.
    Sync();
    gState.musicClip = clip;
    gState.music.Start(clip->length(), loop);
    AudioOutput::PlayMusic(*clip, loop);
}

void SoundManager::PauseMusic() {
    // The track may have ended since the last Sync, and then there is nothing left to pause.
    Sync();
    if (!gState.music.IsPlaying()) return;
    gState.music.Pause();
    AudioOutput::PauseMusic();
}

void SoundManager::ResumeMusic() {
    // A paused playhead ignores Advance, so this moves the clock base past the pause. Without it
    // the first Sync after Resume would count the paused time as played.
    Sync();
    if (!gState.music.IsPaused()) return;
    gState.music.Resume();
    AudioOutput::ResumeMusic();
}

void SoundManager::StopMusic() {
    gState.music.Stop();
    AudioOutput::HaltMusic();
}

bool SoundManager::IsMusicPlaying() {
    Sync();
    return gState.music.IsPlaying();
}

bool SoundManager::IsMusicPaused() {
    Sync();
    return gState.music.IsPaused();
}

const AudioClip* SoundManager::CurrentMusic() { return gState.musicClip; }

double SoundManager::MusicTime() {
    Sync();
    return gState.music.Time();
}

double SoundManager::MusicLength() { return gState.musicClip ? gState.musicClip->length() : 0; }

void SoundManager::PlaySound(const AudioClip* clip) { PlayOneShot(clip, kSounds); }

void SoundManager::PlayUISound(const AudioClip* clip) { PlayOneShot(clip, kUISounds); }

void SoundManager::PlayOneShot(const AudioClip* clip, ChannelRange range) {
    if (!clip) return;
    // Stops the playheads of sounds that have ended, which frees their channels for ChooseChannel.
    Sync();
    const int channel = ChooseChannel(range);
    Voice& voice = VoiceOn(channel);
    voice.clip = clip;
    voice.playhead.Start(clip->length(), false);
    AudioOutput::PlayOnChannel(channel, *clip);
}

// Takes the first stopped channel of the range, or else the one with the most elapsed play time.
// Paused voices count as busy. With times 0.4, 1.2 and 1.2 the second channel is chosen, since a
// tie keeps the lower one.
int SoundManager::ChooseChannel(ChannelRange range) {
    int oldest = range.first;
    for (int channel = range.first; channel < range.first + range.count; ++channel) {
        const Playhead& playhead = VoiceOn(channel).playhead;
        if (playhead.IsStopped()) return channel;
        if (playhead.Time() > VoiceOn(oldest).playhead.Time()) oldest = channel;
    }
    return oldest;
}

int SoundManager::SoundsPlaying() {
    Sync();
    int playing = 0;
    for (const Voice& voice : gState.voices) playing += voice.playhead.IsPlaying() ? 1 : 0;
    return playing;
}

float SoundManager::MusicVolume() { return gState.musicVolume; }
float SoundManager::SoundVolume() { return gState.soundVolume; }
float SoundManager::UISoundVolume() { return gState.uiSoundVolume; }

void SoundManager::SetMusicVolume(float volume) {
    gState.musicVolume = Clamp01(volume);
    AudioOutput::SetMusicVolume(gState.musicVolume);
}

void SoundManager::SetSoundVolume(float volume) {
    gState.soundVolume = Clamp01(volume);
    ApplyVolume(kSounds, gState.soundVolume);
}

void SoundManager::SetUISoundVolume(float volume) {
    gState.uiSoundVolume = Clamp01(volume);
    ApplyVolume(kUISounds, gState.uiSoundVolume);
}

void SoundManager::ApplyVolume(ChannelRange range, float volume) {
    for (int channel = range.first; channel < range.first + range.count; ++channel)
        AudioOutput::SetChannelVolume(channel, volume);
}

void SoundManager::StopAll() {
    StopMusic();
    for (int channel = 0; channel < AudioOutput::kChannels; ++channel) {
        VoiceOn(channel).playhead.Stop();
        AudioOutput::HaltChannel(channel);
    }
}

void SoundManager::PauseAll() {
    // Runs Sync even when no music plays, so the loop below sees which sounds have already ended.
    PauseMusic();
    for (int channel = 0; channel < AudioOutput::kChannels; ++channel) {
        Playhead& playhead = VoiceOn(channel).playhead;
        if (!playhead.IsPlaying()) continue;
        playhead.Pause();
        AudioOutput::PauseChannel(channel);
    }
}

// Nothing records what caused a pause, so music paused on its own through PauseMusic resumes here
// too.
void SoundManager::ResumeAll() {
    ResumeMusic();
    for (int channel = 0; channel < AudioOutput::kChannels; ++channel) {
        Playhead& playhead = VoiceOn(channel).playhead;
        if (!playhead.IsPaused()) continue;
        playhead.Resume();
        AudioOutput::ResumeChannel(channel);
    }
}

// Also matches clips that have finished playing, because their pointers are still kept. Each match
// is halted on the device before this returns, so the caller can release the clip afterwards.
void SoundManager::Forget(const AudioClip* clip) {
    if (gState.musicClip == clip) {
        StopMusic();
        gState.musicClip = nullptr;
    }
    for (int channel = 0; channel < AudioOutput::kChannels; ++channel) {
        Voice& voice = VoiceOn(channel);
        if (voice.clip != clip) continue;
        voice.playhead.Stop();
        voice.clip = nullptr;
        AudioOutput::HaltChannel(channel);
    }
}

}  // namespace tw
