#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

// The game-service writes not yet taken by the service (scores and achievements), kept in
// a file of the data folder so that none is lost when the game closes offline. Each has a
// submission id made when it is queued: a write sent again after a lost answer carries the
// same id, and the service takes it once.
class GameServiceOutbox {
public:
    static constexpr char kFileName[] = "game_services_outbox.json";
    struct Item {
        std::string path;     // the service route, from "/"
        nlohmann::json body;  // with "submission_id" for scores
    };

    explicit GameServiceOutbox(std::filesystem::path file);
    // Queues a score for board `board` ("HighestLevel", "Song/<level>") under a new id.
    void AddScore(const std::string& board, long long value);
    void AddAchievement(const std::string& name);
    // The oldest write waiting, if any.
    std::optional<Item> Front() const;
    // Drops the oldest write (taken, or refused for good).
    void PopFront();
    std::size_t Size() const { return mItems.size(); }

private:
    void Add(Item item);
    void Save() const;

    std::filesystem::path mFile;
    std::vector<Item> mItems;
};

}  // namespace tw
