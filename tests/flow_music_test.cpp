/*
 * Drives GameManager's choice of music, the loading of downloaded songs, the song offer and saving
 * on app events, with generated Ogg files and a silent audio driver. The fixture builds its own
 * asset folder and loads a scene with the managers. Tests set the unlocked songs and the selected
 * level in the player data, start music, step the clock and look at SoundManager. A built-in song
 * plays at once, whereas a downloaded one needs further frames, so tests step before they check
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "foundation/PlainSingleton.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/SongInfo.h"
#include "playerdata/DataGameSave.h"
#include "screens/Scenes.h"
#include "support/EngineHarness.h"
#include "support/OggFiles.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {
constexpr int kRate = 22050;
// The built-in songs of the shipped music table, with short lengths for the tests.
struct BuiltIn {
    const char* file;
    double seconds;
};
// The index is the level minus one, so the order has to follow the music table.
constexpr BuiltIn kBuiltIn[] = {{"sunrise_steps", 0.5}, {"paper_lanterns", 0.7}, {"neon_drift", 0.4},
                                {"marble_run", 0.4},    {"skyline_hop", 0.4},    {"candy_cascade", 0.4}};
constexpr const char* kDownloadable = "midnight_spiral";  // song 7: not built in

// The game manager on a run whose shipped songs are short tones, with the sound
// manager on the silent driver.
class Music : public EngineHarness {
protected:
    void Describe(EngineDesc& desc) override { desc.audio = EngineDesc::Audio::Silent; }
    void SetUp() override {
        EngineHarness::SetUp();
        const fs::path assets = DataDir() / "assets";
        fs::create_directories(assets / "Sounds" / "Music");
        // Copies just the files directly inside Configs, as no recursive option is given. The
        // folder becomes the asset root below, so it needs the tables as well as the songs.
        fs::copy(Resources::AssetRoot() / "Configs", assets / "Configs");
        // Seconds times the rate give the sample count: 0.5 s at 22050 becomes 11025 samples.
        for (const BuiltIn& song : kBuiltIn)
            OggFiles::WriteSine(assets / "Sounds" / "Music" / (std::string(song.file) + ".ogg"),
                                std::lround(song.seconds * kRate), 1, kRate);
        Resources::SetAssetRoot(assets);
        Scenes::Current() = SceneName::Loading;
        GameStatics::Current().isPause = false;
        GameStatics::Current().musicSelect = nullptr;
        SceneManager::RegisterScene("Home", [] {});
        LoadScene("Loading", [] {
            World::BuildScope scope;
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject::Create("Downloads")->AddComponent<Downloads>();
        });
        Step();
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->songList.size(), 32u);
    }
    void TearDown() override {
        EngineHarness::TearDown();
        // The asset root and the statics outlive a test, so they are reset here; otherwise the
        // next test would look for assets in this one's data folder.
        SoundManager::Close();
        Resources::SetAssetRoot({});
        Scenes::Current() = SceneName::Loading;
        GameStatics::Current().isPause = false;
        GameStatics::Current().musicSelect = nullptr;
    }

    // `level` must be 1 to 6, as the index is not checked: level 2 gives entry 1, paper_lanterns.
    // Tests compare the pointer, which relies on Load returning the same clip for the same path.
    static const AudioClip* Song(int level) {
        return Resources::Load<AudioClip>("Sounds/Music/" + std::string(kBuiltIn[level - 1].file));
    }
    static std::vector<std::int32_t>& Unlocked() { return DataGameSave::Record()->listUnlockSong; }
    fs::path DownloadedSong(const std::string& file) const {
        fs::create_directories(DataDir() / "songs");
        return DataDir() / "songs" / (file + ".ogg");
    }

    GameManager* manager = nullptr;
};
}  // namespace

TEST_F(Music, ABackgroundTrackStartsAgainAfterItsLengthButNotWhilePaused) {
    OggFiles::WriteSine(DownloadedSong(kDownloadable), std::lround(0.3 * kRate), 1, kRate);
    Unlocked() = {7};
    Data().musicLevel = 7;  // the selected song, downloaded: played once per start
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        manager->PlayRandomMusicOnce();
        Step(2);
        ASSERT_TRUE(SoundManager::IsMusicPlaying());
        ASSERT_EQ(SoundManager::CurrentMusic()->file(), DownloadedSong(kDownloadable));
        GameStatics::Current().isPause = paused;
        StepSeconds(0.2f);
        // The track runs on even in the paused round: the pause holds back the countdown to the
        // next start, not the sound.
        EXPECT_NEAR(SoundManager::MusicTime(), 0.2, 0.03);
        StepSeconds(0.2f);
        if (!paused) {
            EXPECT_TRUE(SoundManager::IsMusicPlaying()) << "the track has started again";
            // 0.4 s have passed on a 0.3 s track, so the new start is about 0.1 s in.
            EXPECT_LT(SoundManager::MusicTime(), 0.15);
            continue;
        }
        StepSeconds(2.0f);
        EXPECT_FALSE(SoundManager::IsMusicPlaying()) << "no new track while the game is paused";
        GameStatics::Current().isPause = false;  // the rest of the track's time runs from here
        // The countdown stood still at nearly the full 0.3 s: after 0.2 s it is still running,
        // after 0.35 s it has ended.
        StepSeconds(0.2f);
        EXPECT_FALSE(SoundManager::IsMusicPlaying());
        StepSeconds(0.15f);
        EXPECT_TRUE(SoundManager::IsMusicPlaying());
    }
}

TEST_F(Music, TheSelectedSongIsRestartedWhenUnlocked) {
    Unlocked() = {1, 2};
    Data().musicLevel = 2;
    manager->PlayRandomMusicOnce();
    EXPECT_EQ(SoundManager::CurrentMusic(), Song(2));
    // Song 2 lasts 0.7 s, so 2 s cover two restarts; song 1 is unlocked too, but the selected song
    // goes first.
    StepSeconds(2.0f);
    EXPECT_EQ(SoundManager::CurrentMusic(), Song(2));
    EXPECT_FLOAT_EQ(manager->timeDelay, static_cast<float>(Song(2)->length()));
}

TEST_F(Music, WithFewerThanTwoUnlockedSongsTheTrackIsDrawnOnce) {
    struct Case {
        std::vector<std::int32_t> unlocked;
        int expectedLevel;  // 0: nothing to play
    };
    for (const Case& c : {Case{{1}, 1}, Case{{}, 0}}) {
        SCOPED_TRACE(std::to_string(c.unlocked.size()) + " unlocked");
        SoundManager::StopMusic();
        Unlocked() = c.unlocked;
        // Song 5 is not unlocked, so the selection cannot be used and a song has to be drawn from
        // the list.
        Data().musicLevel = 5;
        manager->PlayRandomMusicOnce();  // returns: no endless redraw
        StepSeconds(1.2f);
        if (c.expectedLevel)
            EXPECT_EQ(SoundManager::CurrentMusic(), Song(c.expectedLevel));
        else
            EXPECT_FALSE(SoundManager::IsMusicPlaying());
    }
}

TEST_F(Music, GetAudioOfASongThatCannotPlayLeavesTheMusicAlone) {
    manager->PlayLevelMusic(1, true);
    ASSERT_EQ(SoundManager::CurrentMusic(), Song(1));
    // Song 7 has no downloaded file here, 13 is in the table without a clip, and 0 and -3 lie
    // outside its levels 1 to 32.
    for (const int level : {7, 0, 13, -3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        manager->PlayLevelMusic(level, true);
        // A downloaded song would arrive some frames later, so a late switch would show up after
        // these steps.
        Step(3);
        EXPECT_EQ(SoundManager::CurrentMusic(), Song(1));
        EXPECT_EQ(GameStatics::Current().musicSelect, Song(1));
        EXPECT_TRUE(SoundManager::IsMusicPlaying());
        EXPECT_EQ(Data().musicLevel, 1);
    }
}

TEST_F(Music, ADownloadedSongLoadsOnALaterFrameAndPlaysOnceWithoutLoop) {
    OggFiles::WriteSine(DownloadedSong(kDownloadable), std::lround(0.3 * kRate), 1, kRate);
    Data().musicLevel = 3;
    manager->PlayLevelMusic(7, false);
    // The call just starts the load; nothing plays until a later frame.
    EXPECT_EQ(SoundManager::CurrentMusic(), nullptr);
    Step(2);
    const AudioClip* clip = SoundManager::CurrentMusic();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file(), DownloadedSong(kDownloadable));
    EXPECT_EQ(GameStatics::Current().musicSelect, clip);
    EXPECT_NEAR(manager->timeDelay, 0.3f, 0.01f);
    EXPECT_EQ(Data().musicLevel, 3) << "a downloaded song leaves the selection alone";
    // This is past the 0.3 s length, so a looping clip would still be playing.
    StepSeconds(0.5f);
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
}

TEST_F(Music, ASongLoadThatFinishesAfterANewerChoiceOrASceneChangeIsDropped) {
    OggFiles::WriteSine(DownloadedSong(kDownloadable), std::lround(0.3 * kRate), 1, kRate);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"newer song", [this] { manager->PlayLevelMusic(1, true); }},
        {"scene change", [] { Scenes::ChangeScene(SceneName::Home); }},
    };
    for (const auto& [name, meanwhile] : cases) {
        SCOPED_TRACE(name);
        SoundManager::StopMusic();
        manager->PlayLevelMusic(7, false);
        // Runs before a frame is stepped, while the load of song 7 is still pending.
        meanwhile();
        Step(3);
        const AudioClip* playing = SoundManager::CurrentMusic();
        EXPECT_TRUE(playing == nullptr || playing->file() != DownloadedSong(kDownloadable));
    }
}

TEST_F(Music, ABackgroundTrackThatFailsToLoadGivesWayToAnotherSong) {
    OggFiles::WriteBytes(DownloadedSong(kDownloadable), "not a song");
    Unlocked() = {7, 1};
    Data().musicLevel = 7;
    manager->PlayRandomMusicOnce();
    // The load of song 7 has to fail first, which takes frames; then song 1 is the one unlocked
    // song left.
    Step(6);
    EXPECT_EQ(SoundManager::CurrentMusic(), Song(1));
    EXPECT_FLOAT_EQ(manager->timeDelay, static_cast<float>(Song(1)->length()));
}

TEST_F(Music, MidGameOfferIsTheFirstLockedSong) {
    // Song 3 is the lowest gap in the list; that song 4 is already unlocked makes no difference.
    Unlocked() = {1, 2, 4};
    SongInfo offer = manager->GetDataSongMidGame();
    ASSERT_TRUE(offer.data());
    EXPECT_EQ(offer.data()->level, 3);
    Unlocked().clear();
    for (int level = 1; level <= 32; ++level) Unlocked().push_back(level);
    // Nothing is locked now, so the offer comes back without data, which a caller has to check
    // for.
    EXPECT_FALSE(manager->GetDataSongMidGame().data());
}

TEST_F(Music, PlayerDataIsSavedWhenTheAppLosesFocusIsPausedOrQuits) {
    const fs::path save = DataDir() / DataGameSave::DATA_LOCAL_NAME;
    const std::pair<const char*, std::function<void()>> saving[] = {
        {"focus lost", [] { Engine::ApplicationFocus(false); }},
        {"paused", [] { Engine::ApplicationPause(true); }},
        {"quit", [] { Engine::ApplicationQuit(); }},
    };
    const std::pair<const char*, std::function<void()>> notSaving[] = {
        {"focus back", [] { Engine::ApplicationFocus(true); }},
        {"resumed", [] { Engine::ApplicationPause(false); }},
    };
    for (const auto& [name, event] : saving) {
        SCOPED_TRACE(name);
        // Removed before each event, so a file found afterwards was written by that event and not
        // by an earlier one.
        fs::remove(save);
        event();
        EXPECT_TRUE(fs::exists(save));
    }
    for (const auto& [name, event] : notSaving) {
        SCOPED_TRACE(name);
        fs::remove(save);
        event();
        EXPECT_FALSE(fs::exists(save));
    }
}

TEST(SongInfo, SelectedTellsOnlyRealChanges) {
    SongInfo song;
    std::vector<bool> told;
    song.selectedChanged = [&](bool selected) { told.push_back(selected); };
    // A new SongInfo is unselected, so this call changes nothing; of the four calls, the second
    // and the last are reported.
    song.SetSelected(false);
    song.SetSelected(true);
    song.SetSelected(true);
    song.SetSelected(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(song.Selected());
}
