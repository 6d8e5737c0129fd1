// The player's songs on the home screen: a file dropped on the window is imported in the
// import dialog while frames go on, shows in "My songs", plays as a Music level, and is
// deleted from its row after the question.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
#include "content/PlayerSongs.h"
#include "home_scene_fixture.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "playerdata/BestScores.h"
#include "screens/PlayerSongShelf.h"
#include "screens/PopupDeleteSong.h"
#include "screens/PopupImportSong.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongCellView.h"
#include "screens/SongListController.h"
#include "support/SongFiles.h"

namespace fs = std::filesystem;

namespace {

class PlayerSongsHome : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        PlayerSongShelf::prover = TW_GAME_BINARY;
    }
    void TearDown() override {
        PlayerSongShelf::prover = "/proc/self/exe";
        HomeSceneFixture::TearDown();
    }
    // Frames until the import dialog's import has ended (the proof runs in a child process).
    const SongImport* RunImport() {
        const PopupImportSong* popup = PopupImportSong::Instance();
        EXPECT_NE(popup, nullptr);
        if (!popup || !popup->Job()) return nullptr;
        StepUntil(
            [popup] {
                const SongImport::Stage stage = popup->Job()->StageNow();
                return stage == SongImport::Stage::Done || stage == SongImport::Stage::Failed;
            },
            600.0f);
        return popup->Job();
    }
};

TEST_F(PlayerSongsHome, DroppedFileBecomesASongOfMySongsAndIsDeletedAfterAsking) {
    const fs::path file = DataDir().parent_path() / ("dropped-" + std::to_string(::getpid()) + ".wav");
    SongFiles::Write(file, SongFiles::Kind::Wav, SongFiles::Song(20));
    EnterHome();
    tw::Input::PushDroppedFile(file.string());
    Step(2);
    const SongImport* job = RunImport();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->StageNow(), SongImport::Stage::Done) << SongImport::Message(job->Problem()) << " " << job->Detail();
    fs::remove(file);
    const int level = job->Made().level;

    // "My songs" shows it, selected; the hint is gone.
    EXPECT_EQ(GameStatics::Current().currentTab, SelectMusicManager::kTabMine);
    EXPECT_EQ(Data().musicLevel, level);
    SongListController* list = SongListController::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->data.size(), 1u);
    EXPECT_EQ(list->data.front()->data()->level, level);
    EXPECT_FALSE(tw::GameObject::Find("EmptyHint"));

    // Its row deletes it once the question is answered.
    PopupImportSong::Instance()->OnOk();
    StepUntil([] { return !GameStatics::Current().isAnimating; }, 3.0f);
    Step(2);
    SongCellView* row = nullptr;
    for (tw::ListViewCell* cell : list->myScroller->visibleCells())
        if (auto* view = dynamic_cast<SongCellView*>(cell); view && view->level == level) row = view;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->btnDelete && row->btnDelete->activeInHierarchy());
    row->OnDelete();
    StepUntil([] { return !GameStatics::Current().isAnimating; }, 3.0f);
    ASSERT_NE(PopupDeleteSong::Instance(), nullptr);
    EXPECT_NE(PlayerSongLevels::Find(level), nullptr) << "nothing is deleted before the answer";
    PopupDeleteSong::Instance()->OnDelete();
    StepUntil([] { return !GameStatics::Current().isAnimating; }, 3.0f);
    Step(2);
    EXPECT_EQ(PlayerSongLevels::Find(level), nullptr);
    EXPECT_FALSE(fs::exists(PlayerSongs::Folder() / PlayerSongs::FileNameOf(level)));
    EXPECT_TRUE(list->data.empty());
    EXPECT_TRUE(tw::GameObject::Find("EmptyHint"));
}

// "Play" in the dialog starts the new song as a Music level; the bot wins it, and the song
// keeps its stars and its best score as any song does.
TEST_F(PlayerSongsHome, ImportedSongPlaysAndKeepsItsStarsAndBestScore) {
    const fs::path file = DataDir().parent_path() / ("played-" + std::to_string(::getpid()) + ".flac");
    SongFiles::Write(file, SongFiles::Kind::Flac, SongFiles::Song(20));
    EnterHome();
    PlayerSongShelf::Ask(file);
    Step(2);
    const SongImport* job = RunImport();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->StageNow(), SongImport::Stage::Done) << job->Detail();
    fs::remove(file);
    const int level = job->Made().level;
    PopupImportSong::Instance()->OnPlay();
    AutoplayBot bot;
    const double end = tw::Time::timeAsDouble() + 300;
    while (PlayReport::Count("won") == 0 && tw::Time::timeAsDouble() < end) {
        bot.Drive(1.0f / 60.0f);
        tw::Engine::Step(1.0f / 60.0f);
    }
    ASSERT_EQ(PlayReport::Count("won"), 1);
    EXPECT_EQ(PlayReport::Levels().back().mode, "Music");
    EXPECT_EQ(PlayReport::Levels().back().level, level);
    EXPECT_EQ(Data().GetMusicStar(level), 3);
    EXPECT_GT(BestScores::Music(level), 0);
}

// A file that is no song: the dialog tells why, and nothing joins the list.
TEST_F(PlayerSongsHome, FileThatIsNoSongIsToldInTheDialog) {
    const fs::path file = DataDir().parent_path() / ("notes-" + std::to_string(::getpid()) + ".mp3");
    std::ofstream(file) << "shopping list";
    EnterHome();
    PlayerSongShelf::Ask(file);
    Step(2);
    const SongImport* job = RunImport();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Problem(), SongImport::Failure::NotAudio);
    fs::remove(file);
    EXPECT_TRUE(PlayerSongLevels::All().empty());
    ASSERT_TRUE(PopupImportSong::Instance()->btnOk);
    EXPECT_TRUE(PopupImportSong::Instance()->btnOk->activeInHierarchy());
}

}  // namespace
