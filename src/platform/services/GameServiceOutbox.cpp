/*
 * Keeps a queue of service writes in memory and mirrors it to one JSON file. The constructor loads
 * that file, and every change to the queue rewrites it whole. A sender works from the old end: it
 * takes Front, sends it, and calls PopFront once that write is settled.
 */
#include "platform/services/GameServiceOutbox.h"

#include <random>

#include "platform/BoundedJson.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw {

namespace {
std::string NewSubmissionId() {
    // Each draw gives one hex digit from its low four bits, so 0x2b & 15 is 11, a 'b'; 32 digits
    // make 128 bits.
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[random() & 15];
    return id;
}
}  // namespace

GameServiceOutbox::GameServiceOutbox(std::filesystem::path file) : mFile(std::move(file)) {
    const nlohmann::json saved = ParseBoundedJson(Resources::ReadFile(mFile).value_or(""));
    // Anything but an array starts an empty queue, and malformed entries are skipped. The file
    // itself stays as it is until the next Save.
    if (!saved.is_array()) return;
    for (const nlohmann::json& item : saved)
        if (item.is_object() && item.contains("path") && item["path"].is_string() && item.contains("body") &&
            item["body"].is_object())
            mItems.push_back({item["path"].get<std::string>(), item["body"]});
}

void GameServiceOutbox::AddScore(const std::string& board, long long value) {
    Add({"/leaderboard/" + board, {{"submission_id", NewSubmissionId()}, {"value", value}}});
}

void GameServiceOutbox::AddAchievement(const std::string& name) { Add({"/achievements", {{"name", name}}}); }

void GameServiceOutbox::Add(Item item) {
    mItems.push_back(std::move(item));
    Save();
}

std::optional<GameServiceOutbox::Item> GameServiceOutbox::Front() const {
    if (mItems.empty()) return std::nullopt;
    return mItems.front();
}

void GameServiceOutbox::PopFront() {
    if (mItems.empty()) return;
    mItems.erase(mItems.begin());
    Save();
}

// A failed write is only logged: the queue stays in memory, and the next change writes all of it
// again.
void GameServiceOutbox::Save() const {
    nlohmann::json items = nlohmann::json::array();
    for (const Item& item : mItems) items.push_back({{"path", item.path}, {"body", item.body}});
    if (const DurableFile::Result result = DurableFile::Replace(mFile, items.dump()); !result)
        Log::Error("[GameServiceOutbox] Save(): " + result.Reason());
}

}  // namespace tw
