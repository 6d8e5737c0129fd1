#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "authored/PlayScene.h"
#include "content/Downloads.h"
#include "home_scene_fixture.h"
#include "platform/Device.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ScriptedCloud.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/PlayReport.h"
#include "playerdata/DataGameSave.h"
#include "screens/CassetteController.h"
#include "screens/PopupDownload.h"
#include "screens/PopupUnlockSong.h"
#include "screens/Scenes.h"
#include "screens/SongCellView.h"
#include "screens/SongListController.h"
#include "screens/SongOffer.h"
#include "screens/SongUnlocks.h"
#include "screens/Toast.h"
#include "support/MusicStarts.h"
#include "support/OggFiles.h"

// What a tap on a song's row and the cassette's PLAY offer for a locked song, and how
// often a song fetched to be played starts.
namespace {
constexpr int kUnlockedSong = 1;
constexpr int kGemSong = 3;  // built in, 200 gems
constexpr int kGemPrice = 200;
constexpr int kVideoSong = 4;   // built in, unlocked by a video
constexpr int kServedSong = 7;  // not built in, 400 gems

class SongOfferTest : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        Scenes::Current() = SceneName::Home;
        EnterHome();
        StartAds();
    }
    SongCellView* Row(int level) {
        SongListController& list = *SongListController::Instance();
        list.myScroller->JumpToIndex(level - 1);
        Step();
        for (tw::ListViewCell* cell : list.myScroller->visibleCells())
            if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->level == level) return row;
        return nullptr;
    }
    static bool IsOpen(const Popups* dialog) {
        return dialog && std::find(Popups::Stacks().begin(), Popups::Stacks().end(), dialog) != Popups::Stacks().end();
    }
    static bool Asking() { return IsOpen(PopupUnlockSong::Instance()); }
    void Answer(const char* button) {
        ASSERT_TRUE(Asking());
        tw::Button* answer = PopupUnlockSong::Instance()->FindButton(button);
        ASSERT_NE(answer, nullptr) << button;
        answer->onClick.Invoke();
        StepSeconds(1);
    }
    static bool InMusicPlay(int level) {
        return tw::SceneManager::ActiveSceneName() == PlayScene::kName && Data().gameMode == EGameMode::Music &&
               Data().musicLevel == level;
    }
    static std::string ToastText() { return Toast::Instance() ? Toast::Instance()->txtContent->text() : ""; }
};

// A tap on a video-locked row asks first; declined, nothing is shown or unlocked; accepted,
// the video plays and, watched to the end, the song is unlocked and started.
TEST_F(SongOfferTest, AVideoLockedRowAsksBeforeTheVideo) {
    SongCellView* row = Row(kVideoSong);
    ASSERT_NE(row, nullptr);
    row->OnSelectSong();
    StepSeconds(1);
    EXPECT_TRUE(Asking());
    EXPECT_EQ(network->rewardedShows, 0) << "no video before the player said yes";
    EXPECT_EQ(PopupUnlockSong::Instance()->txtSong->text(), row->txtSongTitle->text());
    Answer("OnLoseIt");
    EXPECT_FALSE(Asking());
    EXPECT_EQ(network->rewardedShows, 0);
    EXPECT_FALSE(SongUnlocks::IsUnlocked(kVideoSong));

    row->OnSelectSong();
    StepSeconds(1);
    Answer("OnClaim");
    EXPECT_EQ(network->rewardedShows, 1);
    network->FinishRewarded(true);
    StepSeconds(1);
    EXPECT_TRUE(SongUnlocks::IsUnlocked(kVideoSong));
    EXPECT_TRUE(InMusicPlay(kVideoSong));
}

// The cassette's PLAY makes the selected song's offer: an unlocked song starts; a
// gem-priced one is bought with enough gems and refused one gem short; a video-locked
// one asks first. Previewing a locked song stays free.
TEST_F(SongOfferTest, TheCassettesPlayMakesTheSelectedSongsOffer) {
    const struct {
        int level, gold;
        bool starts, asks;
        int goldAfter;
    } cases[] = {{kUnlockedSong, 0, true, false, 0},
                 {kGemSong, kGemPrice - 1, false, false, kGemPrice - 1},
                 {kGemSong, kGemPrice, true, false, 0},
                 {kVideoSong, 0, false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.gold);
        Scenes::Current() = SceneName::Home;
        tw::SceneManager::LoadSceneNow("Home");
        Step(2);
        Data().SetGold(c.gold);
        Data().musicLevel = c.level;
        CassetteController::Instance()->OnPlay();
        StepSeconds(1);
        EXPECT_EQ(InMusicPlay(c.level), c.starts);
        EXPECT_EQ(SongUnlocks::IsUnlocked(c.level), c.starts);
        EXPECT_EQ(Data().Gold(), c.goldAfter);
        EXPECT_EQ(Asking(), c.asks);
        EXPECT_EQ(network->rewardedShows, 0);
        if (!c.starts && !c.asks) {
            EXPECT_EQ(ToastText(), Toast::NotEnoughGems);
        }
        Popups::Stacks().clear();
    }

    Scenes::Current() = SceneName::Home;
    tw::SceneManager::LoadSceneNow("Home");
    Step(2);
    SongCellView* row = Row(kVideoSong);
    ASSERT_NE(row, nullptr);
    Data().musicLevel = kUnlockedSong;
    row->OnPlayMusic();
    Step(2);
    EXPECT_EQ(tw::SoundManager::CurrentMusic(),
              GameManager::BuiltInClip(*GameManager::Instance()->songList[kVideoSong - 1].data()));
    EXPECT_TRUE(tw::SoundManager::IsMusicPlaying());
    EXPECT_FALSE(Asking());
    EXPECT_EQ(network->rewardedShows, 0);
    EXPECT_FALSE(SongUnlocks::IsUnlocked(kVideoSong));
    EXPECT_EQ(tw::SceneManager::ActiveSceneName(), "Home");
}

// A song fetched from its row to be played starts once: in the level, not also at home
// when its file arrives.
TEST_F(SongOfferTest, ASongDownloadedToBePlayedStartsOnce) {
    tw::Device::SetContentUrl("http://127.0.0.1:1");  // loopback: the network counts as reachable
    auto& cloud = tw::ServiceBackends::Install(std::make_unique<tw::ScriptedCloud>());
    cloud.storage["music/midnight_spiral.ogg"] =
        OggFiles::ReadBytes(std::filesystem::path(TW_SOURCE_DIR) / "tools/content/storage/music/midnight_spiral.ogg");
    Data().SetGold(400);
    SongCellView* row = Row(kServedSong);
    ASSERT_NE(row, nullptr);
    tw::SoundManager::StopMusic();
    row->OnSelectSong();
    EXPECT_TRUE(Downloads::Instance()->Songs().IsDownloading(
        GameManager::Instance()->songList[kServedSong - 1].data()->fileName));
    MusicStarts starts;
    auto frame = [&] {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the song is put in place on a worker thread
        starts.Sample();
    };
    for (int i = 0; i < 60 * 20 && !InMusicPlay(kServedSong); ++i) frame();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(InMusicPlay(kServedSong));
    EXPECT_EQ(tw::SoundManager::CurrentMusic(), GameStatics::Current().musicSelect);
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(Data().Gold(), 0);
    tw::Device::SetContentUrl("");
}

}  // namespace
