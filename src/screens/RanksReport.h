#pragma once
#include <optional>
#include <string>

#include "platform/services/LeaderboardPage.h"

// The online board the Ranks dialog showed last in this run, for the run report.
class RanksReport {
public:
    struct Shown {
        std::string board;
        tw::LeaderboardPage page;
    };
    static void Record(std::string board, tw::LeaderboardPage page) {
        _last = Shown{std::move(board), std::move(page)};
    }
    static const std::optional<Shown>& Last() { return _last; }
    static void Reset() { _last.reset(); }

private:
    static inline std::optional<Shown> _last;
};
