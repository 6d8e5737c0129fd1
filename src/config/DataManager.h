#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/BallModel.h"
#include "config/BallTuning.h"
#include "config/ColorModel.h"
#include "config/ConfigTable.h"
#include "config/FloorModel.h"
#include "config/GameEnums.h"
#include "config/LevelModels.h"
#include "config/PlayConstants.h"
#include "config/ScrambledInt.h"
#include "foundation/GameSession.h"
#include "platform/MathTypes.h"

enum class AchievementNames : std::int32_t;

// Owner of the game's seven tuning tables ("general", "color", "ball", "floor",
// "arcade", "music", "endless") and of the current play selection; also keeps a few
// player values (gems, balls, song stars, arcade progress, colour theme) in the
// preference store. Reached through Toolkit::PlainSingleton<DataManager>.
//
// A table that breaks the rules the game relies on makes the call that reads it throw
// ConfigError. A downloaded table that does so is set aside and the built-in text read
// instead, so a bad download never stops the game.
class DataManager {
public:
    static constexpr int BallCount = PlayConstants::BallCount;

    // Reads the general, colour, ball and floor tables; the level tables wait for their
    // first use.
    DataManager();

    // Re-reads the arcade, music, general, colour, ball, floor and endless tables. The
    // cached general values, the themes and the balls stay as built.
    void RefreshDictionary();

    // The play selection, in memory only.
    EGameMode gameMode = EGameMode::Arcade;
    int arcadeLevel = 0;
    int musicLevel = 1;
    int endlessNumFloorChangeMusic = 0;

    int Gold() const;
    // Stores the balance, then tells GoldChanged (the home screen's gem label while
    // that screen is loaded).
    void SetGold(int value);
    // Adds gems (or takes them, when negative) to the balance, which stops at the largest int.
    void AddGold(int gems);
    // What a change of the balance tells, in the game session (nothing when unset).
    static std::function<void()>& GoldChanged() { return GameSession::Current().Part<BalanceWatch>().goldChanged; }

    const std::array<BallModel, BallCount>& Balls() const { return _balls; }
    const BallModel& Ball() const;
    // The chosen ball; 1 when the stored id is not a ball.
    int BallId() const;
    void SetBallId(int id);
    bool IsBallBought(int id) const;
    // Marks the ball owned; with 10 or more balls owned, submits Unlock10balls.
    void BoughtBall(int id);

    int ArcadePassedLevel() const;
    void SetArcadePassedLevel(int level);
    // The number of levels of each level table.
    int ArcadeHighestLevel();
    int MusicHighestLevel();

    // Score of one diamond: Arcade scales with the level, Music adds the song level.
    int ArcadeDiamondScore() const { return _arcadeDiamondScore * arcadeLevel; }
    int MusicDiamonScore() const { return _musicDiamondScore + musicLevel; }
    // Score points per bonus gem; never 0, so always a safe divisor.
    int ArcadeDiamondPlusRate() const;
    int MusicDiamondPlusRate() const;
    int AdVideoGem() const { return _videoAdgem; }
    int AdVideoGemGift() const { return _claimgemGift; }
    int TimeDelay() const { return _timeDelayGift; }
    int NumLevel() const { return _arcadenumfloorbgm; }

    // The template with this id, or null.
    std::shared_ptr<const FloorModel> GetFloor(int id) const;
    // A random template of the class.
    std::shared_ptr<const FloorModel> GetFloor(EFloorType type) const;
    // Every template of the class (none when the table has none).
    const std::vector<std::shared_ptr<FloorModel>>& FloorsOf(EFloorType type) const;

    // Reads the level tables too (the other tables are read when the manager is made),
    // so a table the game cannot use stops the start with a ConfigError, not a level.
    void CheckTables();

    // The ball's motion and squash tuning, read afresh from the general table.
    BallTuning BallConfig() const;
    // The same as twenty values.
    void GetConfig(float& swipeSpeed, float& floorHeight, float& jumpHeight, float& jumpSpeed, float& jumpAcceleration,
                   float& fallSpeed, float& fallAcceleration, int& fallDestroyFromFloor, float& boostSpeed,
                   float& boostAcceleration, int& boostNumFloor, float& minSpeed, float& maxSpeed, float& scaleBotSpeed,
                   float& scaleBot, float& scaleTopHeight, float& scaleTopSpeed, float& scaleTop, float& scaleDieSpeed,
                   float& scaleDie) const;

    // Draws a colour theme other than the one last drawn (when there are two or more)
    // and stores its number under "Color".
    void GetColor();
    // Draws a theme and applies it: the "_Color" property of each material (anything
    // with SetColor(name, colour)) and the UI tint.
    template <class TMaterial>
    void GetColorConfig(TMaterial& matBackground, TMaterial& matCylinder, tw::Color& colorUI, TMaterial& matWhite,
                        TMaterial& matRed);
    // Applies the current theme's safe or deadly colour without drawing a new theme.
    template <class TMaterial>
    void GetColorConfigWhite(TMaterial& matWhite) const {
        matWhite.SetColor(ColorProperty, CurrentTheme().white);
    }
    template <class TMaterial>
    void GetColorConfigRed(TMaterial& matRed) const {
        matRed.SetColor(ColorProperty, CurrentTheme().red);
    }
    static constexpr const char* ColorProperty = "_Color";

    // A fresh record of the level, clamped to [0, number of levels].
    ArcadeModel GetArcadeConfig(int level);
    MusicModel GetMusicConfig(int level);

    int GetMusicStar(int level) const;
    // Stores the song's stars; with 25 or more stars over all songs, submits Get25stars.
    void SetMusicStar(int level, int star);

private:
    struct BalanceWatch {
        std::function<void()> goldChanged;
    };
    using TakeTable = std::function<void(const ConfigTable&)>;

    // Reads a table (first line skipped or not) and hands it to `take`, which reads
    // every value the game will take from it. A downloaded copy that `take` rejects is
    // set aside and the built-in text read and handed over instead.
    static ConfigTable ReadTable(const std::string& name, bool isIgnoreFirstRow, const TakeTable& take);
    static ConfigTable ParseTable(const std::string& name, const std::string& text, bool isIgnoreFirstRow,
                                  const TakeTable& take);

    void TakeGeneral(const ConfigTable& table);
    static void CheckGeneral(const ConfigTable& table);
    static BallTuning ReadBallTuning(const ConfigTable& general);
    static std::vector<ColorModel> BuildColors(const ConfigTable& table);
    static std::array<BallModel, BallCount> BuildBalls(const ConfigTable& table);
    static int DefaultBallId(const ConfigTable& table);
    void BuildFloors(const ConfigTable& table);
    template <class TModel>
    static void CheckLevels(const ConfigTable& table, TModel (*build)(const TableRow&));
    static ArcadeModel BuildArcade(const TableRow& row);
    static MusicModel BuildMusic(const TableRow& row);
    static std::vector<EFloorType> ParseFloorTypes(const TableRow& row, const ColumnRange& column);
    // The endless table is read raw; its numbers are still held to their ranges.
    static void CheckEndless(const ConfigTable& table);
    const ConfigTable& LoadArcade();
    const ConfigTable& LoadMusic();
    static TableRow LevelRow(const ConfigTable& table, int level);
    const ColorModel& CurrentTheme() const;
    static void Submit(AchievementNames name);

    struct CachedValue {
        const char* key;
        int DataManager::*field;
    };
    static const std::array<CachedValue, 11> _cachedGeneral;

    ConfigTable _dictGeneral;
    ConfigTable _dictColor;
    ConfigTable _dictBall;
    std::unordered_map<int, std::shared_ptr<FloorModel>> _dictFloor;
    std::map<EFloorType, std::vector<std::shared_ptr<FloorModel>>> _dictFloorType;
    std::optional<ConfigTable> _dictArcade;
    std::optional<ConfigTable> _dictMusic;
    std::optional<ConfigTable> _dictEndless;
    std::vector<ColorModel> _colors;
    std::array<BallModel, BallCount> _balls;

    int _arcadeDiamondScore = 0;
    int _musicDiamondScore = 0;
    int _endlessDiamondScore = 0;
    int _musicDiamondRate = 0;
    int _arcadeDiamondRate = 0;
    int _endlessDiamondRate = 0;
    int _videoAdgem = 0;
    int _claimgemGift = 0;
    int _timeDelayGift = 0;
    int _arcadenumfloorbgm = 0;

    ScrambledInt _gold;
    ScrambledInt _passedLevel;
};

// The current tables and play selection: PlainSingleton<DataManager>::Instance(), read
// (and made on first use) in one place.
DataManager& Data();

template <class TMaterial>
void DataManager::GetColorConfig(TMaterial& matBackground, TMaterial& matCylinder, tw::Color& colorUI,
                                 TMaterial& matWhite, TMaterial& matRed) {
    GetColor();
    const ColorModel& theme = CurrentTheme();
    matBackground.SetColor(ColorProperty, theme.background);
    matCylinder.SetColor(ColorProperty, theme.cylinder);
    matWhite.SetColor(ColorProperty, theme.white);
    matRed.SetColor(ColorProperty, theme.red);
    colorUI = theme.ui;
}
