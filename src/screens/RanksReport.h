#pragma once
#include <optional>
#include <string>

#include "foundation/GameSession.h"
#include "platform/services/LeaderboardPage.h"

// The online board the Ranks dialog showed last in this game session, for the run report.
class RanksReport {
public:
    struct Shown {
        std::string board;
        tw::LeaderboardPage page;
    };
    static void Record(std::string board, tw::LeaderboardPage page) {
        Last() = Shown{std::move(board), std::move(page)};
    }
    static const std::optional<Shown>& LastShown() { return Last(); }

private:
    // The game session's last board.
    struct Kept {
        std::optional<Shown> last;
    };
    static std::optional<Shown>& Last() { return GameSession::Current().Part<Kept>().last; }
};
