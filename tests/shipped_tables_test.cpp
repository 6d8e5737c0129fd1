#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "platform/Resources.h"
#include "screens/ListScrollGift.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

// The tables that ship with the game, read the way the game reads them, checked against
// what play relies on.
namespace {
class ShippedTables : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        tw::Resources::UnloadAll();
        mManager.emplace();  // after the harness has chosen the data folder
    }
    DataManager& Manager() { return *mManager; }
    // Optional so that the manager is built in SetUp and not with the fixture object. Manager must
    // not be called before that.
    std::optional<DataManager> mManager;
};

// The content server's copy of a table (tools/content) is the one the game ships.
void ExpectServedAsShipped(const std::string& table) {
    std::ifstream shipped(std::string(TW_SOURCE_DIR) + "/assets/Configs/" + table + ".csv");
    std::ifstream served(std::string(TW_SOURCE_DIR) + "/tools/content/storage/config/" + table + ".csv");
    const std::string shippedText{std::istreambuf_iterator<char>(shipped), {}};
    EXPECT_FALSE(shippedText.empty()) << table;
    EXPECT_EQ(shippedText, std::string(std::istreambuf_iterator<char>(served), {})) << table;
}

// A slot is a usable gap when the fixed ring has a gap there and the moving ring, at rest,
// places nothing over it.
bool HasReachableGap(const FloorModel& floor) {
    for (int slot = 0; slot < FloorModel::SlotCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const EPieceType moving = floor.MovablePieces()[i];
        // White blocks the way as much as the deadly pieces do. For example, an Empty fixed slot
        // under a White moving piece is no gap, but the same slot under a moving Empty is.
        const bool movingPiece = moving == EPieceType::White || moving == EPieceType::Red ||
                                 moving == EPieceType::RedSpike || moving == EPieceType::RedWall;
        if (floor.FixedPieces()[i] == EPieceType::Empty && !movingPiece) return true;
    }
    return false;
}

// The same codes as in the gap check but without White, which blocks the ball and does not kill
// it.
bool IsDeadly(EPieceType code) {
    return code == EPieceType::Red || code == EPieceType::RedSpike || code == EPieceType::RedWall;
}

// Every template of a class, found by drawing until no new one has turned up for a while.
std::vector<std::shared_ptr<const FloorModel>> TemplatesOf(DataManager& manager, EFloorType type) {
    std::vector<std::shared_ptr<const FloorModel>> found;
    // Each new template sets the count back, so the search ends only after a run of about 400
    // draws with nothing new. A fixed number of draws could miss templates in a large class.
    for (int sinceNew = 0; sinceNew < 400; ++sinceNew) {
        auto floor = manager.GetFloor(type);
        // Compares pointers and not contents, so it relies on the manager handing out the same
        // object each time it draws the same template.
        if (std::find(found.begin(), found.end(), floor) == found.end()) {
            found.push_back(floor);
            sinceNew = 0;
        }
    }
    return found;
}

// The relative luminance of the web accessibility guidelines: each channel is turned from sRGB to
// linear light and then weighted by how bright the eye finds it. The weights add up to 1, so black
// gives 0 and white gives 1.
double RelativeLuminance(const tw::Color& c) {
    const auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the two colours does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21, the highest ratio.
double Contrast(const tw::Color& a, const tw::Color& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ShippedTables, EveryClassHasPlayableTemplates) {
    for (int type = 0; type <= static_cast<int>(EFloorType::Nightmare); ++type) {
        const auto templates = TemplatesOf(Manager(), static_cast<EFloorType>(type));
        EXPECT_GE(templates.size(), 8u) << "class " << type;
        for (const auto& floor : templates) {
            EXPECT_TRUE(HasReachableGap(*floor)) << "template " << floor->id;
            if (floor->movingDegrees > 0) {
                EXPECT_GT(floor->movingSpeed, 0) << "template " << floor->id;
            }
            if (floor->type == EFloorType::VeryEasy) {
                for (EPieceType code : floor->FixedPieces()) EXPECT_FALSE(IsDeadly(code)) << "template " << floor->id;
            }
        }
    }
    const auto nightmare = TemplatesOf(Manager(), EFloorType::Nightmare);
    EXPECT_TRUE(
        std::all_of(nightmare.begin(), nightmare.end(), [](const auto& floor) { return floor->movingDegrees > 0; }));
}

TEST_F(ShippedTables, ArcadeLevelsGrowLongerAndHarder) {
    const int levels = Manager().ArcadeHighestLevel();
    ASSERT_GE(levels, 200);
    std::set<EFloorType> used;
    double previousBand = -1;
    for (int first = 1; first + 24 <= levels; first += 25) {
        double sum = 0;
        int floors = 0;
        for (int level = first; level < first + 25; ++level) {
            const ArcadeModel model = Manager().GetArcadeConfig(level);
            EXPECT_EQ(model.level, level);
            EXPECT_GE(model.floorTypes.size(), 8u) << "level " << level;
            EXPECT_LE(model.floorTypes.size(), 40u) << "level " << level;
            EXPECT_GT(model.diamond, 0) << "level " << level;
            for (EFloorType type : model.floorTypes) {
                sum += static_cast<int>(type);
                used.insert(type);
            }
            floors += static_cast<int>(model.floorTypes.size());
        }
        const double band = sum / floors;
        EXPECT_GT(band, previousBand) << "levels from " << first;
        previousBand = band;
    }
    EXPECT_EQ(used.size(), 9u);  // every class from VeryEasy to Nightmare is played
}

// The music table lists the songs tools/audiogen made, in its order (tools/audiogen/songs.tsv), and the
// content server's copy of the table is the shipped one.
TEST_F(ShippedTables, SongsAreTheThirtyTwoTheGeneratorMade) {
    std::ifstream made(std::string(TW_SOURCE_DIR) + "/tools/audiogen/songs.tsv");
    std::vector<std::pair<std::string, std::string>> songs;  // file, title
    std::string line;
    std::getline(made, line);  // the header
    while (std::getline(made, line)) {
        const std::size_t tab = line.find('\t');
        songs.emplace_back(line.substr(0, tab), line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    ASSERT_EQ(songs.size(), 32u);
    ASSERT_EQ(Manager().MusicHighestLevel(), 32);
    for (int level = 1; level <= 32; ++level) {
        const MusicModel song = Manager().GetMusicConfig(level);
        EXPECT_EQ(song.fileName, songs[static_cast<std::size_t>(level - 1)].first);
        EXPECT_EQ(song.title, songs[static_cast<std::size_t>(level - 1)].second);
        EXPECT_TRUE(song.difficulty == "easy" || song.difficulty == "normal" || song.difficulty == "hard")
            << song.difficulty;
        EXPECT_FALSE(song.floorTypes.empty());
    }
    ExpectServedAsShipped("music");
}

// How songs come to a player: songs 1 and 2 are theirs from the start; every few levels the first locked
// song in level order is offered for a video, gift songs (-1) wait in the free gifts, and gem songs are
// bought from the list. So the table alternates: no two gem songs side by side, gem prices rise with the
// level as the gems a level pays do, twenty songs can be had for videos and gifts alone, and the songs
// grow harder down the list with an easy one now and then.
TEST_F(ShippedTables, SongUnlocksAndDifficultyAreSpreadDownTheList) {
    const int count = Manager().MusicHighestLevel();
    int withoutGems = 2, gifts = 0, lastGemPrice = 0, hardInARow = 0;
    bool previousByGems = false;
    std::array<int, 2> hardPerHalf{};
    for (int level = 1; level <= count; ++level) {
        const MusicModel song = Manager().GetMusicConfig(level);
        if (level <= 2) {
            EXPECT_EQ(song.price, 0) << "song " << level << " is free";
            EXPECT_EQ(song.difficulty, "easy") << "song " << level;
            continue;
        }
        const bool byGems = song.price > 0;
        withoutGems += byGems ? 0 : 1;
        gifts += song.price == -1 ? 1 : 0;
        EXPECT_FALSE(byGems && previousByGems) << "songs " << level - 1 << " and " << level << " both cost gems";
        if (byGems) {
            EXPECT_GT(song.price, lastGemPrice) << "song " << level;
            lastGemPrice = song.price;
        }
        previousByGems = byGems;
        const bool hard = song.difficulty == "hard";
        hardInARow = hard ? hardInARow + 1 : 0;
        EXPECT_LE(hardInARow, 2) << "song " << level;
        hardPerHalf[level * 2 > count ? 1 : 0] += hard ? 1 : 0;
        // An easy song keeps to the easy floors, a hard one to the hard ones.
        for (EFloorType floor : song.floorTypes) {
            const int floorClass = static_cast<int>(floor);
            EXPECT_TRUE(song.difficulty != "easy" || floorClass <= 3) << "song " << level;
            EXPECT_TRUE(!hard || floorClass >= 3) << "song " << level;
        }
    }
    EXPECT_GE(withoutGems, 20);
    EXPECT_GE(gifts, ListScrollGift::kMaxOfEach);  // the free gifts always hold songs to give
    EXPECT_GT(hardPerHalf[1], hardPerHalf[0]);
}

TEST_F(ShippedTables, BuiltInSongFilesArePresent) {
    const fs::path folder = tw::Resources::AssetRoot() / "Sounds" / "Music";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "the built-in songs are not in this tree yet";
    for (int level = 1; level <= 6; ++level) {
        const std::string file = Manager().GetMusicConfig(level).fileName + ".ogg";
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    }
}

TEST_F(ShippedTables, BallsHaveNamesPricesAndSprites) {
    std::set<std::string> names;
    int byVideo = 0;
    for (const BallModel& ball : Manager().Balls()) {
        EXPECT_EQ(ball.image, "Ball " + std::to_string(ball.id));
        EXPECT_FALSE(ball.name.empty());
        names.insert(ball.name);
        EXPECT_GE(ball.price, 0);
        byVideo += ball.price == 0 ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_GE(byVideo, 2);
    EXPECT_TRUE(Manager().IsBallBought(Manager().BallId()));
}

// A ball's name says what its picture ("Ball N", tools/spritegen) shows, in the shipped table
// and in the content server's copy alike.
TEST_F(ShippedTables, BallNamesSayWhatTheirPicturesShow) {
    const std::array<const char*, 20> pictured = {
        "Classic",       "Stripes",    "Two-Tone", "Polka Dots", "Star",     "Candy Swirl", "Eight Ball",
        "Ringed Planet", "Beach Ball", "Smiley",   "Chrome",     "Glass",    "Neon Grid",   "Football",
        "Basketball",    "Galaxy",     "Lava",     "Rainbow",    "Checkers", "Gold Rush"};
    for (const BallModel& ball : Manager().Balls())
        EXPECT_EQ(ball.name, pictured[static_cast<std::size_t>(ball.id - 1)]) << "ball " << ball.id;
    ExpectServedAsShipped("ball");
}

TEST_F(ShippedTables, ThemesKeepSafeAndDeadlyApart) {
    // Takes the place of a material: it offers the SetColor call that GetColorConfig makes and
    // keeps the last colour. The property name is ignored.
    struct Recorder {
        tw::Color color;
        void SetColor(const std::string&, const tw::Color& c) { color = c; }
    };
    std::set<std::vector<float>> backgrounds;
    // A theme cannot be asked for by number here, so 64 draws stand for the whole set, and the
    // count of distinct backgrounds shows that the draws really varied.
    for (int i = 0; i < 64; ++i) {
        Recorder background, pole, white, red;
        tw::Color ui;
        Manager().GetColorConfig(background, pole, ui, white, red);
        backgrounds.insert({background.color.r, background.color.g, background.color.b});
        EXPECT_GT(RelativeLuminance(white.color), 0.85);  // near-white safe pieces
        EXPECT_GT(red.color.r, 0.6f);                     // strong red or magenta
        EXPECT_LT(red.color.g, 0.3f);
        EXPECT_GE(Contrast(white.color, red.color), 3.0);
        EXPECT_GE(Contrast(ui, background.color), 4.5);  // readable in-play text
        const float high = std::max({pole.color.r, pole.color.g, pole.color.b});
        const float low = std::min({pole.color.r, pole.color.g, pole.color.b});
        // This is the saturation of the HSV model: a pole of (1.0, 0.2, 0.2) gives 0.8. A black
        // pole divides 0 by 0, and the resulting NaN fails the comparison.
        EXPECT_GT((high - low) / high, 0.6f);  // a saturated pole
    }
    EXPECT_GE(backgrounds.size(), 6u);
}

TEST_F(ShippedTables, TuningFeelsRight) {
    float swipe, floorHeight, jumpHeight, jumpSpeed, jumpAcc, fallSpeed, fallAcc, boostSpeed, boostAcc, minSpeed,
        maxSpeed, botSpeed, bot, topHeight, topSpeed, top, dieSpeed, die;
    int smashFloors = 0, boostFloors = 0;
    // The values come back by position and nearly all share one type, so two swapped names would
    // still compile. The order must match GetConfig exactly.
    Manager().GetConfig(swipe, floorHeight, jumpHeight, jumpSpeed, jumpAcc, fallSpeed, fallAcc, smashFloors, boostSpeed,
                        boostAcc, boostFloors, minSpeed, maxSpeed, botSpeed, bot, topHeight, topSpeed, top, dieSpeed,
                        die);
    EXPECT_NEAR(floorHeight, 3.0f, 0.5f);
    EXPECT_NEAR(jumpHeight / floorHeight, 1.0f, 0.2f);  // a bounce of about one floor
    EXPECT_GT(jumpHeight, 1.0f);                        // the apex squash starts one unit below the apex
    EXPECT_GT(jumpSpeed, minSpeed);
    EXPECT_LT(jumpAcc, 0.0f);  // the rise slows
    EXPECT_GT(fallAcc, 0.0f);  // falls speed up
    EXPECT_EQ(smashFloors, 3);
    EXPECT_NEAR(boostFloors, 5, 1);
    EXPECT_LT(minSpeed, maxSpeed);
    EXPECT_GT(bot, 0.0f);
    EXPECT_LT(bot, 1.0f);
    EXPECT_GT(top, 0.0f);
    EXPECT_LT(top, 1.0f);
    // Rising from the floor must reach the apex before the speed ramp stalls at the minimum.
    const float stall = (minSpeed - jumpSpeed) / jumpAcc;
    const float reach = jumpSpeed * stall + 0.5f * jumpAcc * stall * stall;
    EXPECT_GT(reach, jumpHeight);
}

TEST_F(ShippedTables, RefreshReadsEveryTable) {
    Manager().RefreshDictionary();
    EXPECT_EQ(Manager().GetFloor(-1)->type, EFloorType::End);
    EXPECT_EQ(Manager().ArcadeHighestLevel(), 200);
}
}  // namespace
