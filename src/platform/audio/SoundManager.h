#pragma once
#include "platform/audio/AudioOutput.h"

namespace tw {

class AudioClip;

// The game's sound: one music track (looping or played once), short sounds and
// interface sounds, each kind under its own global volume (0..1). It belongs to the
// process, not to a scene, so music goes on across scene changes.
//
// Play time is kept on the engine's unscaled clock: it advances frame by frame
// while a track plays, stops while it is paused, and a track played once ends when
// its length has passed. All of this holds the same with a real device, with the
// silent driver and with no device at all; the device only makes it audible.
class SoundManager {
public:
    // Mixer channels 0..11 carry sounds, the remaining four interface sounds.
    static constexpr int kSoundChannels = 12;
    static constexpr int kUISoundChannels = AudioOutput::kChannels - kSoundChannels;

    // Opens the audio device from silence (stops whatever was playing) and applies the
    // volumes. False when not even the silent driver runs; the manager still works.
    static bool Open(AudioDriver driver);
    // Stops everything and closes the device. Volumes are kept.
    static void Close();

    static void PlayMusic(const AudioClip* clip, bool loop = true);
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();
    // Playing means sounding now: false while paused and after a track has ended.
    static bool IsMusicPlaying();
    static bool IsMusicPaused();
    // The last clip given to PlayMusic (kept after it stops), or null.
    static const AudioClip* CurrentMusic();
    // Seconds into the current pass of the track; 0 when stopped.
    static double MusicTime();
    static double MusicLength();

    // A one-shot sound at the sound volume, and one at the interface-sound volume.
    // When every channel of its kind is busy, the sound that has played longest gives way.
    static void PlaySound(const AudioClip* clip);
    static void PlayUISound(const AudioClip* clip);
    // One-shot sounds (of both kinds) sounding now.
    static int SoundsPlaying();

    static float MusicVolume();
    static float SoundVolume();
    static float UISoundVolume();
    // Clamped to 0..1 and heard at once, also on what is already playing.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetUISoundVolume(float volume);

    static void StopAll();
    static void PauseAll();
    static void ResumeAll();

private:
    friend class AudioClip;
    // A clip going away: whatever plays it stops first.
    static void Forget(const AudioClip* clip);

    struct ChannelRange {
        int first;
        int count;
    };
    static constexpr ChannelRange kSounds{0, kSoundChannels};
    static constexpr ChannelRange kUISounds{kSoundChannels, kUISoundChannels};

    static void Sync();
    static void PlayOneShot(const AudioClip* clip, ChannelRange range);
    static int ChooseChannel(ChannelRange range);
    static void ApplyVolume(ChannelRange range, float volume);
};

}  // namespace tw
