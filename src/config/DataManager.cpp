#include "config/DataManager.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "config/ConfigError.h"
#include "config/CsvReader.h"
#include "config/HtmlColor.h"
#include "config/PlayerSongLevels.h"
#include "config/TableRanges.h"
#include "config/TableSource.h"
#include "foundation/PlainSingleton.h"
#include "foundation/SaturatingAdd.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "services/GameServicesManager.h"

namespace {
// The two scrambled preference values, each with its own affine map.
constexpr std::int64_t kGoldOffset = 7'919'311;
// The offsets and multipliers are part of the saved format: a value stored under one pair does not
// read back correctly under another, so changing them garbles existing players' values.
constexpr std::int64_t kGoldMultiplier = 37;
constexpr std::int64_t kPassedLevelOffset = 104'729;
constexpr std::int64_t kPassedLevelMultiplier = 53;

// The classes a level table can ask for that have no built-in template.
constexpr int kTableFloorClasses = static_cast<int>(EFloorType::Nightmare) + 1;

// A name's position is cast to EFloorType, so the list must follow the enum's order: "Hard", at
// position 5, yields member 5.
constexpr const char* kFloorTypeNames[] = {"VeryEasy",
                                           "Easy",
                                           "Medium",
                                           "MediumBigObstacle",
                                           "MediumMovableObstacle",
                                           "Hard",
                                           "HardBigObstacle",
                                           "HardMovableObstacle",
                                           "Nightmare",
                                           "Start",
                                           "End"};

// A member of EFloorType written by name or by number, with spaces around it allowed.
std::optional<EFloorType> ParseFloorType(const std::string& cell) {
    const auto first = cell.find_first_not_of(" \t");
    // A blank cell has no type. Leaving here also keeps npos out of the substr call below, which
    // would throw.
    if (first == std::string::npos) return std::nullopt;
    const std::string text = cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
    constexpr int count = static_cast<int>(std::size(kFloorTypeNames));
    for (int i = 0; i < count; ++i)
        if (text == kFloorTypeNames[i]) return static_cast<EFloorType>(i);
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is not part of the number, hence the test of
    // the end: "8x" reads as 8 but leaves the x and is refused. "-1" and "11" parse whole but fall
    // outside 0 to 10.
    if (error != std::errc() || end != text.data() + text.size() || number < 0 || number >= count) return std::nullopt;
    return static_cast<EFloorType>(number);
}

const char* FloorTypeName(EFloorType type) {
    const auto index = static_cast<std::size_t>(type);
    // This runs while error messages are being built, so a value without a name gives "?" and does
    // not read past the array. A negative value turns into a huge index and fails the same test.
    return index < std::size(kFloorTypeNames) ? kFloorTypeNames[index] : "?";
}

std::shared_ptr<FloorModel> BuiltInFloor(EFloorType type) {
    auto floor = std::make_shared<FloorModel>();
    floor->id = -1;
    floor->type = type;
    floor->fixedPiecesString = std::string(FloorModel::SlotCount, '0');
    return floor;
}

// The value of a one-value row (general, ball), in its column's range.
int WholeValue(const ConfigTable& table, std::string_view key, std::string_view column) {
    return table.Row(key).Int(TableRanges::Of(table.Name(), column));
}
float NumberValue(const ConfigTable& table, std::string_view key) {
    return table.Row(key).Float(TableRanges::Of(table.Name(), key));
}

// The cells that the two level tables share: RequiredTime, RequiredDiamond, Diamond.
template <class TModel>
void FillLevel(TModel& model, const TableRow& row, std::string_view table) {
    model.level = row.KeyInt();
    model.requiredTime = row.Int(TableRanges::Of(table, "required_time"));
    model.requiredDiamond = row.Int(TableRanges::Of(table, "required_diamond"));
    model.diamond = row.Int(TableRanges::Of(table, "diamond"));
}
}  // namespace

const std::array<DataManager::CachedValue, 11> DataManager::_cachedGeneral = {{
    // Crossed on purpose: the Arcade per-diamond score reads the "music" key and the
    // Music one the "arcade" key.
    {"music_diamond_score_rate", &DataManager::_arcadeDiamondScore},
    {"arcade_diamond_score_rate", &DataManager::_musicDiamondScore},
    {"endless_diamond_score", &DataManager::_endlessDiamondScore},
    {"music_score_diamond_bonus_rate", &DataManager::_musicDiamondRate},
    {"arcade_score_diamond_bonus_rate", &DataManager::_arcadeDiamondRate},
    {"endless_score_diamond_bonus_rate", &DataManager::_endlessDiamondRate},
    {"video_ads_gold", &DataManager::_videoAdgem},
    {"claim_gold_gift", &DataManager::_claimgemGift},
    {"time_countdown_claim_gifts", &DataManager::_timeDelayGift},
    {"arcade_num_floor_bgm", &DataManager::_arcadenumfloorbgm},
    {"endless_num_floor_bgm", &DataManager::endlessNumFloorChangeMusic},
}};

DataManager::DataManager()
    : _gold(PrefKeys::Gold, kGoldOffset, kGoldMultiplier),
      _passedLevel(PrefKeys::PassedLevel, kPassedLevelOffset, kPassedLevelMultiplier) {
    musicLevel = 1;
    _dictGeneral = ReadTable("general", true, [this](const ConfigTable& table) { TakeGeneral(table); });
    _dictColor = ReadTable("color", true, [this](const ConfigTable& table) { _colors = BuildColors(table); });
    _dictBall = ReadTable("ball", false, [this](const ConfigTable& table) { _balls = BuildBalls(table); });
    ReadTable("floor", true, [this](const ConfigTable& table) { BuildFloors(table); });
}

void DataManager::RefreshDictionary() {
    _dictArcade = ReadTable("arcade", true, [](const ConfigTable& table) { CheckLevels(table, &BuildArcade); });
    _dictMusic = ReadTable("music", true, [](const ConfigTable& table) { CheckLevels(table, &BuildMusic); });
    _dictGeneral = ReadTable("general", true, &CheckGeneral);
    _dictColor = ReadTable("color", true, [](const ConfigTable& table) { BuildColors(table); });
    // The ball table has no header line: read the same way as at construction.
    _dictBall = ReadTable("ball", false, [](const ConfigTable& table) { BuildBalls(table); });
    ReadTable("floor", true, [this](const ConfigTable& table) { BuildFloors(table); });
    _dictEndless = ReadTable("endless", true, &CheckEndless);
}

ConfigTable DataManager::ParseTable(const std::string& name, const std::string& text, bool isIgnoreFirstRow,
                                    const TakeTable& take) {
    ConfigTable table(name, Toolkit::CsvReader::DeserializeByRowAndRowName(text, isIgnoreFirstRow, ',', '"', "\\n"));
    if (take) take(table);
    return table;
}

ConfigTable DataManager::ReadTable(const std::string& name, bool isIgnoreFirstRow, const TakeTable& take) {
    TableSource::Text source = TableSource::Load(name);
    if (!source.isDownloaded) return ParseTable(name, source.content, isIgnoreFirstRow, take);
    try {
        return ParseTable(name, source.content, isIgnoreFirstRow, take);
    } catch (const ConfigError& error) {
        tw::Log::Warning(std::string("[DataManager] ReadTable(): the downloaded table is unusable: ") + error.what());
        TableSource::SetAside(name);
    }
    return ParseTable(name, TableSource::BuiltIn(name), isIgnoreFirstRow, take);
}

// ---- general --------------------------------------------------------------------------

void DataManager::TakeGeneral(const ConfigTable& table) {
    CheckGeneral(table);
    for (const CachedValue& value : _cachedGeneral) this->*value.field = WholeValue(table, value.key, value.key);
}

void DataManager::CheckGeneral(const ConfigTable& table) {
    for (const CachedValue& value : _cachedGeneral) WholeValue(table, value.key, value.key);
    ReadBallTuning(table);
}

BallTuning DataManager::ReadBallTuning(const ConfigTable& general) {
    const auto value = [&general](const char* key) { return NumberValue(general, key); };
    BallTuning t;
    t.swipeSpeed = value("swipe_speed");
    t.floorHeight = value("floor_height");
    t.jumpHeight = value("jump_height");
    t.jumpSpeed = value("jump_speed");
    t.jumpAcceleration = value("jump_acceleration");
    t.fallSpeed = value("fall_speed");
    t.fallAcceleration = value("fall_acceleration");
    t.fallDestroyFromFloor = WholeValue(general, "fall_destroy_from_floor", "fall_destroy_from_floor");
    t.boostSpeed = value("boost_speed");
    t.boostAcceleration = value("boost_acceleration");
    t.boostNumFloor = WholeValue(general, "boost_num_floor", "boost_num_floor");
    t.minSpeed = value("min_speed");
    t.maxSpeed = value("max_speed");
    t.scaleBotSpeed = value("scale_bot_speed");
    t.scaleBot = value("scale_bot");
    t.scaleTopHeight = value("scale_top_height");
    t.scaleTopSpeed = value("scale_top_speed");
    t.scaleTop = value("scale_top");
    t.scaleDieSpeed = value("scale_die_speed");
    t.scaleDie = value("scale_die");
    return t;
}

BallTuning DataManager::BallConfig() const { return ReadBallTuning(_dictGeneral); }

void DataManager::GetConfig(float& swipeSpeed, float& floorHeight, float& jumpHeight, float& jumpSpeed,
                            float& jumpAcceleration, float& fallSpeed, float& fallAcceleration,
                            int& fallDestroyFromFloor, float& boostSpeed, float& boostAcceleration, int& boostNumFloor,
                            float& minSpeed, float& maxSpeed, float& scaleBotSpeed, float& scaleBot,
                            float& scaleTopHeight, float& scaleTopSpeed, float& scaleTop, float& scaleDieSpeed,
                            float& scaleDie) const {
    const BallTuning t = BallConfig();
    swipeSpeed = t.swipeSpeed;
    floorHeight = t.floorHeight;
    jumpHeight = t.jumpHeight;
    jumpSpeed = t.jumpSpeed;
    jumpAcceleration = t.jumpAcceleration;
    fallSpeed = t.fallSpeed;
    fallAcceleration = t.fallAcceleration;
    fallDestroyFromFloor = t.fallDestroyFromFloor;
    boostSpeed = t.boostSpeed;
    boostAcceleration = t.boostAcceleration;
    boostNumFloor = t.boostNumFloor;
    minSpeed = t.minSpeed;
    maxSpeed = t.maxSpeed;
    scaleBotSpeed = t.scaleBotSpeed;
    scaleBot = t.scaleBot;
    scaleTopHeight = t.scaleTopHeight;
    scaleTopSpeed = t.scaleTopSpeed;
    scaleTop = t.scaleTop;
    scaleDieSpeed = t.scaleDieSpeed;
    scaleDie = t.scaleDie;
}

int DataManager::ArcadeDiamondPlusRate() const {
    const int rate = _arcadeDiamondRate * arcadeLevel;
    return rate == 0 ? 1 : rate;
}

int DataManager::MusicDiamondPlusRate() const {
    const int rate = _musicDiamondRate * musicLevel;
    return rate == 0 ? 1 : rate;
}

// ---- colour themes --------------------------------------------------------------------

std::vector<ColorModel> DataManager::BuildColors(const ConfigTable& table) {
    std::vector<ColorModel> colors;
    table.ForEachRow([&colors](const TableRow& row) {
        const auto parse = [&row](const std::string& text, int cell) {
            auto color = HtmlColor::Parse("#" + text);
            if (!color) row.Fail(cell, "\"" + text + "\" is not a colour (RRGGBB or RRGGBBAA)");
            return *color;
        };
        // A missing or empty cell keeps its default colour.
        ColorModel theme;
        tw::Color* fields[] = {&theme.cylinder, &theme.ui, &theme.white, &theme.red};
        theme.background = parse(row.Key(), ConfigError::KeyCell);
        for (int cell = 0; cell < 4 && row.HasCell(cell); ++cell)
            if (!row.Text(cell).empty()) *fields[cell] = parse(row.Text(cell), cell);
        colors.push_back(theme);
    });
    if (colors.empty()) throw ConfigError(table.Name(), "", ConfigError::WholeRow, "no colour theme");
    return colors;
}

void DataManager::GetColor() {
    const int previous = DataHelper::GetInt(PrefKeys::Color, PrefKeys::ColorDefault);
    const int count = static_cast<int>(_colors.size());
    int k = tw::Random::Range(0, count);
    // A repeat moves on to the next theme and wraps at the end: with 5 themes, drawing 2 after 2
    // gives 3, and drawing 4 after 4 gives 0. With a single theme the result stays 0.
    if (k == previous) k = (previous + 1) % count;
    DataHelper::SetInt(PrefKeys::Color, k);
}

const ColorModel& DataManager::CurrentTheme() const {
    const int stored = DataHelper::GetInt(PrefKeys::Color, PrefKeys::ColorDefault);
    // A theme number from an older, longer table (or none drawn yet) falls back to the first theme.
    const bool valid = stored >= 0 && stored < static_cast<int>(_colors.size());
    return _colors[valid ? static_cast<std::size_t>(stored) : 0];
}

// ---- balls ----------------------------------------------------------------------------

int DataManager::DefaultBallId(const ConfigTable& table) {
    // The value reads "ball_" + id.
    const TableRow row = table.Row("ball_default");
    return row.IntAfter(TableRanges::Of(table.Name(), "ball_default"), std::string_view("ball_").size());
}

std::array<BallModel, DataManager::BallCount> DataManager::BuildBalls(const ConfigTable& table) {
    DefaultBallId(table);
    std::array<BallModel, BallCount> balls;
    for (int id = 1; id <= BallCount; ++id) {
        const std::string prefix = "ball_" + std::to_string(id);
        BallModel& ball = balls[static_cast<std::size_t>(id - 1)];
        ball.id = id;
        ball.price = WholeValue(table, prefix + "_price", "price");
        ball.name = table.Row(prefix + "_name").Text(0);
        ball.image = table.Row(prefix + "_img").Text(0);
    }
    return balls;
}

int DataManager::BallId() const {
    const int id = DataHelper::GetInt(PrefKeys::ChosenBall, DefaultBallId(_dictBall));
    return id <= 0 || id > BallCount ? 1 : id;
}

void DataManager::SetBallId(int id) { DataHelper::SetInt(PrefKeys::ChosenBall, id); }

const BallModel& DataManager::Ball() const { return _balls[static_cast<std::size_t>(BallId() - 1)]; }

bool DataManager::IsBallBought(int id) const {
    const int owned = id == DefaultBallId(_dictBall) ? 1 : 0;
    return DataHelper::GetInt(PrefKeys::BallOwned(id), owned) == 1;
}

void DataManager::BoughtBall(int id) {
    DataHelper::SetInt(PrefKeys::BallOwned(id), 1);
    int owned = 0;
    for (int ball = 1; ball <= BallCount; ++ball) owned += IsBallBought(ball) ? 1 : 0;
    if (owned >= GameServicesManager::Goal(AchievementNames::Unlock10balls)) Submit(AchievementNames::Unlock10balls);
}

void DataManager::Submit(AchievementNames name) {
    if (GameServicesManager* gameCenter = GameServicesManager::Instance()) gameCenter->SubmitAchievement(name);
}

// ---- floors ---------------------------------------------------------------------------

void DataManager::BuildFloors(const ConfigTable& table) {
    std::unordered_map<int, std::shared_ptr<FloorModel>> byId;
    std::map<EFloorType, std::vector<std::shared_ptr<FloorModel>>> byType;
    table.ForEachRow([&](const TableRow& row) {
        auto floor = std::make_shared<FloorModel>();
        floor->id = row.Int(TableRanges::Of(table.Name(), "id"));
        const auto type = ParseFloorType(row.Text(0));
        if (!type) row.Fail(0, "\"" + row.Text(0) + "\" is not a floor type");
        floor->type = *type;
        floor->fixedPiecesString = row.Text(1);
        floor->movablePiecesString = row.Text(2);
        // Decoded now, so a piece string the game cannot read is found with its table.
        floor->FixedPieces();
        floor->MovablePieces();
        for (int cell : {1, 2})
            if (const std::size_t bad = FloorModel::FindBadPieceCode(row.Text(cell)); bad != std::string::npos)
                row.Fail(cell, "piece code '" + std::string(1, row.Text(cell)[bad]) + "' in slot " +
                                   std::to_string(bad) + " is not a decimal digit");
        floor->movingDegrees = row.IntOrZero(TableRanges::Of(table.Name(), "moving_degrees"));
        floor->movingSpeed = row.IntOrZero(TableRanges::Of(table.Name(), "moving_speed"));
        byType[floor->type].push_back(floor);
        byId[floor->id] = std::move(floor);
    });
    // Every class a level can ask for needs a template.
    for (int type = 0; type < kTableFloorClasses; ++type)
        if (!byType.contains(static_cast<EFloorType>(type)))
            throw ConfigError(table.Name(), "", ConfigError::WholeRow,
                              std::string("no template of class ") + FloorTypeName(static_cast<EFloorType>(type)));
    // The built-in first and last floors share the id -1; looking it up gives the End template.
    for (EFloorType type : {EFloorType::Start, EFloorType::End}) {
        auto floor = BuiltInFloor(type);
        byType[type] = {floor};
        byId[floor->id] = floor;
    }
    _dictFloor = std::move(byId);
    _dictFloorType = std::move(byType);
}

std::shared_ptr<const FloorModel> DataManager::GetFloor(int id) const {
    // An unknown id gives null, whereas the lookup by class throws, so callers of this overload
    // have to test the result.
    auto it = _dictFloor.find(id);
    return it == _dictFloor.end() ? nullptr : it->second;
}

std::shared_ptr<const FloorModel> DataManager::GetFloor(EFloorType type) const {
    auto it = _dictFloorType.find(type);
    // Every class has a template: the floor table is refused without one, and Start and End are built in.
    assert(it != _dictFloorType.end() && !it->second.empty());
    const auto& list = it->second;
    return list[static_cast<std::size_t>(tw::Random::Range(0, static_cast<int>(list.size())))];
}

const std::vector<std::shared_ptr<FloorModel>>& DataManager::FloorsOf(EFloorType type) const {
    // Static, so the reference returned for an unknown class stays valid after the call. A
    // reference to a real list lasts just until the floor table is read again.
    static const std::vector<std::shared_ptr<FloorModel>> none;
    auto it = _dictFloorType.find(type);
    return it == _dictFloorType.end() ? none : it->second;
}

// ---- level tables ---------------------------------------------------------------------

std::vector<EFloorType> DataManager::ParseFloorTypes(const TableRow& row, const ColumnRange& column) {
    const std::string& text = row.Text(column);
    std::vector<EFloorType> types;
    types.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            row.Fail(column.cell, "floor type '" + std::string(1, c) + "' at position " + std::to_string(i) +
                                      " is not a decimal digit");
        types.push_back(static_cast<EFloorType>(c - '0'));
    }
    return types;
}

ArcadeModel DataManager::BuildArcade(const TableRow& row) {
    ArcadeModel model;
    FillLevel(model, row, "arcade");
    model.floorTypes = ParseFloorTypes(row, TableRanges::Of("arcade", "floors"));
    return model;
}

MusicModel DataManager::BuildMusic(const TableRow& row) {
    MusicModel model;
    FillLevel(model, row, "music");
    model.floorTypes = ParseFloorTypes(row, TableRanges::Of("music", "floors"));
    model.title = row.Text(4);
    model.price = row.Int(TableRanges::Of("music", "price"));
    model.fileName = row.Text(6);
    model.difficulty = row.Text(7);
    return model;
}

void DataManager::CheckEndless(const ConfigTable& table) {
    table.ForEachRow([&table](const TableRow& row) {
        row.Int(TableRanges::Of(table.Name(), "stage"));
        row.Int(TableRanges::Of(table.Name(), "floors"));
        row.Text(TableRanges::Of(table.Name(), "floor_types"));
    });
}

template <class TModel>
void DataManager::CheckLevels(const ConfigTable& table, TModel (*build)(const TableRow&)) {
    table.ForEachRow([build](const TableRow& row) { build(row); });
    if (table.Count() == 0) throw ConfigError(table.Name(), "", ConfigError::WholeRow, "no level");
    // Levels are looked up by their number, from 1 up to the number of rows.
    for (std::size_t level = 1; level <= table.Count(); ++level)
        if (!table.Contains(std::to_string(level)))
            throw ConfigError(table.Name(), std::to_string(level), ConfigError::WholeRow,
                              "missing level (levels must be numbered 1 to " + std::to_string(table.Count()) + ")");
}

const ConfigTable& DataManager::LoadArcade() {
    if (!_dictArcade)
        _dictArcade = ReadTable("arcade", true, [](const ConfigTable& table) { CheckLevels(table, &BuildArcade); });
    return *_dictArcade;
}

const ConfigTable& DataManager::LoadMusic() {
    if (!_dictMusic)
        _dictMusic = ReadTable("music", true, [](const ConfigTable& table) { CheckLevels(table, &BuildMusic); });
    return *_dictMusic;
}

void DataManager::CheckTables() {
    LoadArcade();
    LoadMusic();
}

int DataManager::ArcadeHighestLevel() { return static_cast<int>(LoadArcade().Count()); }

int DataManager::MusicHighestLevel() { return static_cast<int>(LoadMusic().Count()); }

TableRow DataManager::LevelRow(const ConfigTable& table, int level) {
    const int clamped = std::clamp(level, 0, static_cast<int>(table.Count()));
    return table.Row(std::to_string(clamped));
}

ArcadeModel DataManager::GetArcadeConfig(int level) { return BuildArcade(LevelRow(LoadArcade(), level)); }

MusicModel DataManager::GetMusicConfig(int level) {
    if (const MusicModel* own = PlayerSongLevels::Find(level)) return *own;
    return BuildMusic(LevelRow(LoadMusic(), level));
}

// ---- player values --------------------------------------------------------------------

int DataManager::Gold() const { return _gold.Get(); }

void DataManager::SetGold(int value) {
    _gold.Set(value);
    if (const auto& goldChanged = GoldChanged()) goldChanged();
}

void DataManager::AddGold(int gems) { SetGold(SaturatingAdd(Gold(), gems)); }

int DataManager::ArcadePassedLevel() const { return _passedLevel.Get(); }

// Nothing here compares the level with the one already stored, so a caller that must not lower the
// player's progress has to check first.
void DataManager::SetArcadePassedLevel(int level) { _passedLevel.Set(level); }

int DataManager::GetMusicStar(int level) const {
    return DataHelper::GetInt(PrefKeys::MusicStars(level), PrefKeys::MusicStarsDefault);
}

void DataManager::SetMusicStar(int level, int star) {
    DataHelper::SetInt(PrefKeys::MusicStars(level), star);
    int stars = 0;
    for (int song = 1, last = MusicHighestLevel(); song <= last; ++song) stars += GetMusicStar(song);
    if (stars >= GameServicesManager::Goal(AchievementNames::Get25stars)) Submit(AchievementNames::Get25stars);
}

DataManager& Data() { return *Toolkit::PlainSingleton<DataManager>::Instance(); }
