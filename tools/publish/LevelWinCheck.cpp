/*
 * Sorts levels by their floor classes before any is played. Run walks the Arcade levels, then the
 * Music ones, and looks up each class a level uses; a class with a template that has no way down
 * rejects the level, and the rest go to `playable`. Results are kept per class, because many
 * levels can share one.
 */
#include "LevelWinCheck.h"

#include <map>

#include "config/DataManager.h"

namespace {
bool IsSolid(EPieceType piece) {
    return piece == EPieceType::White || piece == EPieceType::Red || piece == EPieceType::RedSpike ||
           piece == EPieceType::RedWall;
}

// The first template of `type` with no way down, or 0.
int BlockingTemplate(DataManager& tables, EFloorType type, std::map<EFloorType, int>& known) {
    // A stored 0 counts as an answer too, so a class without a blocking template is scanned only
    // once.
    if (const auto found = known.find(type); found != known.end()) return found->second;
    int blocking = 0;
    for (const auto& floor : tables.FloorsOf(type))
        if (!LevelWinCheck::HasWayDown(*floor)) {
            blocking = floor->id;
            break;
        }
    return known[type] = blocking;
}
}  // namespace

bool LevelWinCheck::HasWayDown(const FloorModel& floor) {
    for (int slot = 0; slot < FloorModel::SlotCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // Both arrays are compared at the same slot index, which is the ring's position before it
        // turns.
        if (floor.FixedPieces()[i] == EPieceType::Empty && !IsSolid(floor.MovablePieces()[i])) return true;
    }
    return false;
}

std::vector<std::string> LevelWinCheck::Run(DataManager& tables, std::vector<LevelSimulation::Level>& playable) {
    std::vector<std::string> lost;
    std::map<EFloorType, int> known;
    const auto check = [&](const LevelSimulation::Level& level, const std::vector<EFloorType>& types) {
        for (const EFloorType type : types)
            if (const int blocking = BlockingTemplate(tables, type, known)) {
                lost.push_back(LevelSimulation::Name(level) + ": floor template " + std::to_string(blocking) +
                               " (class " + std::to_string(static_cast<int>(type)) + ") has no way down");
                // Stops at the first blocking class, so a level gets at most one line and never
                // reaches `playable`.
                return;
            }
        playable.push_back(level);
    };
    for (int level = 1; level <= tables.ArcadeHighestLevel(); ++level)
        check({EGameMode::Arcade, level}, tables.GetArcadeConfig(level).floorTypes);
    for (int level = 1; level <= tables.MusicHighestLevel(); ++level)
        check({EGameMode::Music, level}, tables.GetMusicConfig(level).floorTypes);
    return lost;
}
