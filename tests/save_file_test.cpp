/*
 * Checks how the player's record travels between memory and the JSON file "datagame" in the data
 * folder, and what happens when that file is partial, damaged, impossible to read or being
 * replaced when the process dies. A test usually prepares the file, calls CheckInit to load or
 * create the record, changes it through Data() and writes it out with SaveToLocal. The record and
 * the TZ variable belong to the whole process, so the fixture unloads the one and TimeZone puts
 * back the other. The parameterized fixtures send whole file texts down the same path. The
 * remaining tests cover what lies beneath: date-times, tokens and FileHelper.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Random.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/FileHelper.h"
#include "support/EngineHarness.h"
#include "support/GameRun.h"
#include "support/SaveFileMembers.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// The 48 characters a token may hold: 26 capitals, 10 digits and 12 symbols, with no lower case.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()_+";

class SaveFileTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // CheckInit keeps a record that is already in memory, so one left by an earlier test would
        // hide the file this test writes.
        DataGameSave::Unload();
    }
    void TearDown() override {
        DataGameSave::Unload();
        EngineHarness::TearDown();
    }
    fs::path SaveFile() const { return DataDir() / "datagame"; }
    // Binary mode keeps the bytes as given, NUL included. The temporary stream closes at the end
    // of the statement, so the file is complete before the next call reads it.
    void WriteSave(const std::string& text) const { std::ofstream(SaveFile(), std::ios::binary) << text; }
    // A missing file reads as an empty string, because a stream that failed to open yields no
    // characters.
    std::string ReadSave(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Needs a loaded record, so call CheckInit first. Fetch it anew after Unload instead of
    // holding on to the reference.
    DataGameModel& Data() const { return *DataGameSave::Record(); }
};

// Sets the time zone for one test (a rule string, so no zone database is needed).
class TimeZone {
public:
    explicit TimeZone(const char* rule) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) mOld = old;
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    // An empty mOld is taken to mean that TZ was not set, so the variable is removed. tzset then
    // makes the C library take up the change.
    ~TimeZone() {
        if (mOld.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", mOld.c_str(), 1);
        ::tzset();
    }

private:
    std::string mOld;
};

// A plain string converts to the optional, so callers can pass either; an empty optional is no
// token.
bool IsToken(const std::optional<std::string>& token) {
    return token && token->size() == 20 && token->find_first_not_of(kAlphabet) == std::string::npos;
}

TEST_F(SaveFileTest, FirstStartWritesANewPlayerAtOnce) {
    DataGameSave::CheckInit();
    ASSERT_TRUE(fs::exists(SaveFile()));
    const std::string text = ReadSave(SaveFile());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The raw text is compared because parsing would hide the spacing between members.
    EXPECT_EQ(text.rfind("{\"username\":\"\",\"gold\":10000000,", 0), 0u) << text;
    const Json json = Json::parse(text);
    EXPECT_EQ(MemberNames(json), kSaveFileMembers);
    EXPECT_EQ(json["ListUnlockSong"], Json::array({1, 2}));
    EXPECT_EQ(json["ListFavoriteSong"], Json::array());
    EXPECT_EQ(json["musicVolume"], 1);
    EXPECT_EQ(json["soundVolume"], 1);
    EXPECT_EQ(json["IsEnableVibrate"], false);
    // A default DateTime is the first moment of year one and is written without an offset,
    // whatever the local zone.
    EXPECT_EQ(json["GiftCountTime"], "0001-01-01T00:00:00");
    EXPECT_EQ(json["HomeAd"], "0001-01-01T00:00:00");
    EXPECT_EQ(json["Gold"], json["gold"]);
    EXPECT_TRUE(json["playFabLoginCustomID"].is_null());
    EXPECT_TRUE(IsToken(json["playFabToken"].get<std::string>()));
    // The token must be made before the first write, or the file and the record would disagree.
    EXPECT_EQ(json["playFabToken"].get<std::string>(), *Data().playFabToken);
}

TEST_F(SaveFileTest, RecordIsWrittenMemberByMember) {
    // One hour ahead of UTC, and two from the last Sunday of March to the last Sunday of October.
    // The July date below is therefore written with +02:00 and the January one with +01:00.
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DataGameSave::CheckInit();
    DataGameModel& d = Data();
    d.username = "Zoë";
    d.gem = 5;
    d.isSpeedx2 = true;
    d.musicVolume = 0;
    d.isEnableVibrate = true;
    d.playFabLoginCustomID = "custom";
    d.playFabToken.reset();
    d.listFavoriteSong = {7, 3};
    d.listUnlockSong = {1, 2, 9};
    d.giftCountTime = DateTime(2024, 7, 1, 12, 30, 5, DateTime::Kind::Local);
    d.homeAd = DateTime(2024, 1, 2, 3, 4, 5, DateTime::Kind::Local);
    d.isRatted = true;
    d.lastLogin = {3, 4, 2025, 1234};
    // GetJson writes lastLogin as it was set above; the stamp with the current date belongs to
    // SaveToLocal. The gold amount appears twice, as "gold" near the front and as "Gold" at the
    // end.
    EXPECT_EQ(DataGameSave::GetJson(),
              "{\"username\":\"Zoë\",\"gold\":10000000,\"gem\":5,\"gear\":1000,\"hpLevel\":1,\"dmgLevel\":1,"
              "\"goldLevel\":1,\"isSpeedx2\":true,\"musicVolume\":0,\"soundVolume\":1,\"IsEnableVibrate\":true,"
              "\"language\":0,\"lastLogin\":{\"dayLogin\":3,\"monthLogin\":4,\"yearLogin\":2025,\"Timeoff\":1234},"
              "\"playFabLoginCustomID\":\"custom\",\"playFabToken\":null,\"ListFavoriteSong\":[7,3],"
              "\"ListUnlockSong\":[1,2,9],\"GiftCountTime\":\"2024-07-01T12:30:05+02:00\","
              "\"HomeAd\":\"2024-01-02T03:04:05+01:00\",\"IsRatted\":true,\"Gold\":10000000}");
}

TEST_F(SaveFileTest, RestartsReadTheSameRecordBack) {
    DataGameSave::CheckInit();
    // Deliberately unsorted, so a load or save that reorders the songs is noticed.
    Data().listUnlockSong = {1, 2, 6, 4};
    Data().listFavoriteSong = {6};
    Data().soundVolume = 0;
    // Now() can carry a fraction of a second, so the comparison after a restart also needs the
    // fraction to survive the text form.
    Data().giftCountTime = DateTime::Now();
    const DateTime gift = Data().giftCountTime;
    const std::string token = *Data().playFabToken;
    ASSERT_TRUE(DataGameSave::SaveToLocal());
    for (int restart = 0; restart < 3; ++restart) {
        DataGameSave::Unload();
        DataGameSave::CheckInit();
        EXPECT_EQ(Data().listUnlockSong, (std::vector<int>{1, 2, 6, 4}));
        EXPECT_EQ(Data().listFavoriteSong, std::vector<int>{6});
        EXPECT_EQ(Data().soundVolume, 0);
        EXPECT_EQ(Data().giftCountTime, gift);
        EXPECT_EQ(*Data().playFabToken, token);
        // Saving again in each round makes the next one read what was written from a loaded
        // record, so a value that drifts a little per restart shows up.
        DataGameSave::SaveToLocal();
    }
}

TEST_F(SaveFileTest, SecondCheckInitKeepsTheRecordInMemory) {
    DataGameSave::CheckInit();
    Data().listUnlockSong.push_back(8);
    // Changes the file behind the record's back: if the second CheckInit read it again, the list
    // would be [1].
    WriteSave("{\"ListUnlockSong\":[1]}");
    DataGameSave::CheckInit();
    EXPECT_EQ(Data().listUnlockSong, (std::vector<int>{1, 2, 8}));
}

// One file text and the checks to run on the record loaded from it; `what` names the case in test
// output.
struct PartialFile {
    const char* what;
    std::string text;
    std::function<void(const DataGameModel&)> check;
};

// The interface is added instead of deriving from TestWithParam, because SaveFileTest already
// brings the gtest Test base.
class PartialSaveFile : public SaveFileTest, public ::testing::WithParamInterface<PartialFile> {};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// PartialFile.
void PrintTo(const PartialFile& file, std::ostream* out) { *out << file.what; }

TEST_P(PartialSaveFile, MissingOrUnusableMembersKeepTheirStartingValues) {
    WriteSave(GetParam().text);
    DataGameSave::CheckInit();
    GetParam().check(Data());
    // A file that parses to an object counts as usable however little it holds, so nothing is set
    // aside.
    EXPECT_FALSE(fs::exists(DataDir() / "datagame.bad"));
}

INSTANTIATE_TEST_SUITE_P(
    Members, PartialSaveFile,
    ::testing::Values(
        PartialFile{"no favourites", "{\"ListUnlockSong\":[1,2,5]}",
                    [](const DataGameModel& d) {
                        EXPECT_TRUE(d.listFavoriteSong.empty());
                        EXPECT_EQ(d.listUnlockSong, (std::vector<int>{1, 2, 5}));
                    }},
        PartialFile{"no unlocked songs", "{\"ListFavoriteSong\":[3]}",
                    [](const DataGameModel& d) {
                        EXPECT_EQ(d.listUnlockSong, (std::vector<int>{1, 2}));
                        EXPECT_EQ(d.listFavoriteSong, std::vector<int>{3});
                        // Only a fresh record is given a token; a file without one leaves it
                        // empty.
                        EXPECT_FALSE(d.playFabToken.has_value());
                    }},
        PartialFile{"names in other cases", "{\"listunlocksong\":[4],\"MUSICVOLUME\":0,\"lastlogin\":{\"TIMEOFF\":5}}",
                    [](const DataGameModel& d) {
                        // Names match whatever their case, also inside the nested lastLogin
                        // object.
                        EXPECT_EQ(d.listUnlockSong, std::vector<int>{4});
                        EXPECT_EQ(d.musicVolume, 0);
                        EXPECT_EQ(d.lastLogin.timeoff, 5);
                    }},
        PartialFile{"the later of gold and Gold wins", "{\"gold\":5,\"Gold\":7}",
                    [](const DataGameModel& d) { EXPECT_EQ(d.gold, 7); }},
        PartialFile{"null members",
                    "{\"ListUnlockSong\":null,\"gold\":null,\"username\":null,\"lastLogin\":null,"
                    "\"GiftCountTime\":null,\"playFabToken\":null}",
                    [](const DataGameModel& d) {
                        EXPECT_EQ(d.listUnlockSong, (std::vector<int>{1, 2}));
                        EXPECT_EQ(d.gold, 10000000);
                        EXPECT_EQ(d.username, "");
                        EXPECT_EQ(d.lastLogin.timeoff, 0);
                        EXPECT_EQ(d.giftCountTime, DateTime());
                        EXPECT_FALSE(d.playFabToken.has_value());
                    }},
        PartialFile{"members of the wrong kind",
                    "{\"musicVolume\":\"loud\",\"IsRatted\":1,\"ListFavoriteSong\":[1,\"x\"],\"ListUnlockSong\":{},"
                    "\"HomeAd\":\"yesterday\",\"gem\":1e20,\"soundVolume\":2.5,\"hpLevel\":3.0,\"playFabToken\":7}",
                    [](const DataGameModel& d) {
                        EXPECT_EQ(d.musicVolume, 1);
                        EXPECT_FALSE(d.isRatted);
                        // One element of the wrong kind discards the whole list: [1,"x"] does not
                        // load as [1].
                        EXPECT_TRUE(d.listFavoriteSong.empty());
                        EXPECT_EQ(d.listUnlockSong, (std::vector<int>{1, 2}));
                        EXPECT_EQ(d.homeAd, DateTime());
                        // 1e20 does not fit the member, so gem keeps its starting 10000.
                        EXPECT_EQ(d.gem, 10000);
                        // A number must be whole to be taken: 2.5 leaves soundVolume at 1, while
                        // 3.0 below is accepted as 3.
                        EXPECT_EQ(d.soundVolume, 1);
                        EXPECT_EQ(d.hpLevel, 3);
                        EXPECT_FALSE(d.playFabToken.has_value());
                    }},
        PartialFile{"unknown members", "{\"coins\":3,\"ListUnlockSong\":[2]}",
                    [](const DataGameModel& d) { EXPECT_EQ(d.listUnlockSong, std::vector<int>{2}); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class UnreadableSaveFile : public SaveFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnreadableSaveFile, StartsAfreshAndKeepsTheOldFile) {
    WriteSave(GetParam());
    DataGameSave::CheckInit();
    ASSERT_NE(DataGameSave::Record(), nullptr);
    EXPECT_EQ(Data().listUnlockSong, (std::vector<int>{1, 2}));
    EXPECT_TRUE(IsToken(Data().playFabToken));
    // The set-aside copy must match byte for byte, so the player's old data can still be examined.
    EXPECT_EQ(ReadSave(DataDir() / "datagame.bad"), GetParam());
    EXPECT_FALSE(fs::exists(SaveFile()));  // the fresh record waits for the next save moment
    EXPECT_TRUE(DataGameSave::SaveToLocal());
    EXPECT_TRUE(Json::parse(ReadSave(SaveFile())).is_object());
}

// Valid JSON that is not an object (null, a list, a number, a string) is treated like broken text.
// The last value needs its length of 10 spelled out, since it begins with a NUL that would end a C
// string at once.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableSaveFile,
                         ::testing::Values("", "{\"username\":\"\",\"gold\":100", "null", "[1,2]", "42", "\"text\"",
                                           std::string("\x00\xff\x13garbage", 10)));

// A save that is there but cannot be read is not a damaged one: it is left as it is, the
// run never writes over it, and the game does not start (exit 1, a line naming it).
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsLeftAloneAndStopsTheStart) {
    const fs::path elsewhere = DataDir() / "elsewhere.json";
    const std::string other = R"({"ListUnlockSong":[1,2,7]})";
    // Each case puts something other than a regular file at the save path. A plain blocking open
    // of the pipe would wait for a writer, so a check that did that would hang here.
    const struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(SaveFile()); }},
        {"a symbolic link", [&] { fs::create_symlink(elsewhere, SaveFile()); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made; for the link this removes the link itself and not
        // its target.
        fs::remove_all(SaveFile());
        std::ofstream(elsewhere) << other;
        c.make();
        std::string problem;
        EXPECT_FALSE(DataGameSave::CheckReadable(problem));
        EXPECT_NE(problem.find(SaveFile().string()), std::string::npos) << problem;
        DataGameSave::CheckInit();
        EXPECT_FALSE(DataGameSave::SaveToLocal());
        EXPECT_FALSE(fs::exists(DataDir() / "datagame.bad"));
        // The link's target is a perfectly good save, so any write that followed the link would
        // show here.
        EXPECT_EQ(ReadSave(elsewhere), other);
        DataGameSave::Unload();
        EXPECT_EQ(GameRun::Simulate(DataDir(), "--frames 5").exitStatus, 1);
        // symlink_status looks at the entry itself, so this asks whether the link is still there,
        // not whether its target is.
        EXPECT_TRUE(fs::exists(fs::symlink_status(SaveFile())));
        EXPECT_FALSE(fs::exists(DataDir() / "datagame.bad"));
        EXPECT_EQ(ReadSave(elsewhere), other);
    }
}

TEST_F(SaveFileTest, StampCountsSecondsFromYearOne) {
    DateLogin login;
    login.Stamp(DateTime(2024, 1, 1, 0, 0, 0, DateTime::Kind::Local));
    // 738885 days lie between the first day of year one and 1 January 2024; times 86400 seconds
    // that is 63839664000.
    EXPECT_EQ(login.timeoff, 63839664000);
    EXPECT_EQ(login.dayLogin, 1);
    EXPECT_EQ(login.monthLogin, 1);
    EXPECT_EQ(login.yearLogin, 2024);
    login.Stamp(DateTime(2024, 2, 29, 13, 14, 15, DateTime::Kind::Local));
    // 59 days later plus 13:14:15, which is 5097600 + 47655 = 5145255 seconds more than above.
    EXPECT_EQ(login.timeoff, 63844809255);
    EXPECT_EQ(login.dayLogin, 29);
    EXPECT_EQ(login.monthLogin, 2);
}

TEST_F(SaveFileTest, SavingStampsTheLocalDate) {
    DataGameSave::CheckInit();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ASSERT_TRUE(DataGameSave::SaveToLocal());
    const DateLogin& login = Data().lastLogin;
    // tm_year counts from 1900 and tm_mon from zero, hence the additions.
    EXPECT_EQ(login.yearLogin, local.tm_year + 1900);
    EXPECT_EQ(login.monthLogin, local.tm_mon + 1);
    // The clock was read before the save, so a few seconds may pass between the two; ticks are
    // divided down to whole seconds first.
    EXPECT_NEAR(static_cast<double>(login.timeoff),
                static_cast<double>(DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                             local.tm_min, local.tm_sec)
                                        .Ticks() /
                                    DateTime::TicksPerSecond),
                5.0);
}

TEST_F(SaveFileTest, DateTimesUseTheLocalOffset) {
    {
        TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(DateTime(2024, 1, 15, 10, 30, 0, DateTime::Kind::Local).ToIso8601(), "2024-01-15T10:30:00+01:00");
        // 10:00 at UTC becomes 12:00 in the summer zone, and the fraction .1234500 is written back
        // as .12345 without its trailing zeros.
        const auto summer = DateTime::ParseIso8601("2024-07-01T10:00:00.1234500+00:00");
        ASSERT_TRUE(summer);
        EXPECT_EQ(summer->GetKind(), DateTime::Kind::Local);
        EXPECT_EQ(summer->ToIso8601(), "2024-07-01T12:00:00.12345+02:00");
    }
    {
        TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59, DateTime::Kind::Local).ToIso8601(), "2023-12-31T23:59:59-05:00");
        const std::string now = DateTime::Now().ToIso8601();
        EXPECT_TRUE(now.ends_with("-05:00") || now.ends_with("-04:00")) << now;
    }
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::ParseIso8601("0001-01-01T00:00:00"), DateTime());
    // A time marked Z stays in UTC, unlike one with a numeric offset, which becomes local.
    EXPECT_EQ(DateTime::ParseIso8601("2020-02-29T01:02:03Z")->ToIso8601(), "2020-02-29T01:02:03Z");
    // Among these are a day and a month that do not exist, a space in place of the T, a point with
    // no digits, eight fraction digits where seven are accepted, hour 24 and a one-digit offset.
    for (const char* bad :
         {"", "2020-02-30T00:00:00", "2020-13-01T00:00:00", "2020-01-01 00:00:00", "2020-01-01T00:00:00.",
          "2020-01-01T00:00:00.12345678", "2020-01-01T24:00:00", "2020-01-01T00:00:00+5", "tomorrow"})
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
}

TEST_F(SaveFileTest, TokensComeFromTheSeededGenerator) {
    tw::Random::InitState(7);
    const std::string first = DataGameSave::GetToken();
    const std::string second = DataGameSave::GetToken();
    tw::Random::InitState(7);
    EXPECT_EQ(DataGameSave::GetToken(), first);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsToken(first));
    std::string many;
    // 200 tokens of 20 characters make 4000 draws, about 83 for each of the 48 characters, so a
    // missing one means it cannot be drawn. The fixed seed keeps the result the same on each run.
    for (int i = 0; i < 200; ++i) many += DataGameSave::GetToken();
    for (char c : std::string(kAlphabet)) EXPECT_NE(many.find(c), std::string::npos) << c;
}

TEST_F(SaveFileTest, ClearDataStartsAfresh) {
    DataGameSave::CheckInit();
    Data().listUnlockSong = {1, 2, 3};
    std::ofstream(DataDir() / "avatar.png") << "png";
    DataGameSave::ClearData();
    EXPECT_EQ(Data().listUnlockSong, (std::vector<int>{1, 2}));
    // The record after clearing has no token, unlike the one a first start creates.
    EXPECT_FALSE(Data().playFabToken.has_value());
    EXPECT_FALSE(fs::exists(DataDir() / "avatar.png"));
    EXPECT_EQ(Json::parse(ReadSave(SaveFile()))["ListUnlockSong"], Json::array({1, 2}));
}

TEST_F(SaveFileTest, FailedWriteKeepsTheRecordAndTheOldFile) {
    DataGameSave::CheckInit();
    const std::string before = ReadSave(SaveFile());
    fs::create_directories(DataDir() / "datagame.tmp");  // the temporary file cannot be made
    Data().listUnlockSong.push_back(5);
    EXPECT_FALSE(DataGameSave::SaveToLocal());
    EXPECT_EQ(ReadSave(SaveFile()), before);
    fs::remove(DataDir() / "datagame.tmp");
    EXPECT_TRUE(DataGameSave::SaveToLocal());
    // The failed save did not undo the change in memory, so song 5 goes out with the next one.
    EXPECT_EQ(Json::parse(ReadSave(SaveFile()))["ListUnlockSong"], Json::array({1, 2, 5}));
}

TEST_F(SaveFileTest, KilledWhileSavingNeverLeavesAnUnreadableFile) {
    DataGameSave::CheckInit();
    Data().username.assign(400000, 'x');  // a large record, so every write takes a while
    ASSERT_TRUE(DataGameSave::SaveToLocal());

    int written = 0;
    for (int round = 0; round < 20; ++round) {
        // The child sends one byte through this pipe once its first save is done, which tells the
        // parent when killing it is meaningful.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            // The loop has no normal end: the child leaves by the signal or by _exit, so it never
            // returns into the test runner and its teardown.
            for (int i = 0;; ++i) {
                Data().listUnlockSong = {1, 2, i};
                DataGameSave::SaveToLocal();
                if (i == 0 && ::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        // The kill lands at a random moment after the first save, however slow the machine.
        char first = 0;
        // The parent has closed its own writing end, so if the child dies early this read returns
        // 0 instead of waiting forever.
        ASSERT_EQ(::read(saved[0], &first, 1), 1) << "round " << round;
        ::close(saved[0]);
        ::usleep(static_cast<useconds_t>(tw::Random::Range(0, 30000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Fails if the child left by itself, in which case the round would not have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status));
        // With exceptions turned off, broken text gives a discarded value, which is_object then
        // rejects with the round's number.
        const Json json = Json::parse(ReadSave(SaveFile()), nullptr, false);
        ASSERT_TRUE(json.is_object()) << "round " << round;
        ASSERT_EQ(json["username"].get<std::string>().size(), 400000u) << "round " << round;
        // The parent saved two songs and the children save three, so three prove that a child's
        // file took the place of the parent's.
        written += json["ListUnlockSong"].size() == 3 ? 1 : 0;
    }
    EXPECT_GT(written, 0);  // the children did replace the file
    DataGameSave::Unload();
    DataGameSave::CheckInit();
    EXPECT_EQ(Data().username.size(), 400000u);
}

// ---- the file utility ----------------------------------------------------------------------

TEST_F(SaveFileTest, FileHelperWritesWholeFiles) {
    const auto path = FileHelper::SaveFile("abc", "songs/one.ogg");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, FileHelper::GetWritablePath("songs/one.ogg"));
    EXPECT_EQ(FileHelper::LoadFile("songs/one.ogg"), "abc");
    // With true as the last argument the path is used as it stands, not placed under the writable
    // folder.
    EXPECT_EQ(FileHelper::SaveFile("de", *path, true), *path);
    EXPECT_EQ(FileHelper::LoadFile(*path, true), "de");
    EXPECT_FALSE(FileHelper::SaveFile("", "songs/one.ogg"));  // empty bytes write nothing
    // The refused empty write must also leave the earlier contents in place.
    EXPECT_EQ(FileHelper::LoadFile("songs/one.ogg"), "de");
    EXPECT_FALSE(FileHelper::SaveFile("x", ""));
    EXPECT_FALSE(FileHelper::LoadFile(""));
    EXPECT_FALSE(FileHelper::LoadFile("songs/two.ogg"));
    EXPECT_FALSE(fs::exists(DataDir() / "songs" / "one.ogg.tmp"));
    FileHelper::DeleteFile("songs/one.ogg");
    // Deleting a file that is not there has to pass quietly.
    FileHelper::DeleteFile("songs/never.ogg");
    EXPECT_FALSE(fs::exists(DataDir() / "songs" / "one.ogg"));
}

TEST_F(SaveFileTest, FileHelperRefusesPasswordsAndUnwritablePlaces) {
    // A password is refused outright, with no file written, so text is not stored plainly when the
    // caller asked for protection. An empty password means the ordinary save and load.
    EXPECT_FALSE(FileHelper::SaveFileWithPassword("text", "a.txt", "secret"));
    EXPECT_FALSE(fs::exists(DataDir() / "a.txt"));
    EXPECT_EQ(FileHelper::SaveFileWithPassword("text", "a.txt", ""), FileHelper::GetWritablePath("a.txt"));
    EXPECT_FALSE(FileHelper::LoadFileWithPassword("a.txt", "secret"));
    EXPECT_EQ(FileHelper::LoadFileWithPassword("a.txt", ""), "text");
    // Relies on a.txt having been written above.
    EXPECT_FALSE(FileHelper::SaveFile("x", "a.txt/inside"));  // a file stands where the folder would be
}
}  // namespace
