#pragma once
#include <string>

namespace tw {

class AudioClip;

enum class AudioDriver {
    Default,  // the system's audio device, or the silent driver when there is none
    Silent,   // SDL's "dummy" driver: everything is mixed, nothing is heard
};

// The audible side of the sound manager: the SDL audio device and the mixer on it.
// Every call does nothing while no device is open, so the caller keeps the same
// bookkeeping with or without sound.
class AudioOutput {
public:
    static constexpr int kChannels = 16;

    // Opens the device (closing any open one first). True when a mixer runs.
    static bool Open(AudioDriver driver);
    static void Close();
    static bool IsOpen() { return sOpen; }
    // The SDL driver in use ("pulseaudio", "dummy", ...); empty while closed.
    static const std::string& DriverName() { return sDriverName; }
    // How late the device plays what is mixed: the mixing buffer's length (while no device is
    // open, the length of the buffer it will be opened with).
    // SDL reports no more of the device's own delay than that.
    static double BufferSeconds();

    static void PlayMusic(const AudioClip& clip, bool loop);
    static void PauseMusic();
    static void ResumeMusic();
    static void HaltMusic();
    static void SetMusicVolume(float volume);

    static void PlayOnChannel(int channel, const AudioClip& clip);
    static void PauseChannel(int channel);
    static void ResumeChannel(int channel);
    static void HaltChannel(int channel);
    static void SetChannelVolume(int channel, float volume);

private:
    static bool StartMixer(const char* forcedDriver);
    static int MixerVolume(float volume);

    static inline bool sOpen = false;
    static inline std::string sDriverName;
    static inline unsigned sGeneration = 0;  // which opening the clips' playable forms belong to
};

}  // namespace tw
