/*
 * Tests how DataManager reads its config tables, falls back from downloaded to built-in ones, and
 * keeps gems, balls, stars and passed levels in the preference store. A test first writes tables,
 * either over a private copy of the shipped assets or into the download folder, then constructs
 * the manager and checks its answers, the stored preferences and the scripted game services.
 * Tables must be in place before construction or RefreshDictionary, because that is when they are
 * read; the arcade and music tables wait for their first use. The parameterized suites run one
 * body over many tables, expecting either a ConfigError that names table, row and cell, or a
 * rejected download renamed with ".bad".
 */
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigError.h"
#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "services/GameServicesManager.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {
// A material as the theme code sees it: anything with SetColor(name, colour).
struct FakeMaterial {
    std::map<std::string, tw::Color> colors;
    void SetColor(const std::string& name, const tw::Color& color) { colors[name] = color; }
};

// Creates missing parent folders first, since ofstream does not. Binary mode keeps the "\n" line
// ends as written on every platform, and the temporary stream closes at the end of the statement,
// so the file is complete when this returns.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A floor table with one template for every class a level can ask for, then `rows`.
std::string FloorTable(const std::string& rows = "") {
    // The header is line one, which the floor reader skips. Types 0 to 8 get ids 100 to 108, so
    // type 1 (Easy) is row 101; the last three cells stay empty. Rows passed in come last, so they
    // can add to a class or repeat an id.
    std::string text = "id,type,fixed,movable,moving_degrees,moving_speed\n";
    for (int type = 0; type <= 8; ++type)
        text += std::to_string(100 + type) + "," + std::to_string(type) + ",111100000011111111,,,\n";
    return text + rows;
}

// The ball table with ball_default set to `defaultBall` and its first line a real row.
std::string BallTable(const std::string& defaultBall) {
    // Each ball takes three key,value lines: id 3 gives "ball_3_price,30", "ball_3_name,Name 3"
    // and "ball_3_img,Ball 3". The tests rely on these derived values to tell this table from the
    // shipped one.
    std::string text = "ball_default," + defaultBall + "\n";
    for (int id = 1; id <= 20; ++id) {
        const std::string prefix = "ball_" + std::to_string(id);
        text += prefix + "_price," + std::to_string(id * 10) + "\n" + prefix + "_name,Name " + std::to_string(id) +
                "\n" + prefix + "_img,Ball " + std::to_string(id) + "\n";
    }
    return text;
}

// Fixture that lets a test swap single tables without touching the shipped files. The asset root
// and the resource cache are shared by the whole process, so both are put back after each test.
class DataManagerTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // Must be taken before BuiltIn moves the asset root, as it is both the source of the copy
        // and the value TearDown restores.
        mShippedRoot = tw::Resources::AssetRoot();
        tw::Resources::UnloadAll();
        LoadScene("Test", [] {});
    }
    // Restores the root and drops cached tables so that the next test does not read this test's
    // replacements.
    void TearDown() override {
        tw::Resources::SetAssetRoot(mShippedRoot);
        tw::Resources::UnloadAll();
        EngineHarness::TearDown();
    }

    // Replaces a built-in table for this test; the others stay as shipped.
    void BuiltIn(const std::string& name, const std::string& text) {
        // The first call in a test copies the shipped tables and moves the asset root there; later
        // calls find the root already moved and only overwrite one file. That allows several
        // replacements in one test, and it avoids a second fs::copy, which would fail on files
        // that already exist.
        const fs::path root = DataDir() / "assets";
        if (tw::Resources::AssetRoot() != root) {
            fs::create_directories(root);
            fs::copy(mShippedRoot / "Configs", root / "Configs", fs::copy_options::recursive);
            tw::Resources::SetAssetRoot(root);
        }
        WriteFile(root / "Configs" / (name + ".csv"), text);
        // Text loaded earlier would otherwise still be served from the cache in place of the new
        // file.
        tw::Resources::UnloadAll();
    }
    // Stores a table as the content download would.
    fs::path Downloaded(const std::string& name, const std::string& text) {
        // The path is returned so that a test can check whether the manager kept the file or set
        // it aside.
        const fs::path file = DataDir() / "configs" / (name + ".csv");
        WriteFile(file, text);
        return file;
    }
    // Game services with a signed-in player that confirm every unlock.
    tw::ScriptedGameServices& AddGameServices() {
        // The backend owns the object after the move; the returned reference lets a test read the
        // recorded unlocks. The GameServicesManager component is needed too: without it in the
        // scene, achievements are dropped even for a signed-in player.
        auto& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
        games.signedIn = true;
        tw::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        return games;
    }

    fs::path mShippedRoot;
};

// Every draw gives a theme of the table other than the one before (with one theme,
// that one), and every theme comes up.
struct ThemeDraws {
    const char* what;
    std::string table;  // empty: the shipped table
    // Number of data rows in the table; drawn indexes must lie in 0 to themes - 1.
    int themes;
    int stored;  // the theme drawn before
};

// GoogleTest finds this overload through the parameter's type and prints the case by name instead
// of dumping its bytes.
void PrintTo(const ThemeDraws& draws, std::ostream* out) { *out << draws.what; }

class ThemeDrawing : public DataManagerTest, public ::testing::WithParamInterface<ThemeDraws> {};

// Stores a starting theme, draws 200 times and follows the index that GetColor leaves in the
// preferences. With eight themes and even draws among the other seven, the chance of missing a
// given theme is (6/7)^200, around 4e-14, so the final count is dependable although the draws are
// random.
TEST_P(ThemeDrawing, NeverRepeatsAndEveryThemeComesUp) {
    const ThemeDraws& c = GetParam();
    if (!c.table.empty()) BuiltIn("color", c.table);
    DataManager manager;
    // Set before the first draw, so that draw is also compared with a predecessor. With two themes
    // and 1 stored, the draws must run 0, 1, 0, 1 and so on.
    DataHelper::SetInt(PrefKeys::Color, c.stored);
    std::set<int> seen;
    int previous = c.stored;
    for (int i = 0; i < 200; ++i) {
        manager.GetColor();
        const int drawn = DataHelper::GetInt(PrefKeys::Color);
        EXPECT_GE(drawn, 0) << "draw " << i;
        EXPECT_LT(drawn, c.themes) << "draw " << i;
        // A single theme can only repeat itself, so the comparison applies from two themes up.
        if (c.themes > 1) {
            EXPECT_NE(drawn, previous) << "draw " << i;
        }
        seen.insert(drawn);
        previous = drawn;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.themes));
}

// The first line of a color table is a header, so the tables here hold one and two themes. The -1
// in the first case is no valid index, standing for no earlier draw.
INSTANTIATE_TEST_SUITE_P(
    Tables, ThemeDrawing,
    ::testing::Values(ThemeDraws{"one theme", "bg,pole,ui,white,red\nFF0000,00FF00,0000FF,FFFFFF,FF00FF\n", 1, -1},
                      ThemeDraws{"two themes alternate", "bg,pole,ui,white,red\n111111,,,,\n222222,,,,\n", 2, 1},
                      ThemeDraws{"the shipped themes", "", 8, PrefKeys::ColorDefault}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(DataManagerTest, ThemeGoesToMaterialsAndUiTint) {
    // Each cell has distinct bytes, so a swapped column or channel would show. Six digits give an
    // opaque colour; in the eight-digit D0E0F080 the last byte, 0x80, is the alpha.
    BuiltIn("color", "bg,pole,ui,white,red\n102030,405060,708090,A0B0C0,D0E0F080\n");
    DataManager manager;
    FakeMaterial background, pole, white, red, otherWhite, otherRed;
    tw::Color ui;
    manager.GetColorConfig(background, pole, ui, white, red);
    const auto rgb = [](int r, int g, int b, int a = 255) {
        return tw::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    };
    EXPECT_EQ(background.colors.at("_Color"), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(pole.colors.at("_Color"), rgb(0x40, 0x50, 0x60));
    EXPECT_EQ(ui, rgb(0x70, 0x80, 0x90));
    EXPECT_EQ(white.colors.at("_Color"), rgb(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(red.colors.at("_Color"), rgb(0xD0, 0xE0, 0xF0, 0x80));
    // The single-material calls must give the same colours as the full call, under the same
    // property name, hence the comparison of whole maps.
    manager.GetColorConfigWhite(otherWhite);
    manager.GetColorConfigRed(otherRed);
    EXPECT_EQ(otherWhite.colors, white.colors);
    EXPECT_EQ(otherRed.colors, red.colors);
}

TEST_F(DataManagerTest, MissingThemeCellsKeepWhiteAndRed) {
    // The row has four cells: ui and white are empty, and red is absent altogether. An empty cell
    // and a missing one both lead to the default colour.
    BuiltIn("color", "bg,pole,ui,white,red\n336699,FF0000,,\n");
    DataManager manager;
    FakeMaterial background, pole, white, red;
    // Starts black so that the white expected below proves the default was written and not merely
    // left alone.
    tw::Color ui = tw::Color::Black();
    manager.GetColorConfig(background, pole, ui, white, red);
    EXPECT_EQ(pole.colors.at("_Color"), tw::Color(1, 0, 0, 1));
    EXPECT_EQ(ui, tw::Color::White());
    EXPECT_EQ(white.colors.at("_Color"), tw::Color::White());
    EXPECT_EQ(red.colors.at("_Color"), tw::Color::Red());
}

TEST_F(DataManagerTest, StoredThemeBeyondTheTableFallsBackToTheFirst) {
    BuiltIn("color", "bg,pole,ui,white,red\n000000,,,112233,\n");
    DataManager manager;
    // Index 5 does not exist in a one-row table, so row 0 is used, whose white cell is 112233.
    DataHelper::SetInt(PrefKeys::Color, 5);  // drawn from an older, longer table
    FakeMaterial white;
    manager.GetColorConfigWhite(white);
    EXPECT_EQ(white.colors.at("_Color"), tw::Color(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1));
}

// Values just outside both ends (0 and 21) and the upper end itself (20) are covered. BallId and
// Ball must agree, because Ball depends on the id after the correction, not on the raw one.
TEST_F(DataManagerTest, ChosenBallOutsideOneToTwentyIsBallOne) {
    DataManager manager;
    for (const auto& [stored, expected] :
         std::vector<std::pair<int, int>>{{25, 1}, {0, 1}, {-3, 1}, {21, 1}, {7, 7}, {20, 20}}) {
        manager.SetBallId(stored);
        EXPECT_EQ(manager.BallId(), expected) << "stored " << stored;
        EXPECT_EQ(manager.Ball().id, expected);
    }
}

// Ownership at the start follows ball_default and is not tied to ball 1: with ball_3 as default,
// ball 1 is not owned.
TEST_F(DataManagerTest, DefaultBallIsOwnedAndChosen) {
    BuiltIn("ball", BallTable("ball_3"));
    DataManager manager;
    EXPECT_EQ(manager.BallId(), 3);
    EXPECT_EQ(manager.Ball().name, "Name 3");
    EXPECT_TRUE(manager.IsBallBought(3));
    EXPECT_FALSE(manager.IsBallBought(1));
}

TEST_F(DataManagerTest, BallTableIsReadAlikeAtConstructionAndRefresh) {
    // The first line is a real row: skipping it at refresh would lose "ball_default".
    BuiltIn("ball", BallTable("ball_2"));
    DataManager manager;
    manager.RefreshDictionary();
    EXPECT_EQ(manager.BallId(), 2);
    EXPECT_TRUE(manager.IsBallBought(2));
    EXPECT_EQ(manager.Balls()[19].image, "Ball 20");
    EXPECT_EQ(manager.Balls()[19].price, 200);
}

TEST_F(DataManagerTest, TenthBallUnlocksTheAchievementOnce) {
    // Ball 1 counts as owned, so buying 2 to 9 makes nine balls and no unlock. Ball 10 is the
    // tenth and unlocks; ball 11 must not submit again, which is why the list has exactly one
    // entry.
    tw::ScriptedGameServices& games = AddGameServices();
    DataManager manager;  // ball 1 is owned from the start
    for (int id = 2; id <= 9; ++id) manager.BoughtBall(id);
    EXPECT_TRUE(games.unlocks.empty());
    manager.BoughtBall(10);
    manager.BoughtBall(11);
    EXPECT_EQ(games.unlocks, std::vector<std::string>{"Unlock10balls"});
    EXPECT_TRUE(DataHelper::GetBool(PrefKeys::AchievementUnlocked("Unlock10balls")));
}

TEST_F(DataManagerTest, TwentyFiveStarsSubmitTheAchievement) {
    tw::ScriptedGameServices& games = AddGameServices();
    DataManager manager;
    // Eight songs at 3 stars make 24, one short of the goal, so a single star on song 9 reaches
    // 25.
    for (int song = 1; song <= 8; ++song) manager.SetMusicStar(song, 3);  // 24 stars
    EXPECT_TRUE(games.unlocks.empty());
    EXPECT_EQ(manager.GetMusicStar(8), 3);
    manager.SetMusicStar(9, 1);
    EXPECT_EQ(games.unlocks, std::vector<std::string>{"Get25stars"});
}

TEST_F(DataManagerTest, AchievementsWithoutGameServicesAreDropped) {
    tw::ScriptedGameServices& games = tw::ServiceBackends::InstallGames(std::make_unique<tw::ScriptedGameServices>());
    games.signedIn = true;  // a player signed in, but no game services manager in the scene
    DataManager manager;
    for (int id = 2; id <= 12; ++id) manager.BoughtBall(id);
    EXPECT_TRUE(manager.IsBallBought(12));
    EXPECT_TRUE(games.unlocks.empty());
    // The stored flag stays false as well, so a dropped achievement is not recorded as unlocked.
    EXPECT_FALSE(DataHelper::GetBool(PrefKeys::AchievementUnlocked("Unlock10balls")));
}

// Numbers above the table end at its last level: 1000 becomes 200 for arcade and 99 becomes 32 for
// music. Below the table the clamp stops at 0, which has no row, so the lookup throws with the
// clamped key "0" and not "-5".
TEST_F(DataManagerTest, LevelNumbersAreClampedToTheTable) {
    DataManager manager;
    EXPECT_EQ(manager.ArcadeHighestLevel(), 200);
    const ArcadeModel last = manager.GetArcadeConfig(1000);
    EXPECT_EQ(last.level, 200);
    EXPECT_EQ(last.floorTypes, manager.GetArcadeConfig(200).floorTypes);
    EXPECT_EQ(manager.GetMusicConfig(99).level, 32);
    EXPECT_EQ(manager.GetMusicConfig(99).fileName, "tinsel_typhoon");
    try {
        manager.GetArcadeConfig(-5);  // clamped to 0, which is no level
        FAIL() << "level 0 was found";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.Table(), "arcade");
        EXPECT_EQ(error.RowKey(), "0");
    }
}

TEST_F(DataManagerTest, LevelRecordsCarryTheirCells) {
    // Each digit of the floors cell names one floor class, in order: "0128" gives VeryEasy, Easy,
    // Medium and Nightmare. In the music row the floors are the cell after the three numbers, here
    // "8".
    BuiltIn("arcade", "level,time,req,diamond,floors\n1,30,2,3,0128\n2,1,1,1,5\n");
    BuiltIn("music", "h\n1,60,4,5,8,Song One,-1,song_one,hard\n");
    DataManager manager;
    const ArcadeModel arcade = manager.GetArcadeConfig(1);
    EXPECT_EQ(arcade.requiredTime, 30);
    EXPECT_EQ(arcade.requiredDiamond, 2);
    EXPECT_EQ(arcade.diamond, 3);
    EXPECT_EQ(arcade.floorTypes, (std::vector<EFloorType>{EFloorType::VeryEasy, EFloorType::Easy, EFloorType::Medium,
                                                          EFloorType::Nightmare}));
    EXPECT_EQ(manager.GetArcadeConfig(2).floorTypes, std::vector<EFloorType>{EFloorType::Hard});
    const MusicModel song = manager.GetMusicConfig(1);
    EXPECT_EQ(song.title, "Song One");
    EXPECT_EQ(song.price, -1);
    EXPECT_EQ(song.fileName, "song_one");
    EXPECT_EQ(song.difficulty, "hard");
    // No cell of the row carries a category, so this is the value a song has straight after
    // reading.
    EXPECT_EQ(song.category, Category::All);
    EXPECT_EQ(song.floorTypes, std::vector<EFloorType>{EFloorType::Nightmare});
}

TEST_F(DataManagerTest, BuiltInStartAndEndFloorsShareIdMinusOne) {
    // Row -1 collides with the id of the built-in floors, and row 7 offers a second End floor. By
    // id -1 and by type End the built-in floor wins, while row 7 can still be reached by its id.
    BuiltIn("floor", FloorTable("-1,Easy,1,,,\n7,End,111,,,\n"));
    DataManager manager;
    // The second pass runs after RefreshDictionary, so the same precedence must hold for rebuilt
    // dictionaries as for new ones.
    for (int pass = 0; pass < 2; ++pass) {
        const auto byId = manager.GetFloor(-1);
        ASSERT_NE(byId, nullptr);
        EXPECT_EQ(byId->type, EFloorType::End);
        EXPECT_EQ(byId->fixedPiecesString, std::string(18, '0'));
        EXPECT_EQ(manager.GetFloor(EFloorType::Start)->type, EFloorType::Start);
        EXPECT_EQ(manager.GetFloor(EFloorType::End), byId);  // the table's End row is replaced
        EXPECT_EQ(manager.GetFloor(7)->fixedPiecesString, "111");
        std::set<int> easyIds;  // the table's row -1 stays in its class
        // A lookup by class picks among its templates. Fifty picks make it practically certain
        // that both 101 and -1 turn up, if the picks are even.
        for (int i = 0; i < 50; ++i) easyIds.insert(manager.GetFloor(EFloorType::Easy)->id);
        EXPECT_EQ(easyIds, (std::set<int>{101, -1}));
        EXPECT_EQ(manager.GetFloor(12345), nullptr);
        manager.RefreshDictionary();
    }
}

TEST_F(DataManagerTest, FloorRowsBecomeTemplates) {
    // A type may be given by name as well as by number, and spaces around it are ignored. The two
    // rows with id 6 show which one a lookup by id returns.
    BuiltIn("floor", FloorTable("5,MediumMovableObstacle,100000000000000001,011,45,30\n6, Hard ,0,,,\n6,Hard,00,,,\n"));
    DataManager manager;
    const auto moving = manager.GetFloor(5);
    EXPECT_EQ(moving->type, EFloorType::MediumMovableObstacle);
    EXPECT_EQ(moving->movablePiecesString, "011");
    EXPECT_EQ(moving->movingDegrees, 45);
    EXPECT_EQ(moving->movingSpeed, 30);
    EXPECT_EQ(manager.GetFloor(6)->fixedPiecesString, "00");  // a later row with the same id wins
    EXPECT_EQ(manager.GetFloor(105)->movingDegrees, 0);       // empty cells are 0
}

TEST_F(DataManagerTest, DiamondScoresUseTheCrossedKeysAndRatesAreSafeDivisors) {
    std::string general = tw::Resources::Load<tw::TextAsset>("Configs/general")->text;
    // The rates differ so that each result shows its source: the arcade score is 3 x 7 = 21, from
    // the music key, and the music score is 4 + 11 = 15, from the arcade key.
    general += "music_diamond_score_rate,7\narcade_diamond_score_rate,11\n";
    general += "arcade_score_diamond_bonus_rate,0\nmusic_score_diamond_bonus_rate,2\n";
    BuiltIn("general", general);
    DataManager manager;
    manager.arcadeLevel = 3;
    manager.musicLevel = 4;
    EXPECT_EQ(manager.ArcadeDiamondScore(), 21);
    EXPECT_EQ(manager.MusicDiamonScore(), 15);
    // Level times rate would be 3 x 0 = 0 here, and 0 is raised to 1 so that callers can divide by
    // it. Music gives 4 x 2 = 8, and level 0 is raised to 1 again.
    EXPECT_EQ(manager.ArcadeDiamondPlusRate(), 1);
    EXPECT_EQ(manager.MusicDiamondPlusRate(), 8);
    manager.musicLevel = 0;
    EXPECT_EQ(manager.MusicDiamondPlusRate(), 1);
}

TEST_F(DataManagerTest, NewManagerStartsFromArcadeLevelZeroSongOne) {
    DataManager manager;
    EXPECT_EQ(manager.gameMode, EGameMode::Arcade);
    EXPECT_EQ(manager.arcadeLevel, 0);
    EXPECT_EQ(manager.musicLevel, 1);
}

TEST_F(DataManagerTest, MotionTuningComesFromTheGeneralTable) {
    std::string general = tw::Resources::Load<tw::TextAsset>("Configs/general")->text;
    // The added scale_die row follows the shipped one and takes effect, so the later of two equal
    // keys wins. Spaces around a number and exponent notation are accepted.
    BuiltIn("general", general + "floor_height, 2.5 \nfall_destroy_from_floor,4\nscale_die,1e-1\n");
    DataManager manager;
    float f[17];
    int fallDestroy = 0, boostFloors = 0;
    // The outputs are passed by position, so their order must match GetConfig. The last two share
    // f[16], which therefore holds whichever of them is written last; the check below expects
    // scale_die.
    manager.GetConfig(f[0], f[1], f[2], f[3], f[4], f[5], f[6], fallDestroy, f[7], f[8], boostFloors, f[9], f[10],
                      f[11], f[12], f[13], f[14], f[15], f[16], f[16]);
    EXPECT_FLOAT_EQ(f[1], 2.5f);
    EXPECT_EQ(fallDestroy, 4);
    EXPECT_FLOAT_EQ(f[16], 0.1f);  // scale_die is the last output
}

// Construction loads the general table but neither level table. Asking for the highest music level
// loads music once, the lookup after it reuses that, and arcade stays unread.
TEST_F(DataManagerTest, LevelTablesAreReadOnFirstUse) {
    DataManager manager;
    EXPECT_EQ(tw::Resources::LoadCount("Configs/general"), 1);
    EXPECT_EQ(tw::Resources::LoadCount("Configs/arcade"), 0);
    EXPECT_EQ(tw::Resources::LoadCount("Configs/music"), 0);
    EXPECT_EQ(manager.MusicHighestLevel(), 32);
    manager.GetMusicConfig(3);
    EXPECT_EQ(tw::Resources::LoadCount("Configs/music"), 1);
    EXPECT_EQ(tw::Resources::LoadCount("Configs/arcade"), 0);
}

TEST_F(DataManagerTest, GemsAndPassedLevelAreScrambledWithoutOverflow) {
    DataManager manager;
    EXPECT_EQ(manager.Gold(), 0);
    EXPECT_EQ(manager.ArcadePassedLevel(), 0);
    // INT_MAX is the critical value: 37 x 2147483647 + 7919311 is 79464814250, far beyond 32 bits,
    // so encoding and decoding need wider arithmetic.
    for (int value : {0, 1, 1234, 9'999'999, INT_MAX}) {
        manager.SetGold(value);
        manager.SetArcadePassedLevel(value);
        EXPECT_EQ(manager.Gold(), value);
        EXPECT_EQ(manager.ArcadePassedLevel(), value);
        EXPECT_NE(DataHelper::GetString(PrefKeys::Gold), std::to_string(value));
        // Equal numbers must be stored as different text for gems and passed level, so the two
        // keys cannot share one encoding.
        EXPECT_NE(DataHelper::GetString(PrefKeys::Gold), DataHelper::GetString(PrefKeys::PassedLevel));
    }
    DataManager rebuilt;  // the values live in the store, not in the object
    EXPECT_EQ(rebuilt.Gold(), INT_MAX);
    manager.SetGold(-40);
    EXPECT_EQ(manager.Gold(), 0);
}

// Gems added to a balance near the largest int stop there instead of wrapping to 0.
TEST_F(DataManagerTest, AddedGemsSaturate) {
    DataManager manager;
    manager.SetGold(INT_MAX - 5);
    manager.AddGold(INT_MAX);
    EXPECT_EQ(manager.Gold(), INT_MAX);
    // A negative amount is taken from the capped balance, hence INT_MAX - 10.
    manager.AddGold(-10);
    EXPECT_EQ(manager.Gold(), INT_MAX - 10);
}

// Unreadable, negative or too long text counts as 0. So does 7919310, one below the offset. The
// text 7923016 leaves 3705 after the offset, and 3705 / 37 is 100 with the remainder dropped.
TEST_F(DataManagerTest, EditedScrambledValuesDecodeSafely) {
    DataManager manager;
    // Gold is stored as 37 x gold + 7919311.
    for (const auto& [stored, gold] : std::vector<std::pair<const char*, int>>{{"not a number", 0},
                                                                               {"", 0},
                                                                               {"-999999999999", 0},
                                                                               {"99999999999999999999999", 0},
                                                                               {"7919310", 0},
                                                                               {"7923016", 100}}) {
        DataHelper::SetString(PrefKeys::Gold, stored);
        EXPECT_EQ(manager.Gold(), gold) << stored;
    }
    // This number still fits in 64 bits but decodes to far more than an int holds, so the result
    // stops at INT_MAX.
    DataHelper::SetString(PrefKeys::PassedLevel, "9000000000000000000");
    EXPECT_EQ(manager.ArcadePassedLevel(), INT_MAX);
}

// ---- tables that break the rules ----------------------------------------------------------

struct BadTable {
    const char* what;
    const char* table;
    std::string text;
    // Key of the row the error must name, or empty when the fault belongs to the table as a whole,
    // such as having no level.
    std::string rowKey;
    // Cells are counted from 0 after the key: in "12,Easy,11x1" the faulty cell is 1. KeyCell
    // stands for the key itself and WholeRow for a row that is missing or a fault of the whole
    // table.
    int cell;
};

void PrintTo(const BadTable& bad, std::ostream* out) { *out << bad.what; }

class BadBuiltInTable : public DataManagerTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadBuiltInTable, FailsNamingTableRowAndCell) {
    const BadTable& bad = GetParam();
    BuiltIn(bad.table, bad.text);
    try {
        DataManager manager;
        // The constructor does not read the level tables, so these two calls are needed for faults
        // in arcade and music to surface. With no downloaded file in play there is nothing to fall
        // back from, and the error reaches the test.
        manager.ArcadeHighestLevel();
        manager.MusicHighestLevel();
        FAIL() << bad.what << ": no error";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.Table(), bad.table) << bad.what;
        EXPECT_EQ(error.RowKey(), bad.rowKey) << bad.what;
        EXPECT_EQ(error.Cell(), bad.cell) << bad.what << ": " << error.what();
    }
}

// Runs while GoogleTest registers the cases, before any fixture's SetUp, so the asset root must
// already point at the shipped tables. The comma in the comparison keeps a key from also matching
// longer keys that begin with it.
std::string ShippedWithout(const std::string& table, const std::string& key) {
    const fs::path file = tw::Resources::AssetRoot() / "Configs" / (table + ".csv");
    std::ifstream in(file);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind(key + ",", 0) != 0) out += line + "\n";
    return out;
}

// Also runs at registration. The row goes to the very end, where it overrides an earlier row with
// the same key; this relies on the shipped file ending in a line break, or the row would join the
// last line.
std::string ShippedWith(const std::string& table, const std::string& row) {
    std::ifstream in(tw::Resources::AssetRoot() / "Configs" / (table + ".csv"));
    return std::string(std::istreambuf_iterator<char>(in), {}) + row + "\n";
}

// Two cases worth tracing: levels 1, 2 and 4 must report the absent row "3", and the song row with
// six cells after its key must report cell 6, the first one it lacks.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadBuiltInTable,
    ::testing::Values(
        BadTable{"missing general key", "general", ShippedWithout("general", "scale_die"), "scale_die",
                 ConfigError::WholeRow},
        BadTable{"general value not a number", "general", ShippedWith("general", "floor_height,three"), "floor_height",
                 0},
        BadTable{"general integer with a fraction", "general", ShippedWith("general", "boost_num_floor,2.5"),
                 "boost_num_floor", 0},
        BadTable{"colour not hexadecimal", "color", "h\n00FF00,,12345G,,\n", "00FF00", 1},
        BadTable{"background not a colour", "color", "h\nblue,,,,\n", "blue", ConfigError::KeyCell},
        BadTable{"no theme", "color", "h\n", "", ConfigError::WholeRow},
        BadTable{"missing ball name", "ball", ShippedWithout("ball", "ball_7_name"), "ball_7_name",
                 ConfigError::WholeRow},
        BadTable{"ball price not a number", "ball", ShippedWith("ball", "ball_3_price,free"), "ball_3_price", 0},
        BadTable{"default ball out of range", "ball", ShippedWith("ball", "ball_default,ball_21"), "ball_default", 0},
        BadTable{"floor type not a member", "floor", FloorTable("12,Sideways,1,,,\n"), "12", 0},
        BadTable{"floor type number not a member", "floor", FloorTable("12,11,1,,,\n"), "12", 0},
        BadTable{"letter in a fixed string", "floor", FloorTable("12,Easy,11x1,,,\n"), "12", 1},
        BadTable{"letter in a movable string", "floor", FloorTable("12,Easy,1,0a,,\n"), "12", 2},
        BadTable{"floor id not a number", "floor", FloorTable("twelve,Easy,1,,,\n"), "twelve", ConfigError::KeyCell},
        BadTable{"moving speed not a number", "floor", FloorTable("12,Easy,1,1,10,fast\n"), "12", 4},
        BadTable{"missing floor cell", "floor", FloorTable("12,Easy,1\n"), "12", 2},
        BadTable{"class without a template", "floor", "h\n1,Easy,1,,,\n", "", ConfigError::WholeRow},
        BadTable{"letter in a level's floors", "arcade", "h\n1,1,1,1,01x\n", "1", 3},
        BadTable{"level numbers with a hole", "arcade", "h\n1,1,1,1,0\n2,1,1,1,0\n4,1,1,1,0\n", "3",
                 ConfigError::WholeRow},
        BadTable{"no level", "arcade", "level,time,req,diamond,floors\n", "", ConfigError::WholeRow},
        BadTable{"song without a file name", "music", "h\n1,1,1,1,0,Title,0\n", "1", 6},
        BadTable{"song price not a number", "music", "h\n1,1,1,1,0,Title,cheap,file,easy\n", "1", 5}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(DataManagerTest, MissingBuiltInTableIsAnError) {
    // Called for its side effect: it moves the asset root to the private copy, so the removal
    // below deletes that copy's file and not the shipped one. The cache is dropped again so that
    // the empty text just written cannot be used.
    BuiltIn("floor", "");
    fs::remove(DataDir() / "assets" / "Configs" / "floor.csv");
    tw::Resources::UnloadAll();
    EXPECT_THROW(DataManager(), ConfigError);
}

// ---- downloaded tables ----------------------------------------------------------------

TEST_F(DataManagerTest, DownloadedTableReplacesTheBuiltInOne) {
    // The download is a complete table with one changed value, since a partial one would be
    // rejected. The value 77 shows which file was read, and the stored version must survive a good
    // download.
    std::string general = tw::Resources::Load<tw::TextAsset>("Configs/general")->text;
    const fs::path file = Downloaded("general", general + "video_ads_gold,77\n");
    DataHelper::SetString(PrefKeys::TableVersion("general"), "v2");
    DataManager manager;
    EXPECT_EQ(manager.AdVideoGem(), 77);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(DataHelper::GetString(PrefKeys::TableVersion("general")), "v2");
}

struct BadDownload {
    const char* table;
    std::string text;
};

void PrintTo(const BadDownload& bad, std::ostream* out) { *out << bad.table; }

class BadDownloadedTable : public DataManagerTest, public ::testing::WithParamInterface<BadDownload> {};

// Reads something from several tables, so one body serves every case: the manager must answer with
// shipped values whichever table was bad. The level calls must come before the file checks,
// because a bad arcade or music download is only noticed when first read.
TEST_P(BadDownloadedTable, IsSetAsideAndTheBuiltInTextRead) {
    const BadDownload& bad = GetParam();
    const fs::path file = Downloaded(bad.table, bad.text);
    DataHelper::SetString(PrefKeys::TableVersion(bad.table), "v9");
    DataManager manager;
    EXPECT_EQ(manager.ArcadeHighestLevel(), 200);
    EXPECT_EQ(manager.MusicHighestLevel(), 32);
    EXPECT_EQ(manager.GetFloor(EFloorType::Nightmare)->type, EFloorType::Nightmare);
    EXPECT_EQ(manager.Balls()[0].image, "Ball 1");
    EXPECT_FALSE(fs::exists(file));
    fs::path bad_file = file;
    bad_file += ".bad";
    EXPECT_TRUE(fs::exists(bad_file));
    // The "absent" default would come back if the key had been deleted, so this checks that the
    // version is kept but emptied.
    EXPECT_EQ(DataHelper::GetString(PrefKeys::TableVersion(bad.table), "absent"), "");
}

// Each text breaks a rule of its table, for example levels 1 and 3 without 2, or a floor table
// with a template for Easy alone.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadDownloadedTable,
    ::testing::Values(BadDownload{"general", "key,value\nswipe_speed,fast\n"}, BadDownload{"color", "h\nzzzzzz,,,,\n"},
                      BadDownload{"ball", "<html>Not Found</html>\n"}, BadDownload{"floor", "h\n1,Easy,1,,,\n"},
                      BadDownload{"arcade", "h\n1,1,1,1,0\n3,1,1,1,0\n"}, BadDownload{"music", "h\n1,1,1,1,0\n"}),
    [](const auto& info) { return CaseName(info.param.table); });

// The manager starts on the built-in table, and the download arrives later with a default ball but
// no prices, names or images. RefreshDictionary must apply the same check as construction and keep
// the ball choice working.
TEST_F(DataManagerTest, BadDownloadAtRefreshIsSetAsideToo) {
    DataManager manager;
    const fs::path file = Downloaded("ball", "ball_default,ball_1\n");
    manager.RefreshDictionary();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(manager.BallId(), 1);
}
}  // namespace
