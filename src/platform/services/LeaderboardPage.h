#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// What a game service's board shows a player: its first entries, best first, and the
// player's own place with the neighbours either side (empty when the player is not on it).
struct LeaderboardPage {
    struct Entry {
        std::string userId;
        std::int64_t value = 0;  // the level, or the score
        std::int64_t rank = 0;   // from 1; tied values share one
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> top;
    std::vector<Entry> around;
    std::string playerId;  // the player's entry in `around`

    // The player's rank, 0 when not on the board.
    std::int64_t PlayerRank() const;

    // A board's answer {"top": [{"user_id", "value", "rank"}, ...]}; nothing when it is not that.
    static std::optional<LeaderboardPage> FromTop(const std::string& body, std::string playerId);
    // Takes the player's answer {"rank", "value", "around": [...]} as `around`; when the
    // player's id is not known (or not there), the player is the entry of that rank and value.
    // False, and nothing changed, when it is not that answer.
    bool ReadMine(const std::string& body);
};

}  // namespace tw
