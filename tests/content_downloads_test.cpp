/*
 * Checks how published versions become tables in play and how songs reach the device, with a
 * scripted cloud in place of a server. CloudAccess starts the cloud, signs in and fetches the
 * published values; Downloads compares each table's version with the stored one, downloads what
 * differs, checks it and puts it in place, after which a new DataManager takes over. Songs take
 * the same road, with an optional beat map beside them, and the song catalogue tells watchers
 * about each change. Part of the work runs on worker threads, so tests step frames until it is
 * done before they look at files, stored versions or counts.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "config/TableSource.h"
#include "content/CloudAccess.h"
#include "content/Downloads.h"
#include "content/SongBeatMaps.h"
#include "content/SongCatalogue.h"
#include "foundation/PlainSingleton.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/audio/BeatMap.h"
#include "platform/services/ScriptedCloud.h"
#include "platform/services/ServiceBackends.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "screens/Scenes.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;
using namespace tw;
using Tables = Toolkit::PlainSingleton<DataManager>;

// The content manager and its cloud wrapper on a scripted cloud.
namespace {
class DownloadsTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        Resources::UnloadAll();
        Device::SetContentUrl("http://127.0.0.1:1");  // loopback: reachable
        cloud = &ServiceBackends::Install(std::make_unique<ScriptedCloud>());
    }
    void TearDown() override {
        Device::SetContentUrl("");
        Device::SetOffline(false);
        EngineHarness::TearDown();
    }
    // Makes the two managers as the loading scene does; their start runs the first check.
    Downloads& StartManagers() {
        // CloudAccess is made first, so that it exists when Downloads starts and runs its first
        // check through it.
        GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
        Downloads* downloads = GameObject::Create("Downloads")->AddComponent<Downloads>();
        Step(4);
        return *downloads;
    }
    static std::string MusicWithFirstSongNamed(const std::string& name) {
        std::string text = TableSource::BuiltIn("music");
        const std::string first = "Sunrise Steps";
        // If the built-in table no longer had this title, find would give npos and replace would
        // throw, so a test cannot pass on an unchanged table. The new name goes in as raw CSV text
        // and must not hold a comma.
        text.replace(text.find(first), first.size(), name);
        return text;
    }
    // Nothing but finished files in the data folder's download folders.
    void ExpectNoPartFiles() const {
        for (const char* folder : {"configs", "songs"}) {
            // A folder that no download has made yet is passed over, since directory_iterator
            // throws on a missing one.
            if (!fs::is_directory(DataDir() / folder)) continue;
            for (const auto& entry : fs::directory_iterator(DataDir() / folder))
                EXPECT_NE(entry.path().extension(), ".part") << entry.path();
        }
    }
    // Steps frames, with a little real waiting, until `done`: a song or table is put in
    // place on a worker thread.
    void StepUntil(const std::function<bool()>& done) {
        // The limit is 10000 frames with at least 10 seconds of real time. When it runs out the
        // helper returns without a word, so the caller's own expectations have to show that `done`
        // never came.
        for (int i = 0; i < 10000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Steps frames while the transfers run.
    void Settle(const Downloads& downloads, int frames) {
        // Some frames go first because Busy() can still be false before the check has begun its
        // transfers, and the wait below would then end at once.
        Step(frames);
        StepUntil([&downloads] { return !downloads.Busy(); });
    }
    static std::string ShippedSong(const std::string& name) {
        return OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "tools/content/storage/music" / (name + ".ogg"));
    }

    // Owned by ServiceBackends. A test that restarts the engine installs a new cloud and points
    // this at it before going on.
    ScriptedCloud* cloud = nullptr;
};

TEST_F(DownloadsTest, ANewVersionIsDownloadedAndItsTableIsPlayed) {
    Tables::Instance()->gameMode = EGameMode::Music;
    Tables::Instance()->musicLevel = 5;
    const DataManager* before = Tables::Instance();
    cloud->published = {{"ver_music", "v2"}};
    cloud->storage["config/music.csv"] = MusicWithFirstSongNamed("Sunrise Steps Again");
    Settle(StartManagers(), 4);

    EXPECT_EQ(cloud->downloads, std::vector<std::string>{"config/music.csv"});
    EXPECT_EQ(DataHelper::GetString("ver_music"), "v2");
    EXPECT_TRUE(Downloads::IsConfigDownloaded("music"));
    // New tables come into play by replacing the whole DataManager. A pointer taken before a check
    // may therefore be out of date after it, and the running selection has to be carried over.
    ASSERT_NE(Tables::Instance(), before);
    EXPECT_EQ(Tables::Instance()->GetMusicConfig(1).title, "Sunrise Steps Again");
    EXPECT_EQ(Tables::Instance()->gameMode, EGameMode::Music);  // the running selection is kept
    EXPECT_EQ(Tables::Instance()->musicLevel, 5);
    ExpectNoPartFiles();
}

TEST_F(DownloadsTest, TheSameVersionAsksForNothing) {
    DataHelper::SetString("ver_music", "v2");
    cloud->published = {{"ver_music", "v2"}, {"ver_arcade", ""}};
    const DataManager* before = Tables::Instance();
    StartManagers();
    Step(4);
    // An unchanged version saves the table download, not the fetch: the published values have to
    // be read before they can be compared.
    EXPECT_EQ(cloud->fetches, 1);
    EXPECT_TRUE(cloud->downloads.empty());
    EXPECT_EQ(Tables::Instance(), before);
}

TEST_F(DownloadsTest, OneNewDataManagerOnceAllSevenTablesHaveAnswered) {
    cloud->published = {{"ver_music", "m2"}, {"ver_general", "g2"}};
    cloud->storage["config/music.csv"] = MusicWithFirstSongNamed("Changed");
    cloud->storage["config/general.csv"] = TableSource::BuiltIn("general");
    // Held answers wait until Release lets them through, all that are waiting or just the number
    // given. That lets the test stop between the two table downloads and look at what is in play.
    cloud->holdAnswers = true;
    StartManagers();
    cloud->Release();  // start-up
    cloud->Release();  // sign-in and fetch
    ASSERT_EQ(cloud->downloads.size(), 2u);
    const DataManager* before = Tables::Instance();
    cloud->Release(1);  // the first table alone (general) changes nothing in play
    // A table's version is stored as soon as that table is in place, which is earlier than the new
    // DataManager that reads it. The version alone does not show that the table is being played.
    StepUntil([] { return DataHelper::GetString("ver_general") == "g2"; });
    EXPECT_EQ(Tables::Instance(), before);
    EXPECT_EQ(DataHelper::GetString("ver_general"), "g2");
    cloud->Release(1);
    StepUntil([before] { return Tables::Instance() != before; });
    EXPECT_NE(Tables::Instance(), before);
    EXPECT_EQ(Tables::Instance()->GetMusicConfig(1).title, "Changed");
    EXPECT_EQ(DataHelper::GetString("ver_music"), "m2");
}

// A floor table whose piece strings are not all 0s and 1s.
std::string FloorWithALetterInAPiece() {
    std::string text = TableSource::BuiltIn("floor");
    // Both strings are 18 characters long and differ only in the 17th, so the piece keeps its
    // length and the letter is the one thing to refuse.
    text.replace(text.find("111111110000111111"), 18, "1111111100001111x1");
    return text;
}

// One table that must be refused. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. The text comes from a function, so that the built-in tables are
// read in the test's body and not while the cases are being registered.
struct BadTable {
    const char* name;
    std::string table;
    std::function<std::string()> text;
};
// GoogleTest finds this by its argument type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BadTable& c, std::ostream* out) { *out << c.name; }

class RefusedTable : public DownloadsTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(RefusedTable, LeavesTheOldContentAndVersion) {
    DataHelper::SetString(PrefKeys::TableVersion(GetParam().table), "old");
    const std::string key = PrefKeys::TableVersion(GetParam().table);
    cloud->published = {{key, "new"}};
    cloud->storage["config/" + GetParam().table + ".csv"] = GetParam().text();
    const int levels = Tables::Instance()->ArcadeHighestLevel();
    const DataManager* before = Tables::Instance();
    Settle(StartManagers(), 4);
    // The one download shows that the table was really fetched and then refused, and not passed
    // over before its content was looked at.
    EXPECT_EQ(cloud->downloads.size(), 1u);
    EXPECT_EQ(DataHelper::GetString(key), "old");
    EXPECT_FALSE(Downloads::IsConfigDownloaded(GetParam().table));
    // The same object is still in play: a check in which no table was accepted makes no new
    // DataManager.
    EXPECT_EQ(Tables::Instance(), before);
    EXPECT_EQ(Tables::Instance()->ArcadeHighestLevel(), levels);
    ExpectNoPartFiles();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTable,
                         ::testing::Values(BadTable{"letter_in_a_piece_string", "floor", FloorWithALetterInAPiece},
                                           BadTable{"empty_table", "arcade", [] { return std::string(); }},
                                           BadTable{"unsafe_song_file_name", "music",
                                                    [] {
                                                        std::string text = TableSource::BuiltIn("music");
                                                        // The 13 characters are the whole file name. Song
                                                        // names from the table end up in paths on the
                                                        // device, so one that climbs out of its folder makes
                                                        // the whole table refused, not just its row.
                                                        text.replace(text.find("sunrise_steps"), 13, "../../escape");
                                                        return text;
                                                    }},
                                           BadTable{"header_only", "arcade",
                                                    [] {
                                                        const std::string text = TableSource::BuiltIn("arcade");
                                                        // Keeps the header line with its line break and
                                                        // nothing after it: a table with correct columns and
                                                        // no rows is refused like an empty one.
                                                        return text.substr(0, text.find('\n') + 1);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadsTest, ARefusedTableDoesNotHoldBackAGoodOneOfTheSameCheck) {
    cloud->published = {{"ver_floor", "bad"}, {"ver_music", "m2"}};
    cloud->storage["config/floor.csv"] = FloorWithALetterInAPiece();
    cloud->storage["config/music.csv"] = MusicWithFirstSongNamed("Played At Once");
    const DataManager* before = Tables::Instance();
    Settle(StartManagers(), 4);
    EXPECT_EQ(cloud->downloads.size(), 2u);
    // A refusal counts as that table's answer, so the check still finishes and the music table
    // comes into play without the floor table.
    ASSERT_NE(Tables::Instance(), before);
    EXPECT_EQ(Tables::Instance()->GetMusicConfig(1).title, "Played At Once");
    EXPECT_EQ(DataHelper::GetString("ver_floor"), "");
}

// CheckConfigs is called in three phases of one check: while the sign-in and fetch wait, while the
// table downloads, and while a worker puts it in place. The count of fetches must stay at 1
// through all three, and only a call after the end may raise it to 2.
TEST_F(DownloadsTest, ASceneChangeDuringACheckStartsNoSecondFetch) {
    cloud->published = {{"ver_music", "m2"}};
    cloud->storage["config/music.csv"] = MusicWithFirstSongNamed("Once");
    cloud->holdAnswers = true;
    Downloads& downloads = StartManagers();
    cloud->Release();  // start-up; the sign-in and the fetch wait
    for (int i = 0; i < 3; ++i) downloads.CheckConfigs();
    EXPECT_EQ(cloud->fetches, 1);
    cloud->Release();                                      // sign-in and fetch
    for (int i = 0; i < 3; ++i) downloads.CheckConfigs();  // while the table downloads
    EXPECT_EQ(cloud->fetches, 1);
    cloud->Release();          // the table, checked and put in place on a worker thread
    downloads.CheckConfigs();  // while it is put in place
    EXPECT_EQ(cloud->fetches, 1);
    Settle(downloads, 2);
    EXPECT_EQ(DataHelper::GetString("ver_music"), "m2");
    downloads.CheckConfigs();  // the check is over: the next one runs
    EXPECT_EQ(cloud->fetches, 2);
}

TEST_F(DownloadsTest, ARefusedVersionIsFetchedAndWarnedAboutOncePerRun) {
    cloud->published = {{"ver_floor", "bad"}};
    cloud->storage["config/floor.csv"] = FloorWithALetterInAPiece();
    LogCapture log;
    Downloads& downloads = StartManagers();
    Settle(downloads, 4);
    for (int sceneChange = 0; sceneChange < 3; ++sceneChange) {
        downloads.CheckConfigs();
        Settle(downloads, 4);
    }
    // One fetch at the start and one for each of the three scene changes. The refused version is
    // remembered during the run, so the later checks neither download the table nor warn about it
    // again.
    EXPECT_EQ(cloud->fetches, 4);
    EXPECT_EQ(cloud->downloads.size(), 1u);
    EXPECT_EQ(std::count_if(log.warnings.begin(), log.warnings.end(),
                            [](const std::string& line) { return line.find("floor") != std::string::npos; }),
              1);
    // A newer version is tried again.
    cloud->published = {{"ver_floor", "fixed"}};
    cloud->storage["config/floor.csv"] = TableSource::BuiltIn("floor");
    downloads.CheckConfigs();
    Settle(downloads, 4);
    EXPECT_EQ(cloud->downloads.size(), 2u);
    EXPECT_EQ(DataHelper::GetString("ver_floor"), "fixed");
}

TEST_F(DownloadsTest, RemoteNumbersAreWholeNumbersOrKeepTheStoredValue) {
    DataHelper::SetInt(PrefKeys::number_level_showads, 7);
    // "4x" and " 6" are not whole numbers from first to last character, so both are dropped: the
    // stored 7 stays, and the rating value stays unset. The "0" for number_music_showads is stored
    // as 1, while home_show_reward takes 0 as it is.
    cloud->published = {{PrefKeys::number_level_showads, "4x"},
                        {PrefKeys::number_music_showads, "0"},
                        {PrefKeys::number_level_showrating, " 6"},
                        {PrefKeys::number_level_showmusicballpopup, "9"},
                        {PrefKeys::home_show_reward, "0"}};
    StartManagers();
    Step(2);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showads), 7);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_music_showads), 1);
    // The fallback of -5 comes back only when nothing is stored, which tells a dropped value from
    // a stored 0. The fallback of 2 two lines below does the reverse and shows that its 0 really
    // was stored.
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showrating, -5), -5);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::number_level_showmusicballpopup), 9);
    EXPECT_EQ(DataHelper::GetInt(PrefKeys::home_show_reward, 2), 0);
}

TEST_F(DownloadsTest, ASongIsDownloadedOnceFoundAgainAfterARestartAndPlayed) {
    cloud->storage["music/glass_garden.ogg"] = ShippedSong("glass_garden");
    Downloads& downloads = StartManagers();
    int completions = 0, failures = 0;
    EXPECT_EQ(downloads.Download(
                  DownloadType::Song, "glass_garden", [&] { ++completions; }, [&] { ++failures; }),
              Downloads::kStarted);
    // The second request joins no queue: it gets kRunning and its callbacks are dropped. Had its
    // completion run as well, `completions` would end at 11 and not at 1.
    EXPECT_EQ(downloads.Download(
                  DownloadType::Song, "glass_garden", [&] { completions += 10; }, [&] { ++failures; }),
              Downloads::kRunning);
    Settle(downloads, 3);
    // The beat map is asked for after the song. The scripted cloud has none here, and that neither
    // fails the song nor calls the failure callback.
    EXPECT_EQ(cloud->downloads, (std::vector<std::string>{"music/glass_garden.ogg", "music/glass_garden.beats.json"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(downloads.Busy());
    EXPECT_EQ(downloads.Download(DownloadType::Song, "glass_garden", {}, {}), Downloads::kAlreadyHere);

    Engine::Shutdown();  // a restart on the same data folder
    cloud = &ServiceBackends::Install(std::make_unique<ScriptedCloud>());
    Downloads& again = StartManagers();
    EXPECT_TRUE(Downloads::IsSongDownloaded("glass_garden"));
    AudioClip* played = nullptr;
    again.StartRoutine(again.LoadSong(
        "glass_garden", [&](AudioClip* clip) { played = clip; }, [] {}));
    Step(2);
    ASSERT_NE(played, nullptr);
    EXPECT_GT(played->length(), 10.0);
    // This cloud was installed after the restart, so its empty list shows that the song was played
    // from the data folder.
    EXPECT_TRUE(cloud->downloads.empty());
}

// A song's beat map comes with it when the server has one that reads; a missing,
// damaged or oversized one leaves the song whole, without a map, to be analysed.
TEST_F(DownloadsTest, ASongsBeatMapIsKeptBesideItOnlyWhenItReads) {
    const std::string shipped =
        OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "tools/content/storage/music/glass_garden.beats.json");
    // `served` is what the cloud offers as the map, with nullopt for a file it does not have.
    // `kept` says whether the map may end up beside the song. The out-of-order case has a beat at
    // 0.5 after one at 1, and the oversized one is a single byte over the limit.
    const struct {
        const char* what;
        std::optional<std::string> served;
        bool kept;
    } cases[] = {{"a good map", shipped, true},
                 {"no map", std::nullopt, false},
                 {"a map cut short", shipped.substr(0, shipped.size() / 2), false},
                 {"a map out of order",
                  R"({"version":1,"tempo":120,"length":10,"beats":[1,0.5],"downbeats":[0],)"
                  R"("sections":[{"start":0,"loudness":1,"onset_rate":2}]})",
                  false},
                 {"a map over its size", std::string(tw::BeatMap::kMaxBytes + 1, ' '), false}};
    // Each case is a run of its own: the songs folder and the cloud's storage are emptied first,
    // and the engine is shut down and given a new cloud at the end. Otherwise the second case
    // would find the song already on the device and download nothing.
    for (const auto& c : cases) {
        fs::remove_all(DataDir() / "songs");
        cloud->storage.clear();
        cloud->storage["music/glass_garden.ogg"] = ShippedSong("glass_garden");
        if (c.served) cloud->storage["music/glass_garden.beats.json"] = *c.served;
        Downloads& downloads = StartManagers();
        int completions = 0;
        downloads.Download(
            DownloadType::Song, "glass_garden", [&] { ++completions; }, [] { FAIL(); });
        Settle(downloads, 3);
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_TRUE(Downloads::IsSongDownloaded("glass_garden")) << c.what;
        const fs::path kept = Downloads::GetLocalFullBeatMapPath("glass_garden");
        EXPECT_EQ(fs::exists(kept), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(OggFiles::ReadBytes(kept), shipped) << c.what;
            // Play reads the kept map: the served one, not an analysis of the song.
            SongBeatMaps::Clear();
            const tw::BeatMap* map = SongBeatMaps::For("glass_garden");
            ASSERT_NE(map, nullptr);
            std::string problem;
            // Both sides go through ToJson, so the maps are compared by content and the spacing of
            // the served file does not matter.
            EXPECT_EQ(map->ToJson(), tw::BeatMap::FromJson(shipped, problem)->ToJson());
        }
        ExpectNoPartFiles();
        Engine::Shutdown();
        cloud = &ServiceBackends::Install(std::make_unique<ScriptedCloud>());
    }
}

TEST_F(DownloadsTest, ASongThatDoesNotDecodeIsReportedAsAFailureAndRemoved) {
    // The cut leaves the beginning of the Ogg file intact, so a look at its header alone would
    // accept it. The song has to be decoded before it counts as downloaded.
    cloud->storage["music/glass_garden.ogg"] = ShippedSong("glass_garden").substr(0, 40000);  // cut short
    Downloads& downloads = StartManagers();
    int completions = 0, failures = 0;
    downloads.Download(
        DownloadType::Song, "glass_garden", [&] { ++completions; }, [&] { ++failures; });
    Settle(downloads, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Downloads::IsSongDownloaded("glass_garden"));
    ExpectNoPartFiles();
}

TEST_F(DownloadsTest, ANameThatIsNotAPlainFileNameIsNeverRequested) {
    Downloads& downloads = StartManagers();
    // A path upwards, a slash, no name at all, a dot and a space. Each is answered through the
    // failure callback, so a caller gets its answer even though the cloud is never asked.
    for (const char* name : {"../escape", "a/b", "", "x.y", "name with space"}) {
        int failures = 0;
        downloads.Download(
            DownloadType::Song, name, [] { FAIL(); }, [&] { ++failures; });
        Step(2);
        EXPECT_EQ(failures, 1) << name;
    }
    EXPECT_TRUE(cloud->downloads.empty());
    // Length counts too: 65 letters are too many, though each letter is allowed. Hyphens,
    // underscores, digits and capitals pass.
    EXPECT_FALSE(Downloads::IsPlainFileName(std::string(65, 'a')));
    EXPECT_TRUE(Downloads::IsPlainFileName("Midnight_Spiral-2"));
}

TEST_F(DownloadsTest, OfflineNothingIsAskedAndTheBuiltInTablesStand) {
    Device::SetOffline(true);
    cloud->published = {{"ver_music", "v2"}};
    Downloads& downloads = StartManagers();
    // The reason is in the return value, so the caller can tell a missing network from a transfer
    // that failed.
    EXPECT_EQ(downloads.Download(DownloadType::Song, "glass_garden", {}, {}), Downloads::kOffline);
    downloads.CheckConfigs();
    Step(3);
    EXPECT_EQ(cloud->signIns, 0);
    EXPECT_EQ(cloud->fetches, 0);
    EXPECT_TRUE(cloud->downloads.empty());
    EXPECT_EQ(Tables::Instance()->MusicHighestLevel(), 32);
}

TEST_F(DownloadsTest, TwoRequestsBeforeSignInMakeOneTransfer) {
    cloud->storage["music/tidal_pulse.ogg"] = ShippedSong("tidal_pulse");
    cloud->available = false;  // the first start-up fails: nobody is signed in
    Downloads& downloads = StartManagers();
    cloud->available = true;
    int completions = 0;
    EXPECT_EQ(downloads.Download(DownloadType::Song, "tidal_pulse", [&] { ++completions; }, {}), Downloads::kStarted);
    // No transfer runs before sign-in, so this request also gets kStarted, not the kRunning of a
    // song already on its way. The two meet again after sign-in, where one transfer is made.
    EXPECT_EQ(downloads.Download(DownloadType::Song, "tidal_pulse", [&] { ++completions; }, {}), Downloads::kStarted);
    Settle(downloads, 6);
    EXPECT_EQ(cloud->initializations, 2);  // the first failed; the two requests shared the second
    EXPECT_EQ(cloud->downloads,            // the song once, and its map
              (std::vector<std::string>{"music/tidal_pulse.ogg", "music/tidal_pulse.beats.json"}));
    // One transfer calls one completion, even though both requests were answered with kStarted. A
    // caller cannot count on its own callback when another asks for the same song.
    EXPECT_EQ(completions, 1);
}

TEST_F(DownloadsTest, InitCalledAgainWhileRunningWaitsForTheSameStartUp) {
    // The wrapper stands alone here, without Downloads, so nothing else starts the cloud or signs
    // in and the counts belong to these two calls.
    CloudAccess* wrapper = GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
    std::vector<bool> answers;
    wrapper->Init([&](bool ok) { answers.push_back(ok); });
    wrapper->Init([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(wrapper->IsInitializing());
    Step(2);
    EXPECT_EQ(cloud->initializations, 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(wrapper->IsInit());
    // Init ends with the cloud started; signing in is a separate step that a caller or a fetch has
    // to ask for.
    EXPECT_FALSE(wrapper->IsSignIn());
}

TEST_F(DownloadsTest, AFailedFetchStillAnswersAndKeepsTheActiveValues) {
    CloudAccess* wrapper = GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
    cloud->published = {{"ver_music", "a"}};
    int completions = 0;
    wrapper->FetchRemoteValues([&] { ++completions; });
    Step(2);
    cloud->fetchOk = false;
    cloud->published = {{"ver_music", "b"}};
    wrapper->FetchRemoteValues([&] { ++completions; });
    Step(2);
    // The completion runs after the failed fetch as well and carries no result, so a caller learns
    // nothing from it about success. The value "a" from the first fetch stays active, and "b" is
    // never seen.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(wrapper->RemoteGetValue("ver_music"), "a");
}

TEST_F(DownloadsTest, ASceneChangeLoadsItsSceneWhenTheCheckThrows) {
    struct ThrowingCloud : ScriptedCloud {
        void FetchRemoteConfig(Answer) override { throw std::runtime_error("scripted failure"); }
    };
    // This install replaces the cloud that the fixture's pointer refers to, so the test does not
    // touch `cloud` from here on.
    ServiceBackends::Install(std::make_unique<ThrowingCloud>()).available = false;
    GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
    GameObject::Create("Downloads")->AddComponent<Downloads>();
    int builds = 0;
    SceneManager::RegisterScene("Home", [&] { ++builds; });
    Scenes::Current() = SceneName::Loading;
    Scenes::ChangeScene(SceneName::Home);
    Step();
    // The scene has to be built exactly once although the cloud throws when it is asked to fetch:
    // a failing check must not keep the player from the next scene.
    EXPECT_EQ(builds, 1);
    // The current scene is shared static state, so it is set back for whatever runs next.
    Scenes::Current() = SceneName::Loading;
}

}  // namespace

// The song catalogue: a song is looked up once (shipped, on the device, or absent), then
// every change its downloads make is told once to each watcher whose owner still exists.
TEST_F(DownloadsTest, TheSongCatalogueTellsEachChangeOfASongOnce) {
    struct Recorder : SongCatalogue::Watcher {
        std::vector<std::pair<std::string, SongState>> told;
        void OnSongChanged(std::string_view fileName, SongState state) override {
            // The name arrives as a view that need not outlive the call, so the recorder keeps a
            // copy.
            told.emplace_back(std::string(fileName), state);
        }
    };
    cloud->storage["music/glass_garden.ogg"] = ShippedSong("glass_garden");
    fs::create_directories(DataDir() / "songs");
    // The file is written before the managers start, so the catalogue's first look at this song
    // already finds it on the device.
    OggFiles::WriteBytes(DataDir() / "songs" / "tidal_pulse.ogg", ShippedSong("tidal_pulse"));
    Downloads& downloads = StartManagers();
    SongCatalogue& songs = downloads.Songs();
    EXPECT_EQ(songs.State("candy_cascade"), SongState::BuiltIn);
    EXPECT_EQ(songs.State("tidal_pulse"), SongState::OnDevice);
    EXPECT_EQ(songs.State("glass_garden"), SongState::Absent);
    // The plain name is a built-in song, but with a path in front it counts as absent.
    EXPECT_EQ(songs.State("../candy_cascade"), SongState::Absent);

    Recorder watching, gone;
    GameObject* owner = GameObject::Create("Watching");
    GameObject* goneOwner = GameObject::Create("Gone");
    songs.Watch(*owner, watching);
    songs.Watch(*owner, watching);  // once is enough
    // A watch lasts as long as its owner object. `gone` itself still exists when the download
    // begins, yet must hear nothing, because its owner was destroyed and a frame has passed.
    songs.Watch(*goneOwner, gone);
    Destroy(goneOwner);
    Step();
    EXPECT_EQ(downloads.Download(DownloadType::Song, "glass_garden", {}, {}), Downloads::kStarted);
    EXPECT_EQ(downloads.Download(DownloadType::Song, "glass_garden", {}, {}), Downloads::kRunning);
    songs.Recheck();  // a song under way keeps its state
    EXPECT_TRUE(songs.IsDownloading("glass_garden"));
    Settle(downloads, 3);
    // Two entries in spite of two Watch calls, two requests and a Recheck: each change of state is
    // told once, in the order it happened.
    const std::vector<std::pair<std::string, SongState>> expected{{"glass_garden", SongState::Downloading},
                                                                  {"glass_garden", SongState::OnDevice}};
    EXPECT_EQ(watching.told, expected);
    EXPECT_TRUE(gone.told.empty());
    EXPECT_TRUE(songs.HasAudio("glass_garden"));

    // A fetch that fails ends as Failed; asked again it is under way again.
    songs.Unwatch(watching);
    Recorder again;
    songs.Watch(*owner, again);
    // The scripted cloud has no file for this song, so the request starts normally and fails in
    // the transfer.
    EXPECT_EQ(downloads.Download(DownloadType::Song, "sky_lanterns", {}, {}), Downloads::kStarted);
    Settle(downloads, 3);
    EXPECT_EQ(songs.State("sky_lanterns"), SongState::Failed);
    EXPECT_EQ(watching.told.size(), 2u) << "no longer watching";
    // `again` began to watch after glass_garden had arrived, and earlier changes are not told
    // afterwards, so it holds only this song's two states.
    EXPECT_EQ(again.told, (std::vector<std::pair<std::string, SongState>>{{"sky_lanterns", SongState::Downloading},
                                                                          {"sky_lanterns", SongState::Failed}}));
    EXPECT_FALSE(downloads.Busy());
}
