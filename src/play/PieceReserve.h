#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/GameEnums.h"

class DataManager;

// How many copies of each piece template a level's tower can show at once, so that
// the level's set-up has the pools make them and the descent takes every piece from
// the pool. The tower holds `ringSize` consecutive floors; each floor counts as the
// template of its class richest in that piece, and the diamond and boost pieces count
// up to the level's allowance.
class PieceReserve {
public:
    using Counts = std::map<std::string, int, std::less<>>;  // piece name -> copies

    // `floors`: the class of every floor of the level from the top, the start and end
    // floors included.
    static Counts ForLevel(const DataManager& data, const std::vector<EFloorType>& floors, int ringSize, int diamonds,
                           int boosts);
    // Has the pool of each piece hold at least that many copies.
    static void Make(const Counts& counts);
};
