/*
 * Works out from the floor templates how many copies of each piece could be in view at once, and
 * asks the pools to hold that many. ForLevel reduces each floor class to its richest counts, then
 * slides a window of ring size down the level, adding up within a window and keeping the largest
 * sum for each piece. Make turns the resulting piece names into pool paths.
 */
#include "play/PieceReserve.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/FloorModel.h"
#include "foundation/PoolManager.h"
#include "play/GameplayFloor.h"

namespace {
using Counts = PieceReserve::Counts;

// The pieces one floor template shows: every fixed slot and every filled moving slot.
Counts PiecesOf(const FloorModel& model) {
    Counts counts;
    const auto add = [&](EPieceType code) {
        if (const char* name = GameplayFloor::PieceName(model.type, code)) ++counts[name];
    };
    for (EPieceType code : model.FixedPieces()) add(code);
    for (EPieceType code : model.MovablePieces())
        if (code != EPieceType::Empty) add(code);
    return counts;
}

// For each piece, the most that one template of the class shows.
Counts RichestOf(const DataManager& data, EFloorType type) {
    // Each piece takes its maximum separately, so the result may match no single template: {a 2, b
    // 1} and {a 1, b 3} give {a 2, b 3}.
    Counts most;
    for (const auto& model : data.FloorsOf(type))
        for (const auto& [name, count] : PiecesOf(*model)) most[name] = std::max(most[name], count);
    return most;
}
}  // namespace

Counts PieceReserve::ForLevel(const DataManager& data, const std::vector<EFloorType>& floors, int ringSize,
                              int diamonds, int boosts) {
    std::map<EFloorType, Counts> richest;
    for (EFloorType type : floors)
        if (!richest.contains(type)) richest.emplace(type, RichestOf(data, type));
    Counts reserve;
    const std::size_t ring = static_cast<std::size_t>(std::max(ringSize, 1));
    // Ten floors and a ring of 4 give 7 windows. The size is compared before subtracting because
    // the unsigned difference would wrap; a shorter level gets one window, cut at its last floor.
    const std::size_t windows = floors.size() > ring ? floors.size() - ring + 1 : 1;
    for (std::size_t first = 0; first < windows; ++first) {
        Counts window;
        for (std::size_t i = first; i < std::min(first + ring, floors.size()); ++i)
            for (const auto& [name, count] : richest[floors[i]]) window[name] += count;
        // Windows replace one another as the ball descends, so 3 copies in one and 5 in the next
        // reserve 5, not 8.
        for (const auto& [name, count] : window) reserve[name] = std::max(reserve[name], count);
    }
    // The allowance is assigned, so it replaces whatever the templates counted for these pieces.
    if (diamonds > 0) reserve[GameplayFloor::kDiamondPiece] = diamonds;
    if (boosts > 0) reserve[GameplayFloor::kWhiteBoostPiece] = reserve[GameplayFloor::kRedBoostPiece] = boosts;
    return reserve;
}

void PieceReserve::Make(const Counts& counts) {
    Toolkit::PoolManager* pools = Toolkit::PoolManager::Instance();
    for (const auto& [name, count] : counts)
        pools->Reserve(std::string(GameplayFloor::kPiecePath) + name, static_cast<std::size_t>(count));
}
