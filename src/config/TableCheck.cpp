/*
 * Reads a whole set of tables the way play would and lets the first fault escape as an exception.
 * Run takes the dictionary first, then the floor templates, then the arcade and music levels, so a
 * level is compared only with templates that have already been read.
 */
#include "config/TableCheck.h"

#include <string>

#include "config/ConfigError.h"
#include "config/DataManager.h"

bool TableCheck::IsFileName(const std::string& name) {
    // The length and character tests also refuse dots and slashes: "../a" fails at its first
    // character.
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void TableCheck::Run(DataManager& tables) {
    tables.RefreshDictionary();
    for (int type = 0; type <= static_cast<int>(EFloorType::End); ++type)
        for (const auto& floor : tables.FloorsOf(static_cast<EFloorType>(type))) {
            // The results are dropped: the calls are made so that pieces that do not decode fail
            // here.
            floor->FixedPieces();
            floor->MovablePieces();
        }
    const auto checkLevel = [&tables](const char* table, int level, const std::vector<EFloorType>& types) {
        for (const EFloorType type : types)
            if (tables.FloorsOf(type).empty())
                throw ConfigError(table, std::to_string(level), ConfigError::WholeRow,
                                  "floor class " + std::to_string(static_cast<int>(type)) + " has no template");
    };
    const int arcade = tables.ArcadeHighestLevel();
    const int music = tables.MusicHighestLevel();
    // Without these two checks an empty level table would pass, because the loops below would run
    // zero times.
    if (arcade < 1) throw ConfigError("arcade", "", ConfigError::WholeRow, "no levels");
    if (music < 1) throw ConfigError("music", "", ConfigError::WholeRow, "no songs");
    for (int level = 1; level <= arcade; ++level) checkLevel("arcade", level, tables.GetArcadeConfig(level).floorTypes);
    for (int level = 1; level <= music; ++level) {
        const MusicModel song = tables.GetMusicConfig(level);
        checkLevel("music", level, song.floorTypes);
        if (!IsFileName(song.fileName))
            throw ConfigError("music", std::to_string(level), ConfigError::WholeRow,
                              "the file name is not letters, digits, '_' or '-'");
    }
}
