// The home screen's Awards and Ranks: every achievement with how far the player is,
// the best level and the songs with the most stars, the online board or a note that it is
// offline, and Escape closing either.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play_dialog_fixture.h"
#include "playerdata/BestScores.h"
#include "playerdata/DataGameSave.h"
#include "screens/DesktopKeys.h"
#include "screens/HomeManager.h"
#include "screens/PopupAwards.h"
#include "screens/PopupRanks.h"
#include "screens/SongUnlocks.h"
#include "services/GameServicesManager.h"

namespace {
// Starts each test on the loaded Home scene with a save in place. DesktopKeys is there because the
// tests close popups with the Escape key and not by calling them.
class HomeRecords : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        // The save has to exist before Home loads, as the screens and the tests both read and
        // write it.
        DataGameSave::CheckInit();
        tw::GameObject::Create("DesktopKeys")->AddComponent<DesktopKeys>();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        tw::SceneManager::LoadSceneNow("Home");
        Step(2);
    }
    // Press and release are both queued before time moves, which makes one tap; the second that
    // follows gives the popup time to close.
    void Escape() {
        tw::Input::PushKey(tw::Key::Escape, true);
        tw::Input::PushKey(tw::Key::Escape, false);
        StepSeconds(1.0f);
    }
};
}  // namespace

TEST_F(HomeRecords, AwardsListEveryAchievementWithTheProgressMade) {
    DataManager& data = Data();
    data.SetArcadePassedLevel(7);
    for (int ball = 1; ball <= 3; ++ball) data.BoughtBall(ball);
    // Three songs are unlocked, yet the awards count five: two are open from the start.
    for (int song = 3; song <= 5; ++song) SongUnlocks::Unlock(song);
    data.SetMusicStar(1, 3);
    data.SetMusicStar(2, 2);
    HomeManager::Instance()->OnAchievements();
    StepSeconds(1.0f);
    PopupAwards* awards = PopupAwards::Instance();
    ASSERT_NE(awards, nullptr);
    ASSERT_EQ(awards->rows.size(), GameServicesManager::Achievements().size());
    // In the order of Achievements(): level 7, three balls, five songs, and 3 + 2 = 5 stars. The
    // loop below reads one entry for each row, so a new achievement needs its text here as well.
    const std::string expected[] = {"7 / 100", "3 / 10", "5 / 20", "5 / 25"};
    for (std::size_t i = 0; i < awards->rows.size(); ++i) {
        EXPECT_EQ(awards->rows[i].txtProgress->text(), expected[i]) << GameServicesManager::Achievements()[i].title;
        EXPECT_TRUE(awards->rows[i].icon->grayscale) << "not reached yet";
    }
    // Three balls of ten fill 0.3 of the bar.
    EXPECT_NEAR(awards->rows[1].fill->fillAmount(), 0.3f, 1e-4f);
    Escape();
    EXPECT_TRUE(Popups::Stacks().empty()) << "Escape closes the awards";
    // Seven more balls bring the count to exactly ten, which must already count as reached.
    for (int ball = 4; ball <= 10; ++ball) data.BoughtBall(ball);
    HomeManager::Instance()->OnAchievements();
    StepSeconds(1.0f);
    // The popup was closed and opened again, but awards is still the same instance with its rows
    // filled anew, so the pointer from before can be used.
    EXPECT_EQ(awards->rows[1].txtProgress->text(), "10 / 10");
    EXPECT_FALSE(awards->rows[1].icon->grayscale) << "reached: the trophy is lit";
}

TEST_F(HomeRecords, RanksShowTheBestLevelScoreAndStarsAndTheBestSongs) {
    DataManager& data = Data();
    data.SetArcadePassedLevel(12);
    data.SetMusicStar(2, 1);
    data.SetMusicStar(3, 3);
    BestScores::RecordArcade(1240);
    BestScores::RecordMusic(3, 86);
    // Chosen before the popup opens, because its labels are put into words as it fills. The
    // expected "RECORD" below is the French text.
    Toolkit::LocalizationManager::Instance()->LoadLanguage(Toolkit::LocalizationManager::ELanguage::French);
    HomeManager::Instance()->OnLeaderboard();
    StepSeconds(1.0f);
    PopupRanks* ranks = PopupRanks::Instance();
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(ranks->txtLevel->text(), "12");
    EXPECT_EQ(ranks->txtScore->text(), "1240");
    // One star on song 2 and three on song 3.
    EXPECT_EQ(ranks->txtStars->text(), "4");
    ASSERT_EQ(ranks->songs.size(), static_cast<std::size_t>(PopupRanks::kSongRows));
    // The songs with the most stars come first. Song 1 has none and fills the last row, so the
    // list is full even when few songs have been played.
    const int levels[] = {3, 2, 1};
    const int stars[] = {3, 1, 0};
    // Stars and best scores are kept apart: song 2 has a star but no recorded score, and so shows
    // 0.
    const char* bests[] = {"RECORD 86", "RECORD 0", "RECORD 0"};
    for (int i = 0; i < PopupRanks::kSongRows; ++i) {
        const PopupRanks::SongView& row = ranks->songs[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.txtName->text(), data.GetMusicConfig(levels[i]).title);
        EXPECT_EQ(row.txtBest->text(), bests[i]);
        // The first stars[i] stars have the lit colour and the rest the unlit one: for song 2 that
        // is one lit star.
        for (int star = 0; star < PopupRanks::kStarsPerSong; ++star)
            EXPECT_EQ(row.stars[static_cast<std::size_t>(star)]->color,
                      star < stars[i] ? ranks->starOn : ranks->starOff)
                << i << "/" << star;
    }
    Escape();
    EXPECT_TRUE(Popups::Stacks().empty()) << "Escape closes the ranks";
}

// With an online board the ranks show its first entries and the player between the
// neighbours, with arrows to the player's song boards and tabs back to the records; with
// none answering, the records and a note that the board is offline.
TEST_F(HomeRecords, RanksShowTheOnlineBoardOrTheBestsWithANoteWhenItIsOffline) {
    // The backend takes over the scripted services and hands back a reference, through which the
    // test sets the answer and reads which boards were asked for.
    auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    tw::LeaderboardPage page;
    page.playerId = "me";
    page.top = {{"9f3e2d1c0b7a", 30, 1}, {"5c6d7e8f9a0b", 21, 2}};
    // The player is third, below the two entries of the top list, so the popup needs these
    // neighbours to show where the player stands.
    page.around = {{"5c6d7e8f9a0b", 21, 2}, {"me", 12, 3}};
    games.page = page;
    Data().SetArcadePassedLevel(12);
    Data().SetMusicStar(3, 3);
    BestScores::RecordMusic(3, 86);
    HomeManager::Instance()->OnLeaderboard();
    StepSeconds(1.0f);
    PopupRanks& ranks = *PopupRanks::Instance();
    // Opening the popup reads the level board and nothing else; a song board is read when the
    // player turns to it.
    EXPECT_EQ(games.boardsRead, std::vector<std::string>{"HighestLevel"});
    EXPECT_TRUE(ranks.boardView->activeInHierarchy());
    EXPECT_FALSE(ranks.recordsView->activeInHierarchy());
    EXPECT_TRUE(ranks.tabs->activeInHierarchy());
    EXPECT_FALSE(ranks.txtNote->gameObject()->activeInHierarchy());
    EXPECT_EQ(ranks.topLines[0].txtRank->text(), "#1");
    // A player without a name is shown by the last four characters of the id, in capitals:
    // 9f3e2d1c0b7a becomes 0B7A.
    EXPECT_EQ(ranks.topLines[0].txtName->text(), "Player 0B7A");
    EXPECT_EQ(ranks.topLines[0].txtValue->text(), "30");
    // The page has two top entries, so the third line is hidden and not left with old text.
    EXPECT_FALSE(ranks.topLines[2].row->activeSelf()) << "only the entries there are";
    // The entry whose id equals the page's playerId reads "You" and gets a background of its own;
    // the neighbour above keeps the plain one.
    EXPECT_EQ(ranks.aroundLines[1].txtName->text(), "You");
    EXPECT_EQ(ranks.aroundLines[1].back->color, ranks.playerBack);
    EXPECT_EQ(ranks.aroundLines[0].back->color, ranks.lineBack);
    EXPECT_FALSE(ranks.txtNotOnBoard->gameObject()->activeInHierarchy());
    ASSERT_TRUE(ranks.arrows->activeInHierarchy()) << "a song board beside the level's";
    ranks.OnNextBoard();
    // The next board is asked for within the call itself, so no frame is needed before the check.
    // Song 3 has a board to show because the player has stars and a score there.
    EXPECT_EQ(games.boardsRead.back(), "Song/3");
    EXPECT_EQ(ranks.txtBoardName->text(), Data().GetMusicConfig(3).title);
    ranks.OnShowRecords();
    EXPECT_TRUE(ranks.recordsView->activeInHierarchy());
    EXPECT_FALSE(ranks.boardView->activeInHierarchy());
    // Switching views must also switch the tabs, or the one already open could be pressed again.
    EXPECT_FALSE(ranks.tabRecords->interactable()) << "the open tab";
    EXPECT_EQ(ranks.txtLevel->text(), "12");
    Escape();

    // Now the player is among the first entries, and page.around still holds the same neighbours
    // as before.
    page.top.push_back({"me", 12, 3});
    games.page = page;
    HomeManager::Instance()->OnLeaderboard();
    StepSeconds(1.0f);
    EXPECT_EQ(ranks.topLines[2].txtName->text(), "You");
    // Showing them again would repeat lines, so this part is hidden although the page still
    // supplies it.
    EXPECT_FALSE(ranks.aroundLines[0].row->activeSelf()) << "the first entries already show the player";
    EXPECT_FALSE(ranks.txtNotOnBoard->gameObject()->activeInHierarchy());
    Escape();

    // An empty page is how the scripted services say that no board answered.
    games.page.reset();
    HomeManager::Instance()->OnLeaderboard();
    StepSeconds(1.0f);
    EXPECT_TRUE(ranks.recordsView->activeInHierarchy());
    EXPECT_FALSE(ranks.boardView->activeInHierarchy());
    // With no board there is nothing to switch to, so the tabs go and the note takes their place.
    // The popup is the instance used before, so the board view from the last opening has to be
    // hidden again.
    EXPECT_FALSE(ranks.tabs->activeInHierarchy());
    EXPECT_EQ(ranks.txtNote->text(), PopupRanks::kOffline);
}
