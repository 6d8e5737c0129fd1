/*
 * Drives the home screen and its dialogs frame by frame against scripted services, then checks the
 * widgets, the running save record and, in places, the save file. A test usually seeds preferences
 * or the save, calls Enter(), opens a dialog or scrolls the song list, calls the handlers a tap
 * would reach, and lets frames pass with Step or StepSeconds before it looks. Where a test calls
 * Enter() again, the scene is loaded anew over the same save, so the order of the rounds matters.
 * Log sinks and the content URL are process-wide and are put back at the end of the tests that set
 * them.
 */
#include <gtest/gtest.h>

#include "app/DialogPilot.h"
#include "app/HomeTour.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <thread>

#include "content/Downloads.h"
#include "home_scene_fixture.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/services/ScriptedCloud.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/ButtonShop.h"
#include "screens/DesktopKeys.h"
#include "screens/HomeManager.h"
#include "screens/HomeReport.h"
#include "screens/ListScrollGift.h"
#include "screens/PopupFreeGift.h"
#include "screens/PopupShop.h"
#include "screens/PopupWatchAd.h"
#include "screens/PurchaseCelebration.h"
#include "screens/RewardCountdown.h"
#include "screens/Scenes.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongCellView.h"
#include "screens/SongListController.h"
#include "screens/SongUnlocks.h"
#include "services/GameServicesManager.h"
#include "support/OggFiles.h"

namespace {
// The purchase tests use exactly these prices and one gem less, so the four constants have to
// agree with the shipped songs and balls.
constexpr int kPricedSong = 3;  // built in, 200 gems
constexpr int kPricedSongCost = 200;
constexpr int kPricedBall = 3;  // 150 gems
constexpr int kPricedBallCost = 150;

// The home scene with the run's song list, the scripted ad network and a fresh save.
class Home : public HomeSceneFixture {
protected:
    // The home scene, with the scene's ad manager started.
    void Enter() {
        // EnterHome loads the scene directly, so the current scene is recorded here first;
        // whatever asks for it during the load already finds Home.
        Scenes::Current() = SceneName::Home;
        EnterHome();
        StartAds();
    }
    // Fires the click handlers directly, without pointer input. A missing button ends only this
    // helper, as ASSERT returns from the function it stands in; the calling test runs on.
    static void Press(tw::Transform* under, const char* name) {
        tw::Button* button = Popups::FindButton(under, name);
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }
    // Looked up again on each call, because a reference kept across Enter() could point into the
    // scene that was left.
    HomeManager& Manager() { return *HomeManager::Instance(); }
    SongListController& List() { return *SongListController::Instance(); }
    // Null when the song is scrolled out of view. Rows are recycled, so the result stands for this
    // song only until the list moves; songs further down need a JumpToIndex and a Step first.
    SongCellView* Row(int level) {
        for (tw::ListViewCell* cell : List().myScroller->visibleCells())
            if (auto* row = dynamic_cast<SongCellView*>(cell); row && row->level == level) return row;
        return nullptr;
    }
    // What the save file on disk says, as a fresh start would read it.
    static DataGameModel OnDisk() {
        // The shared pointer keeps the running record alive while the load puts the file's
        // contents in its place. The file's version is copied out before the running record
        // returns, so the test goes on with the same object and its unsaved changes.
        const std::shared_ptr<DataGameModel> running = DataGameSave::Record();
        DataGameSave::LoadLocalUserData();
        DataGameModel disk = *DataGameSave::Record();
        DataGameSave::Record() = running;
        return disk;
    }
};

// 3725 is 3600 + 2 x 60 + 5 and reads 1:02:05, while 125 reads 2:05: minutes are padded only
// behind an hour. 90000 seconds stay 25 hours instead of wrapping at a day, and a negative time
// reads 0:00.
TEST(RewardCountdownText, MinutesUnderAnHourHoursFromAnHourNeverWrapped) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{0, "0:00"},       {125, "2:05"},       {3599, "59:59"}, {3600, "1:00:00"},
                 {3725, "1:02:05"}, {90000, "25:00:00"}, {-5, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(RewardCountdown::Text(c.seconds), c.text) << c.seconds;
}

TEST(RewardCountdownText, AClockSetBackLocksForAtMostOneDelay) {
    // The delay is in minutes: a target ten days ahead is cut to 10 x 60 = 600 seconds. The cut
    // value does not depend on the running clock, so it can be compared exactly.
    EXPECT_DOUBLE_EQ(RewardCountdown::Remaining(DateTime::Now().AddSeconds(10 * 86400.0), 10), 600.0);
    // A moment already past stays negative and is not raised to zero.
    EXPECT_LT(RewardCountdown::Remaining(DateTime::Now().AddSeconds(-1), 10), 0.0);
    // Uncut, the result shrinks between the two readings of the clock, hence the tolerance of a
    // second.
    EXPECT_NEAR(RewardCountdown::Remaining(DateTime::Now().AddSeconds(125), 10), 125.0, 1.0);
}

TEST_F(Home, TheVideoButtonShowsOnlyWhenSwitchedOnAndIsReadyOnAFreshInstall) {
    const struct {
        std::optional<int> stored;
        bool shown;
    } cases[] = {{std::nullopt, false}, {0, false}, {2, false}, {1, true}};
    // The unset case has to run first, since a preference written by a later round is not removed
    // again. Only a stored 1 shows the button; 2 hides it just as 0 does.
    for (const auto& c : cases) {
        if (c.stored) DataHelper::SetInt(PrefKeys::home_show_reward, *c.stored);
        Enter();
        EXPECT_EQ(Manager().btnAd->activeSelf(), c.shown) << c.stored.value_or(-1);
        EXPECT_EQ(Manager().canCollect, c.shown);
        EXPECT_EQ(Manager().txtTime->text(), "");
    }
}

TEST_F(Home, AVideoRewardPaysSavesTheLockAndCountsDownFromAtMostTheDelay) {
    DataHelper::SetInt(PrefKeys::home_show_reward, 1);
    Enter();
    Data().SetGold(5);
    EXPECT_EQ(Manager().txtGem->text(), HomeManager::GemText(5)) << "the gem label follows every change";
    Manager().WatchAd();
    // The second lets the dialog finish opening before its claim button is pressed; the next one
    // lets the ad start before the network reports it as watched.
    StepSeconds(1);
    Press(PopupWatchAd::Instance()->transform(), "OnClaim");
    StepSeconds(1);
    network->FinishRewarded(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Data().Gold(), 5 + Data().AdVideoGem());
    EXPECT_FALSE(Manager().canCollect);
    const std::string label = Manager().txtTime->text();
    // Half a second after the reward the countdown is within its first second, so the label is one
    // below the full delay: a delay of 10 minutes would read 9:59.
    EXPECT_EQ(label, RewardCountdown::Text(Data().TimeDelay() * 60LL - 1)) << label;
    Manager().WatchAd();
    EXPECT_TRUE(Popups::Stacks().empty()) << "a locked button opens nothing";
    EXPECT_EQ(OnDisk().homeAd, DataGameSave::Record()->homeAd) << "the lock reached the save file at once";
}

TEST_F(Home, JumpClampsToTheListAndDoesNothingWithoutASong) {
    // On tab 0 the row stops three short of the count: positions 11 and 40 of 12 both give 9, and
    // with 2 songs the result is 0, not -1. On tab 1, positions 4 and 5 of 6 give 3 and 4, while 3
    // stays 3. A position of -1 or an empty list gives -1, no jump.
    const struct {
        int tab, position, count, row;
    } cases[] = {{0, 0, 12, 0}, {0, 11, 12, 9}, {0, 40, 12, 9}, {0, 0, 2, 0}, {1, 3, 6, 3},
                 {1, 4, 6, 3},  {1, 5, 6, 4},   {1, -1, 6, -1}, {1, 0, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(SongListController::JumpRow(c.tab, c.position, c.count), c.row) << c.tab << " " << c.position;
    Enter();
    List().myScroller->SetScrollPosition(300);
    Data().musicLevel = -1;
    List().Jump();
    EXPECT_EQ(List().myScroller->scrollPosition(), 300) << "no selected song, no jump";
}

TEST_F(Home, TheFavouritesTabKeepsTheSelectionAndAHeartOnARecycledRowMarksItsOwnSong) {
    Enter();
    Data().musicLevel = 1;
    // Six rows down, the first visible row has to show a song after the first. That exposes a
    // heart that would still act on the song the row showed earlier.
    List().myScroller->SetScrollPosition(SongListController::kCellSize * 6);
    Step();
    SongCellView* row = List().myScroller->visibleCells().empty()
                            ? nullptr
                            : dynamic_cast<SongCellView*>(List().myScroller->visibleCells().front());
    ASSERT_NE(row, nullptr);
    const int level = row->level;
    ASSERT_GT(level, 1) << "the row was recycled for a later song";
    row->OnLike();
    EXPECT_EQ(DataGameSave::Record()->listFavoriteSong, std::vector<std::int32_t>{level});
    auto* tabs = tw::FindObjectOfType<SelectMusicManager>();
    // Song 1 is selected but is not a favourite, so the list now shows one song without the
    // selected one. The selection must survive that and still be there when all songs return.
    tabs->OnSelectTabFavorite();
    EXPECT_EQ(List().data.size(), 1u);
    EXPECT_EQ(Data().musicLevel, 1);
    tabs->OnSelectTabAll();
    EXPECT_EQ(List().data.size(), GameManager::Instance()->songList.size());
    EXPECT_EQ(Data().musicLevel, 1);
    EXPECT_TRUE(GameManager::Instance()->songList[0].Selected());
    GameStatics::Current().currentTab = 0;
}

TEST_F(Home, ASongBoughtWithExactlyItsPriceIsOnDiskBeforePlayAndOneGemShortChangesNothing) {
    // The short round, 199 gems, goes first: the second round enters with the same save and needs
    // the song still locked.
    for (const int gold : {kPricedSongCost - 1, kPricedSongCost}) {
        Enter();
        Data().SetGold(gold);
        // List positions start at 0 and song levels at 1, so song 3 is at index 2.
        List().myScroller->JumpToIndex(kPricedSong - 1);
        Step();
        SongCellView* row = Row(kPricedSong);
        ASSERT_NE(row, nullptr);
        row->OnSelectSong();
        const bool enough = gold == kPricedSongCost;
        EXPECT_EQ(Data().Gold(), enough ? 0 : gold);
        // Read before another frame runs, so a save made later, during the change to play, cannot
        // pass for one made by the purchase.
        const auto onDisk = OnDisk().listUnlockSong;
        EXPECT_EQ(std::count(onDisk.begin(), onDisk.end(), kPricedSong), enough ? 1 : 0);
        EXPECT_EQ(Data().gameMode, enough ? EGameMode::Music : EGameMode::Arcade);
        Step(2);
    }
}

TEST_F(Home, LockedSongRowsAreGreyAndOwnedOnesKeepTheirDifficultyColour) {
    Enter();
    // Both songs are close enough to the top to be in view without a jump.
    SongCellView* owned = Row(1);
    SongCellView* locked = Row(kPricedSong);
    ASSERT_TRUE(owned && locked);
    EXPECT_NE(owned->bar->sprite(), owned->barLockedSpr);
    EXPECT_EQ(locked->bar->sprite(), locked->barLockedSpr);
}

TEST_F(Home, EveryLockedBallShowsItsPriceOnItsTileAndAVideoBuyIsCelebrated) {
    Enter();
    PopupShop::Show();
    StepSeconds(1);
    PopupShop& shop = *PopupShop::Instance();
    for (const tw::Ref<ButtonShop>& button : shop.listButton) {
        // Ball ids start at 1, so ball n is at index n - 1 in the ball table, and in listButton as
        // well.
        const BallModel& ball = Data().Balls()[static_cast<std::size_t>(button->ballId - 1)];
        const bool owned = Data().IsBallBought(ball.id);
        EXPECT_EQ(button->goLock->activeInHierarchy(), !owned) << ball.id;
        if (!owned) {
            EXPECT_EQ(button->txtPrice->text(),
                      ball.price > 0 ? PopupShop::PriceText(ball.price) : std::string(PopupShop::kVideoMark))
                << ball.id;
        }
    }
    // A price of zero or less marks a ball that is paid for with a video. The first one not yet
    // owned is taken.
    const auto video = std::find_if(Data().Balls().begin(), Data().Balls().end(), [](const BallModel& ball) {
        return ball.price <= 0 && !Data().IsBallBought(ball.id);
    });
    ASSERT_NE(video, Data().Balls().end());
    shop.listButton[static_cast<std::size_t>(video->id - 1)]->OnSelect();
    shop.OnBuy();
    StepSeconds(1);
    EXPECT_FALSE(shop.celebration->IsPlaying()) << "nothing before the video is watched";
    network->FinishRewarded(true);
    StepSeconds(0.2f);
    EXPECT_TRUE(shop.celebration->IsPlaying());
    EXPECT_FALSE(shop.listButton[static_cast<std::size_t>(video->id - 1)]->goLock->activeInHierarchy());
    // The celebration has to end by itself: it runs 0.2 seconds after the video and must be over
    // 1.5 seconds later, so it may last about 1.7 seconds at most.
    StepSeconds(1.5f);
    EXPECT_FALSE(shop.celebration->IsPlaying()) << "the gems land";
}

TEST_F(Home, AShopBuyWithExactlyEnoughEquipsAndOneGemShortChangesNothing) {
    // 149 gems come before 150, so the failed purchase leaves the ball for sale in the second
    // round.
    for (const int gold : {kPricedBallCost - 1, kPricedBallCost}) {
        Enter();
        Data().SetGold(gold);
        PopupShop::Show();
        StepSeconds(1);
        PopupShop& shop = *PopupShop::Instance();
        shop.listButton[kPricedBall - 1]->OnSelect();
        EXPECT_NE(Data().BallId(), kPricedBall) << "highlighting a ball for sale does not equip it";
        shop.OnBuy();
        const bool enough = gold == kPricedBallCost;
        EXPECT_EQ(shop.celebration->IsPlaying(), enough) << "a purchase, and only a purchase, is celebrated";
        EXPECT_EQ(Data().IsBallBought(kPricedBall), enough);
        EXPECT_EQ(Data().Gold(), enough ? 0 : gold);
        EXPECT_EQ(Data().BallId() == kPricedBall, enough);
        EXPECT_EQ(shop.txtPrice->text(), enough ? "PLAY" : PopupShop::PriceText(kPricedBallCost));
        EXPECT_EQ(shop.contentBuy->text(), enough ? PopupShop::kEquipped : "Unlock ball");
        // After a purchase the button reads PLAY, so a second tap that was let through would start
        // a run. No frame has passed since the first tap, so its lock must still hold.
        shop.OnBuy();
        EXPECT_EQ(Data().gameMode, EGameMode::Arcade) << "a second tap within the lock starts nothing";
        EXPECT_EQ(tw::SceneManager::ActiveSceneName(), "Home");
    }
}

TEST_F(Home, WithEveryBallOwnedTheGiftListHoldsOnlyTheGiftSongs) {
    // Done before the gift list is built; a ball still missing from the save could otherwise turn
    // up in it as a gift.
    for (int id = 1; id <= DataManager::BallCount; ++id) Data().BoughtBall(id);
    Enter();
    PopupFreeGift::Show();
    StepSeconds(1);
    const ListScrollGift& gifts = *PopupFreeGift::Instance()->listData;
    ASSERT_FALSE(gifts.data.empty());
    for (const GiftInfo& gift : gifts.data) {
        EXPECT_EQ(gift.type, TypeGift::Song);
        // A price of -1 marks a song that is had as a gift and not for gems.
        EXPECT_EQ(gift.song->price, -1);
    }
    EXPECT_EQ(PopupFreeGift::Instance()->txtTime->text(), "Free");
    PopupFreeGift::Instance()->OnClaimGem();
    const int after = Data().Gold();
    PopupFreeGift::Instance()->OnClaimGem();
    EXPECT_EQ(Data().Gold(), after) << "the second claim waits for the countdown";
    // The balance equals one gift exactly because the fresh save starts without gems and only the
    // first claim paid.
    EXPECT_EQ(after, Data().AdVideoGemGift());
}

TEST_F(Home, AGiftClaimedOnAFullBalanceKeepsItFull) {
    Enter();
    // One gem below the largest int: a gift of more than one gem would overflow the balance if the
    // sum were not capped.
    Data().SetGold(std::numeric_limits<int>::max() - 1);
    PopupFreeGift::Show();
    StepSeconds(1);
    PopupFreeGift::Instance()->OnClaimGem();
    EXPECT_EQ(Data().Gold(), std::numeric_limits<int>::max());
}

// A gift time far ahead (a clock that was set forward, then back) locks the gift for at
// most one delay in the dialog's own countdown, not for the days the save file says.
TEST_F(Home, TheFreeGiftCountsDownFromAtMostOneDelayWhateverTheSaveSays) {
    DataGameSave::Record()->giftCountTime = DateTime::Now().AddSeconds(30 * 86400.0);
    Enter();
    PopupFreeGift::Show();
    StepSeconds(1);
    const PopupFreeGift& gift = *PopupFreeGift::Instance();
    EXPECT_FALSE(gift.canCollect);
    // Uncut, thirty days would read about 720 hours. Cut to one delay, the label shows that delay
    // less the second that has passed since the dialog opened.
    EXPECT_EQ(gift.txtTime->text(), RewardCountdown::Text(Data().TimeDelay() * 60LL - 1));
    // A whole delay on top of the second already spent carries the countdown past its end.
    StepSeconds(Data().TimeDelay() * 60.0f, 0.5f);
    EXPECT_TRUE(gift.canCollect);
    EXPECT_EQ(gift.txtTime->text(), "Free");
}

// Every unlock path reports the 20-song achievement once the twentieth song is in the list: the
// catalogue holds twenty songs to unlock, from the two a player starts with.
TEST_F(Home, TheTwentiethUnlockedSongReportsTheAchievement) {
    // The scripted service is installed and signed in before the manager is added, so the manager
    // finds it ready from its first frame.
    tw::ScriptedGameServices& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;
    tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
    Step();
    ASSERT_GE(Data().MusicHighestLevel(), 20);
    EXPECT_EQ(DataGameSave::Record()->listUnlockSong, (std::vector<std::int32_t>{1, 2}));
    // Levels 3 to 19 add 17 songs to the two owned at the start, which makes 19, one short of the
    // achievement.
    for (int level = 3; level <= 19; ++level) SongUnlocks::Unlock(level);
    EXPECT_TRUE(games.unlocks.empty()) << "19 songs";
    // A duplicate entry would bring the list to 20 and report too early, so a repeated unlock must
    // leave it at 19.
    SongUnlocks::Unlock(19);
    EXPECT_EQ(DataGameSave::Record()->listUnlockSong.size(), 19u) << "an unlocked song is never added twice";
    SongUnlocks::Unlock(20);
    EXPECT_EQ(games.unlocks, std::vector<std::string>{"Unlock20songs"});
}

// A downloaded song whose file does not decode: its row goes back to idle, with one log line.
TEST_F(Home, ASongFileThatDoesNotLoadReturnsItsRowToIdle) {
    constexpr int kDownloadedSong = 7;  // not built in
    std::filesystem::create_directories(DataDir() / "songs");
    // The file name makes song 7 count as downloaded, while the contents cannot be decoded as Ogg
    // audio.
    std::ofstream(DataDir() / "songs" / "midnight_spiral.ogg") << "not a song";
    Enter();
    List().myScroller->JumpToIndex(kDownloadedSong - 1);
    Step();
    SongCellView* row = Row(kDownloadedSong);
    ASSERT_NE(row, nullptr);
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be taken out again before the test
    // returns.
    tw::Log::SetSink([&](tw::LogLevel, std::string_view line) {
        if (line.find("SongCellView") != std::string_view::npos) lines.emplace_back(line);
    });
    row->OnPlayMusic();
    // The song is selected as soon as it is tapped; the load fails in the frames that follow and
    // takes the selection back.
    EXPECT_EQ(Data().musicLevel, kDownloadedSong);
    Step(3);
    tw::Log::SetSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(Data().musicLevel, kDownloadedSong);
    EXPECT_FALSE(GameStatics::Current().isPlaySong);
    // The play sprites follow the row's state: 0 is idle, 1 playing and 2 still to be downloaded.
    EXPECT_EQ(row->playImg->sprite(), row->playSpr[0]);
    GameStatics::Current().isPlaySong = true;
}

// A song fetched from its row while the list scrolls on: the row that shows the song
// when the download ends shows it playing, the row that was tapped and now shows
// another song shows that one idle, and the song then starts in Music mode from its
// row. Scrolled back to the song before the end (another row shows it by then), or
// still away from it (the list jumps to it), both end the same. A download that fails
// leaves the row that shows the song idle.
TEST_F(Home, ASongDownloadedWhileItsRowIsRecycledEndsOnTheRowThatShowsIt) {
    constexpr int kSong = 7;                          // not built in, 400 gems
    tw::Device::SetContentUrl("http://127.0.0.1:1");  // loopback: the network counts as reachable
    const struct {
        bool onServer, scrolledBack;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.onServer ? "served" : "missing") + (c.scrolledBack ? ", back" : "");
        auto& cloud = tw::ServiceBackends::Install(std::make_unique<tw::ScriptedCloud>());
        // Without this entry the cloud has no such song, which is how the failing rounds get their
        // failed download.
        if (c.onServer)
            cloud.storage["music/midnight_spiral.ogg"] = OggFiles::ReadBytes(
                std::filesystem::path(TW_SOURCE_DIR) / "tools/content/storage/music/midnight_spiral.ogg");
        // Answers wait for Release(), so the download is surely still running while the list is
        // scrolled away and back.
        cloud.holdAnswers = true;
        Enter();
        List().myScroller->JumpToIndex(kSong - 1);
        Step();
        SongCellView* tapped = Row(kSong);
        ASSERT_NE(tapped, nullptr) << name;
        const int before = Data().musicLevel;
        tapped->OnPlayMusic();
        Step();
        EXPECT_TRUE(tapped->linedown->activeSelf()) << name << ": the spinner turns while it downloads";
        List().myScroller->SetScrollPosition(0);  // the first songs
        Step(2);
        ASSERT_NE(tapped->level, kSong) << name << ": the tapped row now shows another song";
        EXPECT_FALSE(tapped->linedown->activeSelf()) << name;
        if (c.scrolledBack) {
            // Half a row a frame, as a drag goes: the rows are reused one by one, so
            // another row than the tapped one comes to show the song.
            for (float at = 0; at <= SongListController::kCellSize * (kSong - 1);
                 at += SongListController::kCellSize / 2) {
                List().myScroller->SetScrollPosition(at);
                Step();
            }
            Step();
            ASSERT_NE(Row(kSong), nullptr) << name;
            EXPECT_TRUE(Row(kSong)->linedown->activeSelf()) << name << ": the row showing the song shows the download";
        }
        // A fetched song is put in place on a worker thread: frames go on, with a little real waiting.
        for (int frame = 0; frame < 10000 && Downloads::Instance()->Busy(); ++frame) {
            // Released in each frame, so that a request made after an earlier answer is let
            // through too. The frame limit ends the loop if a download hangs, and the Busy() check
            // below then fails.
            cloud.Release();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step(2);
        EXPECT_FALSE(Downloads::Instance()->Busy()) << name;
        SongCellView* shown = Row(kSong);
        // The tapped row may by now have been reused for the downloaded song itself; it is checked
        // here only when it shows another one.
        if (tapped->level != kSong) {
            EXPECT_FALSE(tapped->linedown->activeSelf()) << name;
        }
        if (!c.onServer) {
            EXPECT_EQ(Data().musicLevel, before) << name;
            // A failed download does not move the list, so in the round that stayed at the top the
            // song's row has to be brought into view first.
            if (!shown) {
                List().myScroller->JumpToIndex(kSong - 1);
                Step();
                shown = Row(kSong);
            }
            ASSERT_NE(shown, nullptr) << name;
            EXPECT_FALSE(shown->linedown->activeSelf()) << name << ": the row is idle again";
            EXPECT_EQ(shown->playImg->sprite(), shown->playSpr[2]) << name << ": still to be downloaded";
            // Nothing was stored or selected in a failed round, so the clean-up at the end of the
            // loop is not needed.
            continue;
        }
        EXPECT_EQ(Data().musicLevel, kSong) << name;
        ASSERT_NE(shown, nullptr) << name << ": the list shows the downloaded song";
        EXPECT_FALSE(shown->linedown->activeSelf()) << name;
        EXPECT_EQ(shown->playImg->sprite(), shown->playSpr[1]) << name << ": shown playing";
        for (tw::ListViewCell* cell : List().myScroller->visibleCells())
            if (auto* row = dynamic_cast<SongCellView*>(cell); row && row != shown) {
                EXPECT_FALSE(row->linedown->activeSelf()) << name << ", row of song " << row->level;
                EXPECT_NE(row->playImg->sprite(), row->playSpr[1]) << name << ", row of song " << row->level;
            }
        // Downloading does not pay for the song: the first served round buys it here for its 400
        // gems.
        Data().SetGold(400);
        shown->OnSelectSong();
        StepSeconds(1.5f);
        EXPECT_EQ(tw::SceneManager::ActiveSceneName(), PlayScene::kName) << name;
        EXPECT_EQ(Data().gameMode, EGameMode::Music) << name;
        ASSERT_FALSE(PlayReport::Levels().empty()) << name;
        EXPECT_EQ(PlayReport::Levels().back().mode, "Music") << name;
        EXPECT_EQ(PlayReport::Levels().back().level, kSong) << name;
        // Without the removal and the recheck, the next round would find the song on the device
        // and would not download it again.
        std::filesystem::remove(DataDir() / "songs" / "midnight_spiral.ogg");
        Downloads::Instance()->Songs().Recheck();
        Data().musicLevel = before;
    }
    tw::Device::SetContentUrl("");
}

// The bot's home tour takes the videos a player is offered: the home video when its
// button shows, and on every third visit a video gift (a ball here), which plays at once.
TEST_F(Home, TheBotWatchesTheHomeVideoWhenShownAndAVideoGiftOnEveryThirdVisit) {
    DataHelper::SetInt(PrefKeys::home_show_reward, 1);
    HomeTour tour;
    DialogPilot pilot;
    int shown = 0;
    // Plays for at most 1800 frames, 30 seconds at 60 a second, and returns whether the goal was
    // reached. Comparing the network's show count with `shown` finishes each video once, in the
    // frame it appears.
    auto tourUntil = [&](auto done) {
        for (int frame = 0; frame < 60 * 30 && !done(); ++frame) {
            tour.Drive(1.0f / 60.0f, pilot);
            Step();
            if (network->rewardedShows > shown) {
                ++shown;
                network->FinishRewarded(true);
            }
        }
        return done();
    };
    const auto videos = [] { return HomeReport::Get(HomeReport::VideosWatched); };
    Enter();
    const int gems = Data().Gold();
    ASSERT_TRUE(tourUntil([&] { return videos() == 1; }));
    EXPECT_FALSE(Manager().canCollect) << "the home video was the one watched";
    // A lower bound, since the tour may collect other gems on its way to the video.
    EXPECT_GE(Data().Gold(), gems + Data().AdVideoGem());
    // The second visit is left without a single frame of the tour, so entering alone has to count
    // as a visit.
    Enter();
    Enter();  // the third visit
    const int ball = Data().BallId();
    ASSERT_TRUE(tourUntil([] { return tw::SceneManager::ActiveSceneName() == PlayScene::kName; }));
    // One home video and one gift: the home button is still locked from the first visit and cannot
    // add another.
    EXPECT_EQ(videos(), 2);
    EXPECT_NE(Data().BallId(), ball) << "the gift ball is equipped";
    EXPECT_TRUE(Data().IsBallBought(Data().BallId()));
    EXPECT_EQ(Data().gameMode, EGameMode::Arcade);
}

// The song rows outlive the home screen: the next visit binds the same rows again, to
// its own list, instead of making new ones.
TEST_F(Home, ANewVisitBindsTheRowsOfTheLastOneAgain) {
    Enter();
    // Rows are recognised by the addresses of their game objects, which stay the same only if the
    // objects survive the change of scene.
    std::set<tw::GameObject*> rows;
    for (tw::ListViewCell* cell : List().myScroller->visibleCells()) rows.insert(cell->gameObject());
    ASSERT_FALSE(rows.empty());
    tw::SceneManager::LoadSceneNow("MainZephyrScene");
    Step();
    // Starts the selection on song 1, so the move to song 2 at the end can be seen on both songs.
    Data().musicLevel = 1;
    Enter();
    ASSERT_FALSE(List().myScroller->visibleCells().empty());
    for (tw::ListViewCell* cell : List().myScroller->visibleCells()) {
        EXPECT_TRUE(rows.contains(cell->gameObject())) << "row " << cell->dataIndex() << " was made anew";
        auto* row = dynamic_cast<SongCellView*>(cell);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->level, cell->dataIndex() + 1);
        EXPECT_EQ(row->txtSongTitle->text(), GameManager::Instance()->songList[row->dataIndex].data()->title);
    }
    // A kept row reports to this visit's list: choosing it marks only its song.
    SongCellView* second = Row(2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->selected);
    EXPECT_TRUE(GameManager::Instance()->songList[0].Selected());
    // Runs the callback the list gave the row. One still bound to the last visit's list would
    // leave this visit's songs unchanged.
    second->selected(second);
    EXPECT_TRUE(GameManager::Instance()->songList[1].Selected());
    EXPECT_FALSE(GameManager::Instance()->songList[0].Selected());
}

// Songs neither shipped nor downloaded are known to be absent: asking for them is no failed load.
TEST_F(Home, SongsNotOnTheDeviceAreNotLoggedAsFailedLoads) {
    std::vector<std::string> lines;
    tw::Log::SetSink([&](tw::LogLevel, std::string_view line) {
        if (line.find("LoadAs") != std::string_view::npos) lines.emplace_back(line);
    });
    // The second visit binds rows kept from the first, so both fresh and reused rows ask for each
    // song.
    for (int visit = 0; visit < 2; ++visit) {
        Enter();
        for (int level = 1; level <= static_cast<int>(GameManager::Instance()->songList.size()); ++level) {
            List().myScroller->JumpToIndex(level - 1);
            Step();
        }
        tw::SceneManager::LoadSceneNow("MainZephyrScene");
        Step();
    }
    tw::Log::SetSink(nullptr);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    Enter();
    List().myScroller->JumpToIndex(6);
    Step();
    SongCellView* row = Row(7);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->CheckAudio()) << "song 7 is neither shipped nor downloaded";
}

TEST_F(Home, RegainingFocusRestartsTheEqualiserWithoutPilingUpColourCycles) {
    Enter();
    // The baseline for the three focus changes: a colour cycle started without ending the one
    // before would leave up to three tweens more.
    const int running = tw::Tweens::ActiveCount();
    for (int i = 0; i < 3; ++i) {
        tw::Engine::ApplicationFocus(false);
        tw::Engine::ApplicationFocus(true);
        Step();
    }
    EXPECT_EQ(tw::Tweens::ActiveCount(), running);
}

TEST_F(Home, EscapeClosesTheTopDialogButNotDuringItsAnimation) {
    // Made before Home is loaded, so it has to outlive the change of scene to read the keys.
    tw::GameObject::Create("DesktopKeys")->AddComponent<DesktopKeys>();
    Enter();
    PopupShop::Show();
    tw::Input::PushKey(tw::Key::Escape, true);
    tw::Input::PushKey(tw::Key::Escape, false);
    Step(2);
    EXPECT_EQ(Popups::Stacks().size(), 1u) << "the opening animation holds the tap lock";
    StepSeconds(1);
    // The same key again, now that a second has let the opening animation finish and release the
    // lock.
    tw::Input::PushKey(tw::Key::Escape, true);
    tw::Input::PushKey(tw::Key::Escape, false);
    StepSeconds(1);
    EXPECT_TRUE(Popups::Stacks().empty());
}
}  // namespace
