/*
 * Keeps the player's own songs, one folder per song named by its level number, and registers them
 * as levels beside the game's tables. Load rebuilds the registry from disk: each folder's level
 * file goes through ReadLevel, and Place records the result both in the session's folder map and
 * in PlayerSongLevels. Delete and Clear take a level out of both again, so the two must change
 * together. LevelJson writes the text that ReadLevel accepts.
 */
#include "content/PlayerSongs.h"

#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/PlayerSongLevels.h"
#include "content/SongBeatMaps.h"
#include "foundation/GameSession.h"
#include "platform/BoundedJson.h"
#include "platform/DataFolderFile.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "playerdata/PrefKeys.h"

namespace fs = std::filesystem;

namespace {
// Written by LevelJson and demanded by ReadLevel, so raising it makes the level files already on
// disk unreadable.
constexpr int kVersion = 1;
// Floor classes are stored as one character each, so this must stay a single digit. The messages
// in ReadLevel spell out this limit and the floor count as text and have to change with them.
constexpr int kMaxFloorType = 8;
constexpr std::size_t kMaxFloors = 100;
constexpr int kMaxDiamond = 100;
constexpr int kMaxRequiredDiamond = 1000;
constexpr int kMaxSeconds = 3600;

bool IsDifficulty(const std::string& text) { return text == "easy" || text == "normal" || text == "hard"; }

// Compares as long long before narrowing: 4294967297 is refused instead of turning into 1. A
// number written as 5.0 is refused too, since JSON reads it as a float.
std::optional<int> Whole(const nlohmann::json& doc, const char* key, int most, std::string& problem) {
    const auto found = doc.find(key);
    if (found == doc.end() || !found->is_number_integer() || found->get<long long>() < 0 ||
        found->get<long long>() > most) {
        problem = std::string("\"") + key + "\" is not a whole number from 0 to " + std::to_string(most);
        return std::nullopt;
    }
    return found->get<int>();
}

// "song-100001" -> 100001; 0 for any other name.
int LevelOfFolderName(std::string_view name) {
    constexpr std::string_view prefix = "song-";
    if (!name.starts_with(prefix)) return 0;
    int level = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, level);
    // The digits must run to the end of the name and fit an int: "song-100001x" stops early and
    // gives 0.
    return error == std::errc() && stop == end && PlayerSongLevels::IsPlayerLevel(level) ? level : 0;
}
}  // namespace

namespace {
// The game session's folders of the player's songs, by level.
struct KeptFolders {
    std::map<int, fs::path> folders;
};
}  // namespace

std::map<int, fs::path>& PlayerSongs::Folders() { return GameSession::Current().Part<KeptFolders>().folders; }

fs::path PlayerSongs::Folder() { return tw::Device::PersistentDataPath() / kFolderName; }

std::string PlayerSongs::FileNameOf(int level) { return "song-" + std::to_string(level); }

void PlayerSongs::Place(MusicModel level, const fs::path& folder) {
    // The number is read before the next line moves `level` away.
    Folders()[level.level] = folder;
    PlayerSongLevels::Put(std::move(level));
}

// An empty path means the level is not registered; Delete relies on this to stop before it touches
// the disk.
fs::path PlayerSongs::FolderOf(int level) {
    const auto found = Folders().find(level);
    return found == Folders().end() ? fs::path() : found->second;
}

// A well-formed name is not enough: the level must also be registered, else the answer is 0.
int PlayerSongs::LevelOf(std::string_view fileName) {
    const int level = LevelOfFolderName(fileName);
    return level && Folders().contains(level) ? level : 0;
}

// Looks at the disk and not at the registry, so a folder that Load left out still holds its
// number. Gaps are not filled: with song-100001 and song-100003 the next is 100004. A missing
// folder gives the first level, and 0 means the numbers have run out.
int PlayerSongs::NextLevel() {
    int next = PlayerSongLevels::kFirstLevel;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        if (const int level = LevelOfFolderName(entry.path().filename().string())) next = std::max(next, level + 1);
    return PlayerSongLevels::IsPlayerLevel(next) ? next : 0;
}

void PlayerSongs::Load() {
    Clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        // Remains of a song whose folder was never finished are cleared away here.
        if (name.starts_with(kUnfinishedPrefix)) {
            fs::remove_all(entry.path(), ec);
            continue;
        }
        const int level = LevelOfFolderName(name);
        // is_directory follows links, so a link to a folder passes that test and needs the second
        // one to be skipped.
        if (!level || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        std::string problem;
        std::optional<MusicModel> model = ReadLevel(entry.path(), level, problem);
        if (!model) {
            tw::Log::Warning("[PlayerSongs] Load(): " + name + " left out: " + problem);
            continue;
        }
        Place(std::move(*model), entry.path());
    }
}

// The folder goes first: if it cannot be removed, the level stays registered and its stars and
// best score are kept.
bool PlayerSongs::Delete(int level) {
    const fs::path folder = FolderOf(level);
    if (folder.empty()) return false;
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) {
        tw::Log::Warning("[PlayerSongs] Delete(): " + folder.filename().string() + ": " + ec.message());
        return false;
    }
    Folders().erase(level);
    PlayerSongLevels::Remove(level);
    SongBeatMaps::Forget(FileNameOf(level));
    // A later song may take the same number: it starts with no stars and no best.
    tw::Preferences::DeleteKey(PrefKeys::MusicStars(level));
    tw::Preferences::DeleteKey(PrefKeys::BestScoreMusic(level));
    return true;
}

// Empties the registry only; folders and preferences stay. The map supplies the levels to remove,
// so it is cleared last.
void PlayerSongs::Clear() {
    for (const auto& [level, folder] : Folders()) PlayerSongLevels::Remove(level);
    Folders().clear();
}

std::string PlayerSongs::LevelJson(const MusicModel& level) {
    std::string floors;
    // One digit per floor: classes 0, 3 and 8 become "038".
    for (const EFloorType type : level.floorTypes) floors += static_cast<char>('0' + static_cast<int>(type));
    nlohmann::ordered_json doc;
    doc["version"] = kVersion;
    doc["title"] = level.title;
    doc["floors"] = floors;
    doc["diamond"] = level.diamond;
    doc["required_diamond"] = level.requiredDiamond;
    doc["required_time"] = level.requiredTime;
    doc["difficulty"] = level.difficulty;
    // dump throws when the title is not valid UTF-8. The file name and price are not written, as
    // ReadLevel sets them itself.
    return doc.dump(2) + "\n";
}

std::optional<MusicModel> PlayerSongs::ReadLevel(const fs::path& folder, int levelNumber, std::string& problem) {
    const tw::DataFolderFile::Contents contents = tw::DataFolderFile::Read(folder / kLevelFile, kMaxLevelBytes);
    if (!contents.Ok()) {
        problem = std::string(kLevelFile) + " does not read";
        return std::nullopt;
    }
    const nlohmann::json doc = tw::ParseBoundedJson(contents.bytes);
    // Must come before the lookups below, because value() throws on anything but an object.
    if (!doc.is_object()) {
        problem = std::string(kLevelFile) + " is not a JSON object";
        return std::nullopt;
    }
    // A missing version counts as 0 and is refused.
    if (doc.value("version", 0) != kVersion) {
        problem = "\"version\" is not 1";
        return std::nullopt;
    }
    MusicModel level;
    // The number comes from the folder's name, not from the file.
    level.level = levelNumber;
    level.fileName = FileNameOf(levelNumber);
    level.price = 0;
    const auto title = doc.find("title");
    const auto floors = doc.find("floors");
    const auto difficulty = doc.find("difficulty");
    // The title is measured in bytes, so a letter that takes two bytes in UTF-8 counts twice.
    if (title == doc.end() || !title->is_string() || title->get<std::string>().empty() ||
        title->get<std::string>().size() > kMaxTitle) {
        problem = "\"title\" is not a text of 1 to 80 bytes";
        return std::nullopt;
    }
    level.title = title->get<std::string>();
    if (floors == doc.end() || !floors->is_string() || floors->get<std::string>().empty() ||
        floors->get<std::string>().size() > kMaxFloors) {
        problem = "\"floors\" is not a text of 1 to 100 floor classes";
        return std::nullopt;
    }
    for (const char c : floors->get<std::string>()) {
        if (c < '0' || c > '0' + kMaxFloorType) {
            problem = "\"floors\" holds a class other than 0 to 8";
            return std::nullopt;
        }
        level.floorTypes.push_back(static_cast<EFloorType>(c - '0'));
    }
    if (difficulty == doc.end() || !difficulty->is_string() || !IsDifficulty(difficulty->get<std::string>())) {
        problem = "\"difficulty\" is not easy, normal or hard";
        return std::nullopt;
    }
    level.difficulty = difficulty->get<std::string>();
    // Each number is read only if the one before it passed, so `problem` names the first bad one
    // and testing `seconds` alone covers all three.
    const std::optional<int> diamond = Whole(doc, "diamond", kMaxDiamond, problem);
    const std::optional<int> required =
        diamond ? Whole(doc, "required_diamond", kMaxRequiredDiamond, problem) : std::nullopt;
    const std::optional<int> seconds = required ? Whole(doc, "required_time", kMaxSeconds, problem) : std::nullopt;
    if (!seconds) return std::nullopt;
    level.diamond = *diamond;
    level.requiredDiamond = *required;
    level.requiredTime = *seconds;
    return level;
}
