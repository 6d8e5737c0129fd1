#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/DataManager.h"
#include "foundation/PlainSingleton.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGrayscale.h"
#include "platform/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play_dialog_fixture.h"
#include "playerdata/BestScores.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/Popups.h"
#include "screens/ResultPopups.h"
#include "screens/SceneName.h"
#include "screens/Scenes.h"
#include "screens/SongResultBar.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "services/GameServicesManager.h"

namespace {
class Results : public PlayDialogFixture {
protected:
    // Songs with these floor strings over the fixture's floor classes; no smashing
    // through red pieces however long the fall.
    void Songs(const std::vector<std::string>& floors) {
        FixtureTowers({"0"});
        std::string music = "level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty\n";
        for (std::size_t i = 0; i < floors.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            music += n + ",100,1,0," + floors[i] + ",Song " + n + ",0,song_" + n + ",easy\n";
        }
        Table("music", music);
        General("fall_destroy_from_floor", "1000");
    }
    // A song of 99 floors (100 with the finish) whose first `gaps` floors are open and
    // the rest red: the ball dies having passed `gaps` of 100.
    static std::string DeathAt(int gaps) { return std::string(gaps, '0') + std::string(99 - gaps, '3'); }

    // Falls until the ball dies or the level is won; whether that happened.
    bool PlayOut() {
        Touch();
        return StepUntil(
            [&] { return Controller().Ball()->State() == EBallState::Die || PlayReport::Count("won") > 0; }, 60);
    }
    // Settles every dialog animation.
    void Settle() { StepSeconds(1.0f); }

    static tw::RectTransform* Button(const Popups& popup, const std::string& name) {
        tw::Transform* found = popup.transform()->Find("Panel/" + name);
        return found ? static_cast<tw::RectTransform*>(found) : nullptr;
    }
    // A finger's tap on a dialog's button.
    void Press(const Popups& popup, const std::string& name) {
        tw::RectTransform* button = Button(popup, name);
        ASSERT_NE(button, nullptr) << name;
        const tw::Vector2 at = button->WorldBounds().center();
        const float now = tw::Time::time();
        input.Press(now, at);
        input.Release(now + 0.001f, at);
        Step(3);
    }
    static bool OnTop(const Popups* popup) {
        return !Popups::Stacks().empty() && Popups::Stacks().back().Get() == popup;
    }
};
}  // namespace

// Arcade level 5, a score of 1000 and 3 diamonds with a bonus rate of 20 (100 at
// level 5): the reward is 13, paid once for a loss and twice for a win.
TEST_F(Results, ALevelPaysItsRewardOnceForALossAndTwiceForAWin) {
    FixtureTowers(std::vector<std::string>(6, "2"));
    General("arcade_score_diamond_bonus_rate", "20");
    General("music_diamond_score_rate", "0");  // the Arcade per-diamond score: diamonds add no points
    struct Case {
        const char* end;
        int paid;
    };
    for (const Case c : {Case{"loss", 13}, Case{"win", 26}}) {
        SCOPED_TRACE(c.end);
        Data().gameMode = EGameMode::Arcade;
        Data().SetArcadePassedLevel(4);  // Arcade plays the level after the passed one
        Play();
        ASSERT_EQ(Data().arcadeLevel, 5);
        Scene().OnPassFloor(200, false);  // 200 floors at level 5
        for (int i = 0; i < 3; ++i) Scene().OnEarnDiamond();
        ASSERT_EQ(Scene().Score(), 1000);
        ASSERT_EQ(Scene().Diamond(), 3);
        const int before = Data().Gold();  // the flying gems have not arrived yet
        if (std::string(c.end) == "loss")
            Scene().ShowResultPopup(false);
        else
            Scene().OnReachTheLastFloor();
        EXPECT_EQ(Data().Gold() - before, c.paid);
        const PlayReport::Level& level = PlayReport::Levels().front();
        EXPECT_EQ(level.gems, c.paid);
        EXPECT_EQ(level.result, std::string(c.end) == "loss" ? "lost" : "won");
        PlayReport::Reset();
    }
}

// Stars by the share of floors passed, shown in the song's dialog and stored only when
// better than before.
TEST_F(Results, ASongsStarsFollowTheShareOfFloorsPassedAndAreNeverLowered) {
    // Each threshold from both sides: 0.3 (songs 4, 5), 0.7 (2, 3) and the whole song (6, 1).
    Songs({"00", DeathAt(69), DeathAt(70), DeathAt(29), DeathAt(30), DeathAt(98)});
    struct Case {
        int song;
        int storedBefore;
        int shown;
        int storedAfter;
    };
    for (const Case c : {Case{1, 0, 3, 3}, Case{2, 0, 1, 1}, Case{3, 0, 2, 2}, Case{2, 3, 1, 3}, Case{3, 2, 2, 2},
                         Case{4, 0, 0, 0}, Case{5, 0, 1, 1}, Case{6, 0, 2, 2}}) {
        SCOPED_TRACE("song " + std::to_string(c.song) + ", stored " + std::to_string(c.storedBefore));
        Data().gameMode = EGameMode::Music;
        Data().musicLevel = c.song;
        DataHelper::SetInt(PrefKeys::MusicStars(c.song), c.storedBefore);
        Play();
        ASSERT_TRUE(PlayOut());
        if (PlayReport::Count("won") == 0) Scene().ShowResultPopup(false);  // as the revive's decline does
        EXPECT_EQ(Data().GetMusicStar(c.song), c.storedAfter);
        PopupResultMusic* popup = PopupResultMusic::Instance();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(OnTop(popup));
        EXPECT_EQ(popup->star, c.shown);
        EXPECT_EQ(popup->level, c.song);
        for (int i = 0; i < 3; ++i) {
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(popup->listObj[index]->activeSelf(), i < c.shown) << "star " << i + 1;
            EXPECT_EQ(popup->goStars[index]->GetComponent<tw::UiGrayscale>()->enabled(), i >= c.shown)
                << "star " << i + 1;
        }
        PlayReport::Reset();
    }
}

// A song won just after an Arcade level was reached advances the Arcade progress too.
TEST_F(Results, FinishingASongAlsoRecordsAnArcadeLevelReachedAboveThePassedOne) {
    Songs({"00"});
    auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;
    struct Case {
        int arcadeLevel;
        int passedBefore;
        int passedAfter;
        bool submitted;
    };
    for (const Case c : {Case{4, 3, 4, true}, Case{4, 4, 4, false}}) {
        SCOPED_TRACE("Arcade level " + std::to_string(c.arcadeLevel) + ", passed " + std::to_string(c.passedBefore));
        Data().gameMode = EGameMode::Music;
        Data().musicLevel = 1;
        Data().arcadeLevel = c.arcadeLevel;
        Data().SetArcadePassedLevel(c.passedBefore);
        Play();
        tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        games.scores.clear();
        ASSERT_TRUE(PlayOut());
        ASSERT_EQ(PlayReport::Count("won"), 1);
        EXPECT_EQ(Data().ArcadePassedLevel(), c.passedAfter);
        std::vector<std::pair<std::string, std::int64_t>> levels, songs;
        for (const auto& score : games.scores) (score.first == "HighestLevel" ? levels : songs).push_back(score);
        const std::vector<std::pair<std::string, std::int64_t>> none, highest{{"HighestLevel", c.arcadeLevel}};
        EXPECT_EQ(levels, c.submitted ? highest : none);
        // The song's first best goes to its board; the same score again sets no new best.
        const std::vector<std::pair<std::string, std::int64_t>> best{{"Song/1", BestScores::Music(1)}};
        EXPECT_EQ(songs, c.submitted ? best : none);
        EXPECT_NE(PopupResultMusic::Instance(), nullptr);
        PlayReport::Reset();
    }
}

TEST_F(Results, WinningArcadeLevel100SubmitsTheAchievementBesideTheLeaderboard) {
    FixtureTowers(std::vector<std::string>(101, "0"));
    auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;
    struct Case {
        int level;
        std::vector<std::string> unlocks;
    };
    for (const Case& c : {Case{99, {}}, Case{100, {"Play100levels"}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Data().gameMode = EGameMode::Arcade;
        Data().SetArcadePassedLevel(c.level - 1);
        Play();
        ASSERT_EQ(Data().arcadeLevel, c.level);
        tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        Step(1);
        games.scores.clear();
        games.unlocks.clear();
        Scene().OnReachTheLastFloor();
        const std::vector<std::pair<std::string, std::int64_t>> highest{{"HighestLevel", c.level}};
        EXPECT_EQ(games.scores, highest);
        EXPECT_EQ(games.unlocks, c.unlocks);
        EXPECT_EQ(Data().arcadeLevel, c.level + 1) << "the next level starts at once";
        EXPECT_TRUE(Popups::Stacks().empty()) << "an Arcade win shows no dialog";
    }
}

// Interstitials come every few won levels (each mode's stored remote count, 3 when
// absent); the count starts again after each request.
TEST_F(Results, EveryFewWinsAskForAnInterstitial) {
    Songs({"00"});
    FixtureTowers(std::vector<std::string>(10, "0"));
    const std::vector<int> everyThird{0, 0, 1, 1, 1, 2, 2}, everySecond{0, 1, 1, 2, 2, 3, 3};
    struct Case {
        EGameMode mode;
        const char* key;  // stored as 2, the other key as 3; nothing stored when null
        const std::vector<int>& shownAfterEachWin;
    };
    for (const Case& c : {Case{EGameMode::Arcade, nullptr, everyThird},
                          Case{EGameMode::Arcade, PrefKeys::number_level_showads, everySecond},
                          Case{EGameMode::Arcade, PrefKeys::number_music_showads, everyThird},
                          Case{EGameMode::Music, PrefKeys::number_music_showads, everySecond},
                          Case{EGameMode::Music, PrefKeys::number_level_showads, everyThird}}) {
        SCOPED_TRACE(std::string(c.mode == EGameMode::Music ? "Music" : "Arcade") + ", " + (c.key ? c.key : "-"));
        auto& network = tw::ServiceBackends::InstallAds(std::make_unique<tw::ScriptedAdNetwork>());
        if (c.key) {  // the first case runs with nothing stored
            DataHelper::SetInt(PrefKeys::number_level_showads, 3);
            DataHelper::SetInt(PrefKeys::number_music_showads, 3);
            DataHelper::SetInt(c.key, 2);
        }
        Data().gameMode = c.mode;
        Data().SetArcadePassedLevel(0);
        Play();
        tw::GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step(1);
        std::vector<int> shown;
        for (std::size_t win = 0; win < c.shownAfterEachWin.size(); ++win) {
            network.interstitialLoaded = true;
            Scene().OnReachTheLastFloor();
            shown.push_back(network.interstitialShows);
        }
        EXPECT_EQ(shown, c.shownAfterEachWin);
    }
}

TEST_F(Results, ThePromotedSongIsTheLowestLockedOneOrAnyButTheLastOnceAllAreUnlocked) {
    struct Case {
        std::vector<std::int32_t> unlocked;
        int songs;
        int promoted;
    };
    for (const Case& c : {Case{{1, 2}, 5, 3}, Case{{2, 1, 4}, 5, 3}, Case{{}, 5, 1}, Case{{1, 3, 2, 5}, 5, 4},
                          Case{{1}, 1, 0}, Case{{1, 2, 3, 3}, 3, 0}}) {
        EXPECT_EQ(ResultPopups::PromotedLevel(c.unlocked, c.songs), c.promoted) << c.unlocked.size() << " unlocked";
    }
    tw::Random::InitState(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(ResultPopups::PromotedLevel({4, 2, 1, 3}, 4));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << "all unlocked: any song but the last";
}

// The retry button does nothing while the dialog opens; then it closes the dialog and
// starts the level afresh.
TEST_F(Results, RetryFromTheArcadeResultStartsANewGameButNotWhileTheDialogOpens) {
    FixtureTowers({"2"});
    Data().gameMode = EGameMode::Arcade;
    Play();
    Scene().OnPassFloor(7, false);
    Scene().ShowResultPopup(false);
    PopupResultNormal* popup = PopupResultNormal::Instance();
    ASSERT_NE(popup, nullptr);
    Step(1);
    ASSERT_TRUE(GameStatics::Current().isAnimating) << "the dialog is still opening";
    Press(*popup, "OnRetry");
    EXPECT_TRUE(OnTop(popup));
    EXPECT_EQ(PlayReport::Levels().size(), 1u);

    Settle();
    GameStatics::Current().playFirst = false;
    Press(*popup, "OnRetry");
    EXPECT_TRUE(GameStatics::Current().playFirst) << "a new game starts a new background track";
    Settle();
    EXPECT_TRUE(Popups::Stacks().empty());
    ASSERT_EQ(PlayReport::Levels().size(), 2u);
    EXPECT_EQ(PlayReport::Levels()[1].level, 1);
    EXPECT_EQ(PlayReport::Levels()[1].result, "unfinished");
    EXPECT_EQ(Scene().Score(), 0);
    EXPECT_FALSE(Scene().isAnim) << "the display waits for the first touch";
    EXPECT_FALSE(GameStatics::Current().isAnimating);
}

// Both dialogs carry the promoted song in their bar, linked back to them; when no
// song qualifies the bar keeps the song it shows.
TEST_F(Results, TheResultDialogsShowThePromotedSongInTheirBar) {
    tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Play();
    DataGameSave::CheckInit();
    std::vector<std::int32_t>& unlocked = DataGameSave::Record()->listUnlockSong;
    unlocked = {1, 2, 4};
    for (EGameMode mode : {EGameMode::Arcade, EGameMode::Music}) {
        Data().gameMode = mode;
        Scene().ShowResultPopup(false);
        Settle();
    }
    const PopupResultNormal* normal = PopupResultNormal::Instance();
    const PopupResultMusic* music = PopupResultMusic::Instance();
    ASSERT_TRUE(normal && normal->barNewSong && music && music->barNewSong);
    EXPECT_EQ(normal->barNewSong->level, 3);
    EXPECT_EQ(music->barNewSong->level, 3);
    EXPECT_EQ(normal->barNewSong->popup2.Get(), normal);
    EXPECT_EQ(music->barNewSong->popup.Get(), music);

    // More entries than songs, every song among them: no song qualifies.
    const int songs = static_cast<int>(GameManager::Instance()->songList.size());
    unlocked.clear();
    for (int level = 1; level <= songs; ++level) unlocked.push_back(level);
    unlocked.push_back(1);
    Data().gameMode = EGameMode::Arcade;
    Scene().ShowResultPopup(false);
    Settle();
    EXPECT_EQ(normal->barNewSong->level, 3);
}

// A reward on a balance near the largest count leaves the balance there instead of
// wrapping round to nothing.
TEST_F(Results, ARewardNeverWrapsTheGemBalance) {
    FixtureTowers({"2"});
    Play();
    Scene().OnPassFloor(500, false);
    Data().SetGold(std::numeric_limits<int>::max() - 5);
    Scene().ShowResultPopup(false);
    EXPECT_EQ(Data().Gold(), std::numeric_limits<int>::max());
}

// The heart marks the song a favourite and back; the close button only closes.
TEST_F(Results, TheSongResultsHeartTogglesTheFavouriteAndCloseOnlyCloses) {
    Songs({"00", "00"});
    Data().gameMode = EGameMode::Music;
    Data().musicLevel = 2;
    Play();
    DataGameSave::CheckInit();
    std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    favourites = {1};
    Scene().ShowResultPopup(false);
    Settle();
    PopupResultMusic* popup = PopupResultMusic::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->heart->color, tw::Color::White());
    Press(*popup, "OnLike");
    EXPECT_EQ(favourites, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(popup->heart->color, popup->red);
    Press(*popup, "OnLike");
    EXPECT_EQ(favourites, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(popup->heart->color, tw::Color::White());

    const std::size_t levels = PlayReport::Levels().size();
    Press(*popup, "OnClose");
    Settle();
    EXPECT_TRUE(Popups::Stacks().empty());
    EXPECT_EQ(PlayReport::Levels().size(), levels) << "no new level";
    EXPECT_EQ(tw::SceneManager::ActiveSceneName(), PlayScene::kName);
}

TEST_F(Results, HomeFromEitherResultGoesToTheHomeScene) {
    Songs({"00"});
    for (EGameMode mode : {EGameMode::Arcade, EGameMode::Music}) {
        SCOPED_TRACE(mode == EGameMode::Music ? "Music" : "Arcade");
        Data().gameMode = mode;
        Play();
        Scenes::Current() = SceneName::PlayScene;
        Scene().ShowResultPopup(false);
        Settle();
        Popups* popup = mode == EGameMode::Music ? static_cast<Popups*>(PopupResultMusic::Instance())
                                                 : static_cast<Popups*>(PopupResultNormal::Instance());
        ASSERT_NE(popup, nullptr);
        Press(*popup, "OnHome");
        EXPECT_EQ(tw::SceneManager::ActiveSceneName(), SceneNameText(SceneName::Home));
        EXPECT_TRUE(Popups::Stacks().empty());
        EXPECT_FALSE(GameStatics::Current().isAnimating);
    }
}

// Sharing keeps the picture and says so; it holds the tap lock for two seconds, so the
// other buttons wait.
TEST_F(Results, SharingTheScreenSaysSoAndLocksTheButtonsForTwoSeconds) {
    // No desktop handler to hand the picture to, for this test only.
    struct PathSwap {
        std::string saved;
        explicit PathSwap(const std::string& path) : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
            setenv("PATH", path.c_str(), 1);
        }
        ~PathSwap() { setenv("PATH", saved.c_str(), 1); }
    } pathSwap(DataDir().string());
    FixtureTowers({"2"});
    Play();
    Scene().ShowResultPopup(false);
    Settle();
    PopupResultNormal* popup = PopupResultNormal::Instance();
    ASSERT_NE(popup, nullptr);
    Press(*popup, "OnShare");
    EXPECT_TRUE(GameStatics::Current().isAnimating);
    StepSeconds(1.8f);
    Press(*popup, "OnRetry");
    EXPECT_TRUE(OnTop(popup)) << "retry waits while the share holds the lock";
    StepSeconds(0.3f);
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    ASSERT_NE(Toast::Instance(), nullptr) << "the player is told the picture was saved";
    EXPECT_EQ(Toast::Instance()->txtContent->text(), ResultPopups::kScreenshotSaved);
    Press(*popup, "OnRetry");
    Settle();
    EXPECT_TRUE(Popups::Stacks().empty());
}
