#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "authored/SongCellTemplate.h"
#include "content/Downloads.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ScriptedCloud.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play_dialog_fixture.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/PopupDownload.h"
#include "screens/PopupMidGame.h"
#include "screens/PopupRating.h"
#include "screens/PopupResultMusic.h"
#include "screens/Popups.h"
#include "screens/SongResultBar.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "support/MusicStarts.h"
#include "support/OggFiles.h"

namespace {
constexpr int kSongCount = 32;             // songs of the shipped table
constexpr int kFirstLockedSong = 3;        // built in; songs 1 and 2 start unlocked
constexpr int kDownloadOnlySong = 7;       // not built in, priced in gems
constexpr int kDownloadOnlyVideoSong = 8;  // not built in, unlocked by a video

class Offers : public PlayDialogFixture {
protected:
    void SetUp() override {
        PlayDialogFixture::SetUp();
        FixtureTowers({"0", "0", "0"});
        ShortSongs();
        tw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Play();
    }
    // The play scene, with the scene's ad manager started.
    void Play() {
        PlayFixture::Play();
        StartAds();
    }
    void TearDown() override {
        tw::Device::SetContentUrl("");
        PlayDialogFixture::TearDown();
    }
    // A content server on this machine: the network counts as reachable.
    static void Online() { tw::Device::SetContentUrl("http://127.0.0.1:9"); }
    // A cloud on this machine that serves the download-only song.
    static void ServeDownloadOnlySong() {
        Online();
        auto& cloud = tw::ServiceBackends::Install(std::make_unique<tw::ScriptedCloud>());
        cloud.storage["music/midnight_spiral.ogg"] = OggFiles::ReadBytes(
            std::filesystem::path(TW_SOURCE_DIR) / "tools/content/storage/music/midnight_spiral.ogg");
    }
    // Frames for `seconds`, with a little real waiting (a song is put in place on a worker
    // thread): how many times the music started meanwhile.
    int MusicStartsWithin(float seconds) {
        MusicStarts starts;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            starts.Sample();
        }
        return starts.count();
    }

    // The shipped songs, each one floor long.
    void ShortSongs() {
        std::ifstream in(tw::Resources::AssetRoot() / "Configs" / "music.csv");
        std::string text, line;
        for (int row = 0; std::getline(in, line); ++row) {
            if (row > 0) {
                std::vector<std::string> cells;
                for (std::size_t start = 0, end; start <= line.size(); start = end + 1) {
                    end = std::min(line.find(',', start), line.size());
                    cells.push_back(line.substr(start, end - start));
                }
                cells[4] = "0";
                line.clear();
                for (const std::string& cell : cells) line += (line.empty() ? "" : ",") + cell;
            }
            text += line + "\n";
        }
        Table("music", text);
    }
    // Every ball owned, or only the starting one; then with `missing` not owned.
    static void OwnBalls(bool all, int missing = 0) {
        for (int id = 1; id <= DataManager::BallCount; ++id)
            DataHelper::SetInt(PrefKeys::BallOwned(id), (all || id == 1) && id != missing ? 1 : 0);
    }
    static void UnlockAllSongs() {
        DataGameSave::Record()->listUnlockSong.clear();
        for (int level = 1; level <= kSongCount; ++level) DataGameSave::Record()->listUnlockSong.push_back(level);
    }
    static bool OnTop(const Popups* popup) {
        return !Popups::Stacks().empty() && Popups::Stacks().back().Get() == popup;
    }
    static bool IsOpen(const Popups* popup) {
        for (const auto& open : Popups::Stacks())
            if (open.Get() == popup) return true;
        return false;
    }
    void Settle() { StepSeconds(1.0f); }

    // Wins the level on the screen with the offer one level short of its turn; the
    // offer shown then, or null.
    PopupMidGame* WinIntoOffer() {
        Controller().amountPassShow = 4;
        Touch();
        if (!StepUntil([] { return PopupMidGame::Instance() && OnTop(PopupMidGame::Instance()); }, 10)) return nullptr;
        Settle();
        return PopupMidGame::Instance();
    }
    // The offer opened directly, counting the runs of its continuation.
    PopupMidGame& Offer(bool isSong, bool isFull = false) {
        PopupMidGame::Show(
            isSong, [this] { ++continued; }, isFull);
        Settle();
        return *PopupMidGame::Instance();
    }

    // A finger's tap on the object named `name` under `root`.
    void Press(const tw::Component& root, const std::string& name) {
        tw::Transform* found = name.empty() ? root.transform() : root.transform()->Find(name);
        ASSERT_NE(found, nullptr) << name;
        const tw::Vector2 at = static_cast<tw::RectTransform*>(found)->WorldBounds().center();
        const float now = tw::Time::time();
        input.Press(now, at);
        input.Release(now + 0.001f, at);
        Step(3);
    }
    static bool Unlocked(int level) {
        const auto& list = DataGameSave::Record()->listUnlockSong;
        return std::find(list.begin(), list.end(), level) != list.end();
    }
    // The unlocked songs as the save file holds them now.
    std::vector<int> UnlockedInFile() const {
        std::ifstream in(DataDir() / DataGameSave::DATA_LOCAL_NAME);
        if (!in) return {};
        return nlohmann::json::parse(in).at("ListUnlockSong").get<std::vector<int>>();
    }
    static bool InList(const std::vector<int>& list, int value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    // The song bar of `level`, standing alone on the popup canvas.
    SongResultBar& Bar(int level) {
        SongResultBar* cell = SongCellTemplate::Build(Popups::CanvasPopup2()->transform(), {0, 0});
        cell->SetData(&GameManager::Instance()->songList[static_cast<std::size_t>(level - 1)], 0);
        Step(1);
        return *cell;
    }

    int continued = 0;
};
}  // namespace

// What the offer shows after the fifth won Arcade level, by what is left to win: with
// songs and balls both left a fair coin picks; with one kind left, that kind; with
// nothing left, the "use" offer of a random ball.
TEST_F(Offers, TheOfferShowsWhatIsLeftToWin) {
    struct Case {
        const char* name;
        bool songsLeft;
        bool ballsLeft;
        std::set<std::string> faces;
    };
    const Case cases[] = {{"both left", true, true, {"song", "claim"}},
                          {"songs only", true, false, {"song"}},
                          {"balls only", false, true, {"claim"}},
                          {"neither", false, false, {"use"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGameSave::Record()->listUnlockSong = {1, 2};
        if (!c.songsLeft) UnlockAllSongs();
        OwnBalls(!c.ballsLeft);
        std::set<std::string> seen;
        for (int round = 0; round < 8; ++round) {
            Data().gameMode = EGameMode::Arcade;
            Play();
            PopupMidGame* offer = WinIntoOffer();
            ASSERT_NE(offer, nullptr);
            if (offer->objSong->activeSelf()) {
                seen.insert("song");
                EXPECT_EQ(offer->data->level, kFirstLockedSong);
            } else {
                seen.insert(offer->btnUse->activeSelf() ? "use" : "claim");
                EXPECT_NE(offer->btnUse->activeSelf(), offer->btnClaim->activeSelf());
            }
        }
        EXPECT_EQ(seen, c.faces);
    }
}

// The offer waits for its fifth level and shows in Arcade play only.
TEST_F(Offers, TheOfferComesEveryFifthArcadeLevelOnly) {
    struct Case {
        EGameMode mode;
        int passedBefore;
        bool shown;
    };
    for (const Case c :
         {Case{EGameMode::Arcade, 3, false}, Case{EGameMode::Arcade, 4, true}, Case{EGameMode::Music, 4, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " after " + std::to_string(c.passedBefore));
        Data().gameMode = c.mode;
        Data().musicLevel = 1;
        Play();
        Controller().amountPassShow = c.passedBefore;
        Touch();
        ASSERT_TRUE(StepUntil(
            [&] {
                return PlayReport::Count("won") > 0 || (PopupMidGame::Instance() && IsOpen(PopupMidGame::Instance()));
            },
            10));
        EXPECT_EQ(PopupMidGame::Instance() != nullptr && IsOpen(PopupMidGame::Instance()), c.shown);
        PlayReport::Reset();
    }
}

// The rating request comes after the fifth finished level while the game is not rated,
// before any offer; closing it lets the won level go on.
TEST_F(Offers, TheRatingRequestComesEveryFifthLevelUntilRated) {
    struct Case {
        bool rated;
        int finishedBefore;
        bool shown;
    };
    for (const Case c : {Case{false, 3, false}, Case{false, 4, true}, Case{true, 4, false}}) {
        SCOPED_TRACE(std::string(c.rated ? "rated" : "not rated") + " after " + std::to_string(c.finishedBefore));
        DataGameSave::Record()->isRatted = c.rated;
        Play();
        Controller().amountLevelPassRating = c.finishedBefore;
        Controller().amountPassShow = 4;  // the offer's turn too: the request goes first
        Touch();
        ASSERT_TRUE(StepUntil([] { return Popups::Stacks().size() == 1; }, 10));
        Settle();
        PopupRating* rating = PopupRating::Instance();
        EXPECT_EQ(rating != nullptr && OnTop(rating), c.shown);
        EXPECT_EQ(OnTop(PopupMidGame::Instance()), !c.shown);
        EXPECT_EQ(Controller().amountLevelPassRating, c.shown ? 0 : c.finishedBefore + 1);
        if (!c.shown) continue;
        Press(*rating, "Panel/OnClose");
        ASSERT_TRUE(StepUntil([] { return PlayReport::Count("won") > 0; }, 3));
        PlayReport::Reset();
    }
}

// Closing the offer lets the won level go on to the next one.
TEST_F(Offers, ClosingTheOfferContinuesThePlay) {
    PopupMidGame* offer = WinIntoOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(PlayReport::Count("won"), 0);
    Press(*offer, offer->objSong->activeSelf() ? "Panel/ObjSong/OnLoseIt" : "Panel/ObjBall/OnLoseItBall");
    ASSERT_TRUE(StepUntil([] { return PlayReport::Count("won") > 0; }, 3));
    EXPECT_FALSE(IsOpen(offer));
}

// With every ball owned, "use" selects the random ball on show and the offer stays.
TEST_F(Offers, UsingABallSelectsItAndTheOfferStaysOpen) {
    OwnBalls(true);
    PopupMidGame& offer = Offer(false, true);
    ASSERT_TRUE(offer.btnUse->activeSelf());
    ASSERT_FALSE(offer.btnClaim->activeSelf());
    Press(offer, "Panel/ObjBall/Buttons/OnUse");
    Settle();
    EXPECT_EQ(Data().BallId(), offer.levelBall + 1);
    EXPECT_TRUE(OnTop(&offer));
    EXPECT_EQ(continued, 0);
}

// Claiming shows the first ball not owned; the offer closes half a second after the
// tap whatever the video does, and only a video watched to the end grants the ball.
TEST_F(Offers, ClaimShowsTheFirstUnownedBallAndClosesHalfASecondAfterTheTap) {
    struct Case {
        const char* video;
        bool available;
        bool watched;
    };
    for (const Case c : {Case{"watched", true, true}, Case{"closed early", true, false}, Case{"none", false, false}}) {
        SCOPED_TRACE(c.video);
        Play();
        continued = 0;
        constexpr int kMissing = 7;
        OwnBalls(true, kMissing);
        Data().SetBallId(1);
        network->rewardedAvailable = c.available;
        PopupMidGame& offer = Offer(false);
        ASSERT_EQ(offer.levelBall, kMissing - 1);
        EXPECT_EQ(offer.imgBall->sprite(), tw::SpriteLibrary::Find("Ball 7"));
        Press(offer, "Panel/ObjBall/Buttons/OnClaim");
        if (c.available) network->FinishRewarded(c.watched);
        StepSeconds(0.4f);
        EXPECT_TRUE(IsOpen(&offer)) << "still open before half a second";
        StepSeconds(0.5f);
        EXPECT_FALSE(IsOpen(&offer));
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(Data().IsBallBought(kMissing), c.watched);
        EXPECT_EQ(Data().BallId() == kMissing, c.watched);
    }
}

// Playing the offered song costs a video: closed early it grants nothing and the offer
// stays; watched, the song is unlocked, selected, written to the save file at once,
// and the offer closes into the next level with its music restarted.
TEST_F(Offers, PlayingTheOfferedSongNeedsAWatchedVideoAndIsSavedAtOnce) {
    GameStatics::Current().playFirst = false;
    PopupMidGame& offer = Offer(true);
    ASSERT_EQ(offer.data->level, kFirstLockedSong);
    Press(offer, "Panel/ObjSong/OnPlay");
    network->FinishRewarded(false);
    Settle();
    EXPECT_FALSE(Unlocked(kFirstLockedSong));
    EXPECT_TRUE(OnTop(&offer));
    EXPECT_EQ(continued, 0);

    Press(offer, "Panel/ObjSong/OnPlay");
    network->FinishRewarded(true);
    Step(12);  // the ad layer's close delay
    EXPECT_TRUE(InList(UnlockedInFile(), kFirstLockedSong)) << "in the file before any pause";
    EXPECT_EQ(Data().musicLevel, kFirstLockedSong);
    EXPECT_TRUE(GameStatics::Current().playFirst);
    Settle();
    EXPECT_FALSE(IsOpen(&offer));
    EXPECT_EQ(continued, 1);
}

// Losing the song offer restarts the music on the next level only when the player
// tried the song's preview.
TEST_F(Offers, LosingTheSongAfterAPreviewRestartsTheMusic) {
    for (const bool previewed : {true, false}) {
        SCOPED_TRACE(previewed ? "previewed" : "not previewed");
        Play();
        GameStatics::Current().playFirst = false;
        PopupMidGame& offer = Offer(true);
        if (previewed) {
            Press(offer, "Panel/ObjSong/OnDownLoad");
            EXPECT_TRUE(offer.isPlay);
            EXPECT_EQ(offer.icon->sprite(), offer.pause);
        }
        Press(offer, "Panel/ObjSong/OnLoseIt");
        EXPECT_EQ(GameStatics::Current().playFirst, previewed);
        EXPECT_TRUE(Unlocked(Data().musicLevel)) << "a random unlocked song is chosen";
    }
}

// A song that must be fetched: the download popup opens over the offer and, when the
// fetch fails, closes again, leaving the offer open and taking taps.
TEST_F(Offers, AFailedSongDownloadLeavesTheOfferUsable) {
    Online();
    DataGameSave::Record()->listUnlockSong = {1, 2, 3, 4, 5, 6};
    PopupMidGame& offer = Offer(true);
    ASSERT_EQ(offer.data->level, kDownloadOnlySong);
    EXPECT_EQ(offer.icon->sprite(), offer.sprDown);
    Press(offer, "Panel/ObjSong/OnDownLoad");
    ASSERT_NE(PopupDownload::Instance(), nullptr);
    Settle();
    EXPECT_FALSE(IsOpen(PopupDownload::Instance()));
    EXPECT_TRUE(OnTop(&offer));
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_FALSE(offer.isPlay);
    Press(offer, "Panel/ObjSong/OnLoseIt");
    Settle();
    EXPECT_EQ(continued, 1);
}

// A song the offer fetches to be played starts once, in the next level, not also when
// its file arrives.
TEST_F(Offers, ASongFetchedToBePlayedFromTheOfferStartsOnce) {
    ServeDownloadOnlySong();
    DataGameSave::Record()->listUnlockSong = {1, 2, 3, 4, 5, 6};
    OwnBalls(true);
    PopupMidGame* shown = WinIntoOffer();
    ASSERT_NE(shown, nullptr);
    PopupMidGame& offer = *shown;
    ASSERT_EQ(offer.data->level, kDownloadOnlySong);
    tw::SoundManager::StopMusic();
    Press(offer, "Panel/ObjSong/OnPlay");
    network->FinishRewarded(true);
    const int starts = MusicStartsWithin(6);
    EXPECT_FALSE(IsOpen(&offer));
    EXPECT_TRUE(Unlocked(kDownloadOnlySong));
    EXPECT_EQ(Data().musicLevel, kDownloadOnlySong);
    EXPECT_TRUE(tw::SoundManager::IsMusicPlaying());
    EXPECT_EQ(tw::SoundManager::CurrentMusic(), GameStatics::Current().musicSelect);
    EXPECT_EQ(starts, 1);
}

// The same from the result dialog's song bar: bought and fetched, the song starts once,
// in the level the dialog's retry begins.
TEST_F(Offers, ASongFetchedFromTheResultBarStartsOnce) {
    ServeDownloadOnlySong();
    DataGameSave::Record()->listUnlockSong = {1, 2, 3, 4, 5, 6};
    Data().SetGold(400);
    Data().gameMode = EGameMode::Music;
    PopupResultMusic::Show(1, "Sunrise Steps", 0, 1, {.score = 10, .best = 10});
    Settle();
    SongResultBar& bar = *PopupResultMusic::Instance()->barNewSong;
    ASSERT_EQ(bar.level, kDownloadOnlySong);
    tw::SoundManager::StopMusic();
    Press(bar, "");
    const int starts = MusicStartsWithin(6);
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_EQ(Data().musicLevel, kDownloadOnlySong);
    EXPECT_TRUE(tw::SoundManager::IsMusicPlaying());
    EXPECT_EQ(tw::SoundManager::CurrentMusic(), GameStatics::Current().musicSelect);
    EXPECT_EQ(starts, 1);
}

// The result bar's price face, by how the song is unlocked.
TEST_F(Offers, TheSongBarShowsHowItsSongIsUnlocked) {
    struct Case {
        int level;
        const char* icon;
        std::string price;
        bool watchMark;
    };
    for (const Case& c :
         {Case{1, "Icon Check", "", false}, Case{4, "Icon Lock", "", true}, Case{3, "Icon Gem", "200", false}}) {
        SCOPED_TRACE(c.level);
        SongResultBar& bar = Bar(c.level);
        EXPECT_EQ(bar.txtSongTitle->text(), GameManager::Instance()->songList[c.level - 1].data()->title);
        EXPECT_EQ(bar.priceIconImg->sprite(), tw::SpriteLibrary::Find(c.icon));
        EXPECT_EQ(bar.txtPrice->text(), c.price);
        EXPECT_EQ(bar.txtWatchAd->activeSelf(), c.watchMark);
    }
}

// The result bar unlocks a song for a video or for gems and writes the unlock to the
// save file at once; closed early or short of gems, nothing is taken or granted.
TEST_F(Offers, TheSongBarUnlocksForAVideoOrGemsAndSavesAtOnce) {
    SongResultBar& byVideo = Bar(4);
    Press(byVideo, "");
    network->FinishRewarded(false);
    Step(12);
    EXPECT_FALSE(Unlocked(4));
    Press(byVideo, "");
    network->FinishRewarded(true);
    Step(12);
    EXPECT_TRUE(InList(UnlockedInFile(), 4));
    EXPECT_EQ(Data().musicLevel, 4);

    SongResultBar& byGems = Bar(kFirstLockedSong);
    Data().SetGold(199);
    Press(byGems, "");
    EXPECT_FALSE(Unlocked(kFirstLockedSong));
    EXPECT_EQ(Toast::Instance()->txtContent->text(), "You don't have enough <sprite='Icon Gem' index=0>!");
    Data().SetGold(200);
    Press(byGems, "");
    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_TRUE(InList(UnlockedInFile(), kFirstLockedSong));
}

// The result bar's download: the popup opens, a failure closes it and hides the
// spinner, and nothing is paid.
TEST_F(Offers, TheSongBarsFailedDownloadClosesItsPopupAndTakesNothing) {
    Online();
    SongResultBar& bar = Bar(kDownloadOnlyVideoSong);
    EXPECT_EQ(bar.playImg->sprite(), bar.playSpr[2]);
    Press(bar, "");
    network->FinishRewarded(true);
    Step(12);
    ASSERT_NE(PopupDownload::Instance(), nullptr);
    Settle();
    EXPECT_FALSE(IsOpen(PopupDownload::Instance()));
    EXPECT_FALSE(GameStatics::Current().isAnimating);
    EXPECT_FALSE(bar.linedown->activeSelf());
    EXPECT_FALSE(Downloads::Instance()->Busy());
    EXPECT_FALSE(Unlocked(kDownloadOnlyVideoSong));
}

// A download request: a song already on the device, no network, or a fetch that
// fails on a later frame (no cloud storage is connected), with a log line and never a
// completion.
TEST_F(Offers, ADownloadRequestAnswersByWhatIsPossible) {
    std::vector<std::string> lines;
    tw::Log::SetSink([&](tw::LogLevel, std::string_view line) { lines.emplace_back(line); });
    std::filesystem::create_directories(DataDir() / "songs");
    std::ofstream(DataDir() / "songs" / "here.ogg") << "x";
    struct Case {
        const char* name;
        DownloadType type;
        const char* id;
        bool online;
        int code;
        int fails;
    };
    const Case cases[] = {{"song here", DownloadType::Song, "here", true, Downloads::kAlreadyHere, 0},
                          {"song here, offline", DownloadType::Song, "here", false, Downloads::kAlreadyHere, 0},
                          {"offline", DownloadType::Song, "missing", false, Downloads::kOffline, 0},
                          {"song online", DownloadType::Song, "missing", true, Downloads::kStarted, 1},
                          {"table online", DownloadType::Config, "here", true, Downloads::kStarted, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Device::SetContentUrl(c.online ? "http://127.0.0.1:9" : "");
        tw::Device::SetOffline(!c.online);
        lines.clear();
        int completed = 0, failed = 0;
        EXPECT_EQ(Downloads::Ensure().Download(
                      c.type, c.id, [&] { ++completed; }, [&] { ++failed; }),
                  c.code);
        EXPECT_EQ(failed, 0) << "never within the call";
        Step(2);
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(completed, 0);
        const auto logged = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("[Downloads] Download()") != std::string::npos && line.find(c.id) != std::string::npos;
        });
        EXPECT_EQ(logged, c.fails);
    }
    tw::Device::SetOffline(false);
    tw::Log::SetSink(nullptr);
}

// The bar's preview button starts and stops its song; the row shows which.
TEST_F(Offers, TheSongBarsPreviewStartsAndStopsItsSong) {
    SongResultBar& bar = Bar(kFirstLockedSong);
    Press(bar, "OnResultPlay");
    EXPECT_TRUE(bar.isPlay);
    EXPECT_TRUE(GameStatics::Current().isPlaySong);
    EXPECT_EQ(bar.playImg->sprite(), bar.playSpr[1]);
    EXPECT_TRUE(tw::SoundManager::IsMusicPlaying());
    EXPECT_EQ(tw::SoundManager::CurrentMusic(),
              GameManager::BuiltInClip(*GameManager::Instance()->songList[kFirstLockedSong - 1].data()));
    Press(bar, "OnResultPlay");
    EXPECT_FALSE(bar.isPlay);
    EXPECT_FALSE(GameStatics::Current().isPlaySong);
    EXPECT_EQ(bar.playImg->sprite(), bar.playSpr[0]);
    EXPECT_FALSE(tw::SoundManager::IsMusicPlaying());
}

// A preview that needs a download spins the row's spinner without the download popup;
// the failed fetch stops the spinner and plays nothing.
TEST_F(Offers, TheSongBarsPreviewDownloadSpinsOnlyWhileItRuns) {
    Online();
    SongResultBar& bar = Bar(kDownloadOnlyVideoSong);
    bar.OnResultPlay();
    EXPECT_TRUE(bar.linedown->activeSelf());
    EXPECT_TRUE(Downloads::Instance()->Songs().IsDownloading(
        GameManager::Instance()->songList[kDownloadOnlyVideoSong - 1].data()->fileName));
    EXPECT_TRUE(PopupDownload::Instance() == nullptr || !IsOpen(PopupDownload::Instance()));
    Step(2);
    EXPECT_FALSE(bar.linedown->activeSelf());
    EXPECT_FALSE(Downloads::Instance()->Busy());
    EXPECT_FALSE(bar.isPlay);
}
