/*
 * Reads a leaderboard's JSON answers into a page. FromTop makes the page from the first entries,
 * then ReadMine adds the player's surroundings to it; both go through Entries, which checks the
 * lists. PlayerRank looks the player up by id in what ReadMine stored.
 */
#include "platform/services/LeaderboardPage.h"

#include "platform/BoundedJson.h"

namespace tw {
namespace {
// The entries of a JSON list, each {"user_id": text, "value": number, "rank": number from 1}.
std::optional<std::vector<LeaderboardPage::Entry>> Entries(const nlohmann::json& body, const char* member) {
    // A body that is no object counts as having no list. An empty list is valid and gives an empty
    // vector, whereas one malformed entry refuses the whole list.
    const auto list = body.is_object() ? body.find(member) : body.end();
    if (list == body.end() || !list->is_array()) return std::nullopt;
    std::vector<LeaderboardPage::Entry> entries;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) return std::nullopt;
        const auto user = item.find("user_id");
        const auto value = item.find("value");
        const auto rank = item.find("rank");
        if (user == item.end() || !user->is_string() || value == item.end() || rank == item.end()) return std::nullopt;
        const auto number = JsonWholeNumber<std::int64_t>(*value);
        const auto place = JsonWholeNumber<std::int64_t>(*rank);
        if (!number || !place || *place < 1) return std::nullopt;
        entries.push_back({user->get<std::string>(), *number, *place});
    }
    return entries;
}
}  // namespace

// 0 can stand for "not there" because Entries refuses ranks below 1.
std::int64_t LeaderboardPage::PlayerRank() const {
    for (const Entry& entry : around)
        if (entry.userId == playerId) return entry.rank;
    return 0;
}

std::optional<LeaderboardPage> LeaderboardPage::FromTop(const std::string& body, std::string playerId) {
    auto entries = Entries(ParseBoundedJson(body), "top");
    if (!entries) return std::nullopt;
    LeaderboardPage page;
    page.top = std::move(*entries);
    page.playerId = std::move(playerId);
    return page;
}

bool LeaderboardPage::ReadMine(const std::string& body) {
    const nlohmann::json mine = ParseBoundedJson(body);
    auto entries = Entries(mine, "around");
    const auto member = [&](const char* name) -> std::optional<std::int64_t> {
        const auto found = mine.find(name);  // `mine` is an object when it has entries
        return found == mine.end() ? std::nullopt : JsonWholeNumber<std::int64_t>(*found);
    };
    // Each step runs only if the one before succeeded, so a value here means that all three parts
    // read. The page is changed only after that check, so a refused answer leaves it whole.
    const auto rank = entries ? member("rank") : std::nullopt;
    const auto value = rank ? member("value") : std::nullopt;
    if (!value) return false;
    around = std::move(*entries);
    if (PlayerRank() != 0) return true;
    // The known id is not among the entries, so the player is found by place: for rank 7 and value
    // 420, the first entry with both gives its id. Without a match playerId stays as it was.
    for (const Entry& entry : around)
        if (entry.rank == *rank && entry.value == *value) {
            playerId = entry.userId;
            break;
        }
    return true;
}

}  // namespace tw
