#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "content/CloudAccess.h"
#include "content/Downloads.h"
#include "platform/Device.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisProbe.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/HttpCloud.h"
#include "platform/ui/ListView.h"
#include "play/GameManager.h"
#include "play_dialog_fixture.h"
#include "playerdata/DataGameSave.h"
#include "screens/PopupDownload.h"
#include "screens/SongCellView.h"
#include "screens/SongListController.h"
#include "support/ContentServerProcess.h"

namespace fs = std::filesystem;

// The whole way of a song that is not on the device, on a fresh data folder: the home
// screen's song list, the real cloud back end and the content server serving the
// shipped content folder on a loopback port; then the same with the server gone.
namespace {
constexpr int kServedSong = 7;  // Midnight Spiral, 400 gems, on the content server only
constexpr int kBuiltInSong = 1;

class SongListDownload : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        DataGameSave::CheckInit();
        fs::create_directories(DataDir() / "server");
        server = std::make_unique<ContentServerProcess>(ContentServerProcess::ShippedFolder(), DataDir() / "server");
        ASSERT_TRUE(server->Running());
        tw::Device::SetContentUrl(server->Url());
        tw::ServiceBackends::Install(std::make_unique<tw::HttpCloud>());
        // The managers the loading scene keeps for the whole run.
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        tw::GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
        tw::GameObject::Create("Downloads")->AddComponent<Downloads>();
        tw::SceneManager::LoadSceneNow("Home");
        Step(2);
        StartAds();
        ASSERT_TRUE(Frames([] { return CloudAccess::Instance() && CloudAccess::Instance()->IsSignIn(); }));
    }
    void TearDown() override {
        tw::Device::SetContentUrl("");
        if (server && !stopped) StopServer();
        PlayDialogFixture::TearDown();
    }
    // Frames (with a little real waiting, the network being real) until `done`; false
    // after `wallSeconds`.
    template <typename Pred>
    bool Frames(Pred done, double wallSeconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    SongCellView* Row(int level) {
        SongListController* list = SongListController::Instance();
        if (!list) return nullptr;
        list->myScroller->JumpToIndex(level - 1);
        Step();
        for (tw::ListViewCell* cell : list->myScroller->visibleCells())
            if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->level == level) return row;
        return nullptr;
    }
    bool Downloading(int level) { return Downloads::Instance()->Songs().IsDownloading(Song(level).fileName); }
    static bool DownloadDialogOpen() {
        for (const auto& open : Popups::Stacks())
            if (PopupDownload::Instance() && open.Get() == PopupDownload::Instance()) return true;
        return false;
    }
    static bool Playing(int level) {
        return tw::SceneManager::ActiveSceneName() == "MainZephyrScene" && Data().gameMode == EGameMode::Music &&
               Data().musicLevel == level && tw::SoundManager::IsMusicPlaying() &&
               tw::SoundManager::CurrentMusic() == GameStatics::Current().musicSelect;
    }
    // The bot plays on for `seconds` of game time: the score of the level it was on.
    int PlayOn(float seconds) {
        AutoplayBot bot;
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            bot.Drive(dt);
            Step(1, dt);
        }
        return PlayReport::Levels().empty() ? 0 : PlayReport::Levels().front().score;
    }
    int StopServer() {
        stopped = true;
        return server->Stop();
    }
    const MusicModel& Song(int level) { return *GameManager::Instance()->songList[level - 1].data(); }
    fs::path SongFile(int level) { return DataDir() / "songs" / (Song(level).fileName + ".ogg"); }

    std::unique_ptr<ContentServerProcess> server;
    bool stopped = false;
};

TEST_F(SongListDownload, ASongFromTheListIsDownloadedBehindItsDialogThenPlayedInMusicMode) {
    ASSERT_EQ(GameManager::BuiltInClip(Song(kServedSong)), nullptr);
    Data().SetGold(Song(kServedSong).price);
    SongCellView* row = Row(kServedSong);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->linedown->activeSelf());
    row->OnSelectSong();
    // The row spins, the level is listed as downloading and the download dialog is up.
    EXPECT_TRUE(Downloading(kServedSong));
    EXPECT_TRUE(row->linedown->activeSelf());
    EXPECT_TRUE(DownloadDialogOpen());
    ASSERT_TRUE(Frames([&] { return Playing(kServedSong); })) << server->Log();

    EXPECT_FALSE(Downloading(kServedSong));
    EXPECT_EQ(Data().Gold(), 0);  // paid once the song was here
    std::string problem;
    const auto served = tw::OggVorbisProbe::Read(
        ContentServerProcess::ShippedFolder() / "storage" / "music" / (Song(kServedSong).fileName + ".ogg"), problem);
    ASSERT_TRUE(served) << problem;
    EXPECT_DOUBLE_EQ(GameStatics::Current().musicSelect->length(), served->length);
    EXPECT_TRUE(fs::is_regular_file(SongFile(kServedSong)));
    EXPECT_GT(PlayOn(10), 0);
    ASSERT_FALSE(PlayReport::Levels().empty());
    EXPECT_EQ(PlayReport::Levels().front().mode, "Music");
    EXPECT_EQ(PlayReport::Levels().front().level, kServedSong);

    // The shipped folder publishes no table version: the built-in tables are what it
    // serves, so a fresh machine's checks fetched none.
    EXPECT_EQ(StopServer(), 0);
    EXPECT_NE(server->Log().find("GET /remote-config.json 200"), std::string::npos) << server->Log();
    EXPECT_EQ(server->Log().find("/storage/config/"), std::string::npos) << server->Log();
    EXPECT_FALSE(fs::exists(DataDir() / "configs"));
}

TEST_F(SongListDownload, WithTheServerStoppedTheRowFailsBackToIdleAndBuiltInSongsPlay) {
    EXPECT_EQ(StopServer(), 0);
    Data().SetGold(Song(kServedSong).price);
    SongCellView* row = Row(kServedSong);
    ASSERT_NE(row, nullptr);
    row->OnSelectSong();
    EXPECT_TRUE(Downloading(kServedSong));
    ASSERT_TRUE(Frames([&] { return !Downloading(kServedSong) && !DownloadDialogOpen(); }));
    // Back to idle: no spinner, the dialog closed, nothing paid, nothing half-written.
    EXPECT_FALSE(row->linedown->activeSelf());
    EXPECT_EQ(Data().Gold(), Song(kServedSong).price);
    EXPECT_FALSE(fs::exists(SongFile(kServedSong)));
    EXPECT_FALSE(fs::exists(fs::path(SongFile(kServedSong)).concat(".part")));
    EXPECT_EQ(tw::SceneManager::ActiveSceneName(), "Home");
    EXPECT_FALSE(Downloads::Instance()->Busy());

    // Asked again, it tries again (and fails again), rather than claiming it runs.
    row->OnSelectSong();
    EXPECT_TRUE(Downloading(kServedSong));
    ASSERT_TRUE(Frames([&] { return !Downloading(kServedSong) && !DownloadDialogOpen(); }));

    SongCellView* builtIn = Row(kBuiltInSong);
    ASSERT_NE(builtIn, nullptr);
    builtIn->OnSelectSong();
    ASSERT_TRUE(Frames([&] { return Playing(kBuiltInSong); }));
    EXPECT_EQ(GameStatics::Current().musicSelect, GameManager::BuiltInClip(Song(kBuiltInSong)));
    EXPECT_GT(PlayOn(10), 0);
}

}  // namespace
