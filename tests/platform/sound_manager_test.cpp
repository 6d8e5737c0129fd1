/*
 * Plays short sine clips through SoundManager on the silent driver and compares what the manager
 * reports with what SDL_mixer says about its music and channels. The fixture writes a clip as an
 * Ogg file below DataDir(), loads it through Resources and hands out a plain pointer that holds
 * until Resources::UnloadAll. Tests move time on with Step, at 60 frames a second, so the end of a
 * track can be pinned to a frame. Volumes are static and outlast a closed device, so SetUp puts
 * them back to 1 before it opens the manager.
 */
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "support/EngineHarness.h"
#include "support/OggFiles.h"

using namespace tw;

namespace {
constexpr int kRate = 22050;

// The sound manager on the silent driver, with clips of known lengths.
class Sound : public EngineHarness {
protected:
    // The base comes first because the asset folder is made inside DataDir(), and the asset root
    // must be set before a test loads a clip.
    void SetUp() override {
        EngineHarness::SetUp();
        std::filesystem::create_directories(DataDir() / "assets" / "Sounds");
        Resources::SetAssetRoot(DataDir() / "assets");
        SoundManager::SetMusicVolume(1);
        SoundManager::SetSoundVolume(1);
        SoundManager::SetUISoundVolume(1);
        ASSERT_TRUE(SoundManager::Open(AudioDriver::Silent));
    }
    // Undoes SetUp in reverse: the device closes before the clips it may be playing are unloaded,
    // and the base goes last.
    void TearDown() override {
        SoundManager::Close();
        Resources::UnloadAll();
        Resources::SetAssetRoot({});
        EngineHarness::TearDown();
    }
    // A clip of `seconds`, rounded to whole samples at 22050 Hz.
    const AudioClip* Clip(const std::string& name, double seconds) {
        // 0.5 s is exactly 11025 samples, which lets a test compare the length without tolerance;
        // 0.25 s is 5512.5 and rounds up to 5513, a little over a quarter second.
        OggFiles::WriteSine(DataDir() / "assets" / "Sounds" / (name + ".ogg"), std::lround(seconds * kRate), 1, kRate);
        const AudioClip* clip = Resources::Load<AudioClip>("Sounds/" + name);
        EXPECT_NE(clip, nullptr);
        return clip;
    }
};

// SDL_mixer counts volume in whole steps up to MIX_MAX_VOLUME, which is 128, so 0.25 becomes 32
// and 0.75 becomes 96.
int MixerLevel(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
}  // namespace

TEST_F(Sound, MusicTimeFollowsTheUnscaledClockAndAOnceTrackEndsOnTime) {
    const AudioClip* song = Clip("song", 0.5);
    Time::timeScale = 0;  // a paused game still hears its music go on
    SoundManager::PlayMusic(song, false);
    EXPECT_EQ(SoundManager::CurrentMusic(), song);
    EXPECT_DOUBLE_EQ(SoundManager::MusicLength(), 0.5);

    Step(15);  // 0.25 s
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    EXPECT_NEAR(SoundManager::MusicTime(), 0.25, 1e-4);
    // 29 frames are 0.483 s; the next one reaches 0.5 s and must end the track.
    Step(14);  // one frame before the end
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    Step(1);
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
    EXPECT_FALSE(SoundManager::IsMusicPaused());
    EXPECT_EQ(SoundManager::MusicTime(), 0);
    // The clip stays current after its end, so CurrentMusic does not tell whether anything is
    // heard.
    EXPECT_EQ(SoundManager::CurrentMusic(), song);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Sound, LoopingMusicGoesOnPastItsLength) {
    const AudioClip* song = Clip("loop", 0.5);
    SoundManager::PlayMusic(song, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Step(42);  // 0.7 s
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    // The place within the track, not the time since the start: 0.7 - 0.5 = 0.2.
    EXPECT_NEAR(SoundManager::MusicTime(), 0.2, 1e-4);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Sound, PausedMusicKeepsItsPlaceAndDoesNotEnd) {
    const AudioClip* song = Clip("song", 0.5);
    SoundManager::PlayMusic(song, false);
    Step(12);  // 0.2 s
    SoundManager::PauseMusic();
    EXPECT_TRUE(SoundManager::IsMusicPaused());
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);

    Step(60);  // longer than the track
    EXPECT_TRUE(SoundManager::IsMusicPaused());
    EXPECT_NEAR(SoundManager::MusicTime(), 0.2, 1e-4);

    SoundManager::ResumeMusic();
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // 12 frames before the pause and 17 after make 29, one short of the 30 that the track lasts;
    // the 60 paused frames must not count.
    Step(17);  // 0.483 s played in all
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    Step(1);
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
}

TEST_F(Sound, PauseResumeAndStopAllReachMusicAndSounds) {
    const AudioClip* song = Clip("song", 2.0);
    const AudioClip* hit = Clip("hit", 0.25);
    const AudioClip* click = Clip("click", 1.0);
    SoundManager::PlayMusic(song);
    SoundManager::PlaySound(hit);
    SoundManager::PlayUISound(click);
    // The hit and the click are counted, the music is not.
    EXPECT_EQ(SoundManager::SoundsPlaying(), 2);

    SoundManager::PauseAll();
    EXPECT_TRUE(SoundManager::IsMusicPaused());
    // Paused sounds leave the manager's count, while the mixer still holds both channels, as the
    // next check shows.
    EXPECT_EQ(SoundManager::SoundsPlaying(), 0);
    EXPECT_EQ(Mix_Paused(-1), 2);
    // Half a second is twice the length of the hit, so it would be gone by now if its time ran on.
    Step(30);  // paused sounds do not run out
    SoundManager::ResumeAll();
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(SoundManager::SoundsPlaying(), 2);
    EXPECT_EQ(Mix_Paused(-1), 0);

    Step(18);  // 0.3 s: the short sound has played out, the click has not
    EXPECT_EQ(SoundManager::SoundsPlaying(), 1);

    SoundManager::StopAll();
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
    EXPECT_FALSE(SoundManager::IsMusicPaused());
    EXPECT_EQ(SoundManager::SoundsPlaying(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Mix_Playing counts paused channels too, so zero means that they were halted.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, BusySoundChannelsNeverTakeAnInterfaceChannel) {
    const AudioClip* hit = Clip("hit", 0.25);
    const AudioClip* click = Clip("click", 1.0);
    SoundManager::PlayUISound(click);
    // Three more hits than there are channels for them: the extra ones must neither raise the
    // count nor push out the click.
    for (int i = 0; i < SoundManager::kSoundChannels + 3; ++i) SoundManager::PlaySound(hit);
    EXPECT_EQ(SoundManager::SoundsPlaying(), SoundManager::kSoundChannels + 1);
    Step(18);  // 0.3 s: every hit has played out, the click goes on
    EXPECT_EQ(SoundManager::SoundsPlaying(), 1);
}

TEST_F(Sound, VolumesAreClampedAndReachTheMixerAtOnce) {
    struct Case {
        float music, sound, ui;
    };
    // The last case is out of range on both sides: 1.5 becomes 1 and -1 becomes 0.
    for (const Case c : {Case{0.5f, 0.25f, 1.0f}, Case{0.0f, 1.0f, 0.75f}, Case{1.5f, -1.0f, 0.0f}}) {
        SCOPED_TRACE(c.music);
        SoundManager::SetMusicVolume(c.music);
        SoundManager::SetSoundVolume(c.sound);
        SoundManager::SetUISoundVolume(c.ui);
        const float music = std::clamp(c.music, 0.0f, 1.0f);
        const float sound = std::clamp(c.sound, 0.0f, 1.0f);
        const float ui = std::clamp(c.ui, 0.0f, 1.0f);
        EXPECT_EQ(SoundManager::MusicVolume(), music);
        EXPECT_EQ(SoundManager::SoundVolume(), sound);
        EXPECT_EQ(SoundManager::UISoundVolume(), ui);
        // A volume of -1 asks SDL_mixer for the present value without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), MixerLevel(music));
        // The first kSoundChannels channels follow the sound volume, and the rest follow the
        // interface volume.
        for (int channel = 0; channel < AudioOutput::kChannels; ++channel)
            EXPECT_EQ(Mix_Volume(channel, -1), MixerLevel(channel < SoundManager::kSoundChannels ? sound : ui))
                << channel;
    }
}

TEST_F(Sound, VolumesSurviveReopeningTheDevice) {
    // Zero must come back as zero and not be taken for a volume that was never set.
    SoundManager::SetMusicVolume(0);
    SoundManager::SetSoundVolume(0);
    SoundManager::SetUISoundVolume(0.5f);
    SoundManager::Close();
    ASSERT_TRUE(SoundManager::Open(AudioDriver::Silent));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_Volume(AudioOutput::kChannels - 1, -1), MixerLevel(0.5f));
}

TEST_F(Sound, UnloadedClipStopsWhatPlaysIt) {
    SoundManager::PlayMusic(Clip("song", 1.0));
    SoundManager::PlaySound(Clip("hit", 1.0));
    // Frees the clips while both still play, so the manager has to let go of its pointers to them.
    Resources::UnloadAll();
    EXPECT_EQ(SoundManager::CurrentMusic(), nullptr);
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(SoundManager::MusicLength(), 0);
    EXPECT_EQ(SoundManager::SoundsPlaying(), 0);
    // Frames after the unload must run without touching the freed clips.
    Step(5);
}

TEST_F(Sound, WithoutADeviceTheSilentDriverTakesOver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text that getenv points to.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    const bool opened = SoundManager::Open(AudioDriver::Default);
    // Restored before the checks, and removed if it was not set before, so later tests find the
    // environment as it was.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(opened);
    // "dummy" is SDL's own name for its silent driver.
    EXPECT_EQ(AudioOutput::DriverName(), "dummy");
    // Beat play takes the same delay off before the sound is on (a page waiting for a tap)
    // as with the silent driver, so a bot run times its bounces alike in both.
    const double open = AudioOutput::BufferSeconds();
    SoundManager::Close();
    EXPECT_GT(open, 0);
    EXPECT_DOUBLE_EQ(AudioOutput::BufferSeconds(), open);
}
