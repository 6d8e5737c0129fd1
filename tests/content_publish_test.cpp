/*
 * Runs the publishing tool as a child process, mostly on scratch copies of the shipped content,
 * and judges it by its exit code, its log and the remote-config.json it leaves. A test edits or
 * spoils its copy, calls Run, then reads Log. Exit 0 goes with a written configuration, exit 1
 * with named problems. The first test points the tool at the shipped folder itself, so there the
 * result is sent to a scratch file by --out.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

// The publishing check on the shipped content folder and on folders that must be refused.
namespace {
class Publish : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ContentFolder::Scratch("tw-publish");
        ContentFolder::CopyShipped(dir / "content");
    }
    void TearDown() override { fs::remove_all(dir); }
    // All runs of a test share one log path, so Log is to be read before the next Run.
    int Run(const fs::path& root, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> argv = {TW_PUBLISH_BINARY, "--root", root.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return ChildProcess::Run(argv, dir / "publish.log", 600000);  // a guard against a hang, not a speed limit
    }
    std::string Log() const { return OggFiles::ReadBytes(dir / "publish.log"); }
    // Reads from the source tree's assets and not from the scratch copy, so an edit starts from
    // the same text whatever was published before.
    static std::string BuiltIn(const std::string& table) {
        return OggFiles::ReadBytes(fs::path(TW_SOURCE_DIR) / "assets" / "Configs" / (table + ".csv"));
    }
    fs::path dir;
};

TEST_F(Publish, TheShippedFolderPassesAndItsRemoteConfigurationIsWhatTheToolWrites) {
    ASSERT_EQ(Run(ContentServerProcess::ShippedFolder(), {"--out", (dir / "out.json").string()}), 0) << Log();
    EXPECT_EQ(OggFiles::ReadBytes(dir / "out.json"),
              OggFiles::ReadBytes(ContentServerProcess::ShippedFolder() / "remote-config.json"));
}

TEST_F(Publish, ANewTableIsPublishedUnderAHashOfItsContent) {
    std::string music = BuiltIn("music");
    music.replace(music.find("Sunrise Steps"), 13, "Sunrise Stairs");
    // The version given here is a placeholder: the run below has to replace it with 16 lowercase
    // hex digits.
    ContentFolder::PublishTable(dir / "content", "music", music, "hand-written");
    ASSERT_EQ(Run(dir / "content"), 0) << Log();
    const auto config = nlohmann::json::parse(OggFiles::ReadBytes(dir / "content" / "remote-config.json"));
    const std::string version = config["ver_music"];
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(version.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(config["number_level_showads"], "3");  // the other members stay
    EXPECT_FALSE(config.contains("ver_arcade"));

    // Publishes different text under the version just computed, so the tool must notice that the
    // content has moved on and announce a new one. Both names are 14 characters long, so the table
    // keeps its size and only its bytes differ.
    music.replace(music.find("Sunrise Stairs"), 14, "Sunrise Steps!");
    ContentFolder::PublishTable(dir / "content", "music", music, version);
    ASSERT_EQ(Run(dir / "content"), 0) << Log();
    EXPECT_NE(nlohmann::json::parse(OggFiles::ReadBytes(dir / "content" / "remote-config.json"))["ver_music"], version);
}

// Every very easy floor template (the class of level 1's first floor) given other pieces.
std::string VeryEasyFloorsAre(const std::string& floor, const std::string& pieces) {
    std::istringstream in(floor);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // The commas on both sides make this match a whole field. The row keeps its columns before
        // the class, and everything after it gives way: "1,VeryEasy,old" turns into "1,VeryEasy,"
        // plus pieces.
        if (const std::size_t at = line.find(",VeryEasy,"); at != std::string::npos)
            line = line.substr(0, at) + ",VeryEasy," + pieces;
        out += line + "\n";
    }
    return out;
}

TEST_F(Publish, ALevelTheBotCannotWinIsRefusedAndNothingIsWritten) {
    const struct {
        const char* pieces;  // fixed, movable, moving degrees, moving speed
        const char* refusal;
    } cases[] = {
        // A white floor whose one gap a swinging red ring sweeps: a gap at rest, yet the
        // ball meets red on the way down whatever the bot does.
        {"011111111111111111,055555555555555555,90,120", "arcade level 1: not won by the bot: the ball died on floor "},
        // No gap at all: refused by the quick look at the templates, before any play.
        {"111111111111111111,,,", "arcade level 1: floor template 1 (class 0) has no way down"},
    };
    // Two Arcade levels keep the run short; the second draws no very easy floor.
    ContentFolder::PublishTable(dir / "content", "arcade",
                                "level,required_time,required_diamond,diamond,floors\n1,27,1,2,001010001\n"
                                "2,27,1,2,1111\n",
                                "x");
    // The second case overwrites the floor table of the first, starting again from the built-in
    // one, so the changes do not add up.
    for (const auto& c : cases) {
        ContentFolder::PublishTable(dir / "content", "floor", VeryEasyFloorsAre(BuiltIn("floor"), c.pieces), "x");
        // Read after PublishTable, so that a difference further down can only come from the tool.
        const std::string before = OggFiles::ReadBytes(dir / "content" / "remote-config.json");
        EXPECT_EQ(Run(dir / "content"), 1) << c.pieces;
        EXPECT_NE(Log().find(c.refusal), std::string::npos) << Log();
        // Level 2 uses no changed floor, so a complaint about it would mean that the tool blamed
        // the wrong level.
        EXPECT_EQ(Log().find("arcade level 2:"), std::string::npos) << Log();
        EXPECT_NE(Log().find("refused"), std::string::npos);
        EXPECT_EQ(OggFiles::ReadBytes(dir / "content" / "remote-config.json"), before);
    }
}

// The publishing check holds a table to the same ranges as the game.
TEST_F(Publish, AValueOutOfItsRangeIsRefused) {
    std::string general = BuiltIn("general");
    // Replaces the 19 characters of "claim_gold_gift,100". The new value is the largest signed
    // 32-bit integer: it still reads as a number, so it has to be the range check that refuses it.
    general.replace(general.find("claim_gold_gift,100"), 19, "claim_gold_gift,2147483647");
    ContentFolder::PublishTable(dir / "content", "general", general, "x");
    EXPECT_EQ(Run(dir / "content"), 1);
    EXPECT_NE(Log().find("\"2147483647\" is out of range: claim_gold_gift takes 1 to 1000"), std::string::npos)
        << Log();
}

// All the faults go into one folder and one run, so the tool must carry on after the first problem
// and report the rest.
TEST_F(Publish, BrokenTablesAndSongsAreEachNamed) {
    std::string arcade = BuiltIn("arcade");
    ContentFolder::PublishTable(dir / "content", "arcade", arcade.substr(0, arcade.size() / 2) + "\n7,x", "x");
    const fs::path music = dir / "content" / "storage" / "music";
    OggFiles::WriteBytes(music / "glass_garden.ogg", "not a song");
    OggFiles::WriteBytes(music / "copper_comet.beats.json", R"({"version":1,"tempo":"fast"})");
    // A sound beat map under a name without a song, so the missing song is its only fault.
    OggFiles::WriteBytes(music / "no_song.beats.json", OggFiles::ReadBytes(music / "aurora_tumble.beats.json"));
    // 300 KiB against a limit of 256 KiB. Spaces are no JSON either, but the size is what must be
    // reported.
    OggFiles::WriteBytes(music / "big.beats.json", std::string(300 * 1024, ' '));
    fs::remove(music / "tidal_pulse.beats.json");
    OggFiles::WriteBytes(dir / "content" / "storage" / "config" / "extra.csv", "a,b\n");
    const fs::path bundles = dir / "content" / "storage" / "bundles";
    OggFiles::WriteBytes(bundles / "Linux" / "home_notes.twb",
                         R"({"format": "tumblewick-bundle", "assets": {"a": 1}})");
    fs::create_directories(bundles / "Linux" / "bad name");
    OggFiles::WriteBytes(bundles / "Linux" / "bad name" / "pack.twb",
                         R"({"format": "tumblewick-bundle", "assets": {}})");
    EXPECT_EQ(Run(dir / "content"), 1);
    const std::string log = Log();
    EXPECT_NE(log.find("tables: "), std::string::npos) << log;
    EXPECT_NE(log.find("storage/music/glass_garden.ogg: "), std::string::npos) << log;
    EXPECT_NE(log.find("storage/music/copper_comet.beats.json: \"tempo\" is not a number"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/music/no_song.beats.json: no song of that name"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/music/big.beats.json: larger than 256 KiB"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/music/tidal_pulse.ogg: has no beat map beside it"), std::string::npos) << log;
    // The untouched song is the control: nothing may be said about it.
    EXPECT_EQ(log.find("storage/music/aurora_tumble"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/config/extra.csv: not a table of the game"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/bundles/Linux/home_notes.twb: asset \"a\" is not text"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/bundles/Linux/bad name/pack.twb: not a name the server serves"), std::string::npos)
        << log;
}

}  // namespace
