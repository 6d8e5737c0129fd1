// The home screen's Awards and Ranks: every achievement with how far the player is,
// the best level and the songs with the most stars, and Escape closing either.
#include <string>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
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
class HomeRecords : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        DataGameSave::CheckInit();
        tw::GameObject::Create("DesktopKeys")->AddComponent<DesktopKeys>();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        tw::SceneManager::LoadSceneNow("Home");
        Step(2);
    }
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
    for (int song = 3; song <= 5; ++song) SongUnlocks::Unlock(song);
    data.SetMusicStar(1, 3);
    data.SetMusicStar(2, 2);
    HomeManager::Instance()->OnAchievements();
    StepSeconds(1.0f);
    PopupAwards* awards = PopupAwards::Instance();
    ASSERT_NE(awards, nullptr);
    ASSERT_EQ(awards->Rows.size(), GameServicesManager::Achievements().size());
    const std::string expected[] = {"7 / 100", "3 / 10", "5 / 20", "5 / 25"};
    for (std::size_t i = 0; i < awards->Rows.size(); ++i) {
        EXPECT_EQ(awards->Rows[i].TxtProgress->text(), expected[i]) << GameServicesManager::Achievements()[i].title;
        EXPECT_TRUE(awards->Rows[i].Icon->grayscale) << "not reached yet";
    }
    EXPECT_NEAR(awards->Rows[1].Fill->fillAmount(), 0.3f, 1e-4f);
    Escape();
    EXPECT_TRUE(Popups::Stacks().empty()) << "Escape closes the awards";
    for (int ball = 4; ball <= 10; ++ball) data.BoughtBall(ball);
    HomeManager::Instance()->OnAchievements();
    StepSeconds(1.0f);
    EXPECT_EQ(awards->Rows[1].TxtProgress->text(), "10 / 10");
    EXPECT_FALSE(awards->Rows[1].Icon->grayscale) << "reached: the trophy is lit";
}

TEST_F(HomeRecords, RanksShowTheBestLevelScoreAndStarsAndTheBestSongs) {
    DataManager& data = Data();
    data.SetArcadePassedLevel(12);
    data.SetMusicStar(2, 1);
    data.SetMusicStar(3, 3);
    BestScores::RecordArcade(1240);
    BestScores::RecordMusic(3, 86);
    Toolkit::LocalizationManager::Instance()->LoadLanguage(Toolkit::LocalizationManager::ELanguage::French);
    HomeManager::Instance()->OnLeaderboard();
    StepSeconds(1.0f);
    PopupRanks* ranks = PopupRanks::Instance();
    ASSERT_NE(ranks, nullptr);
    EXPECT_EQ(ranks->TxtLevel->text(), "12");
    EXPECT_EQ(ranks->TxtScore->text(), "1240");
    EXPECT_EQ(ranks->TxtStars->text(), "4");
    ASSERT_EQ(ranks->Songs.size(), static_cast<std::size_t>(PopupRanks::kSongRows));
    const int levels[] = {3, 2, 1};
    const int stars[] = {3, 1, 0};
    const char* bests[] = {"RECORD 86", "RECORD 0", "RECORD 0"};
    for (int i = 0; i < PopupRanks::kSongRows; ++i) {
        const PopupRanks::SongView& row = ranks->Songs[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.TxtName->text(), data.GetMusicConfig(levels[i]).Title);
        EXPECT_EQ(row.TxtBest->text(), bests[i]);
        for (int star = 0; star < PopupRanks::kStarsPerSong; ++star)
            EXPECT_EQ(row.Stars[static_cast<std::size_t>(star)]->color,
                      star < stars[i] ? ranks->StarOn : ranks->StarOff)
                << i << "/" << star;
    }
    Escape();
    EXPECT_TRUE(Popups::Stacks().empty()) << "Escape closes the ranks";
}
