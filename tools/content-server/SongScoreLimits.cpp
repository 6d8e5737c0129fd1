/*
 * Computes the highest score a song can give from two comma-separated tables: the diamond rate in
 * general.csv and the song's row in music.csv. Rows keys each cell by its column's name, so the
 * order of columns does not matter, and Number turns cells into values. A missing or unreadable
 * figure yields no limit rather than a guess.
 */
#include "SongScoreLimits.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
// A table's rows, each a map from its header's names to the cells (tables quote nothing).
std::vector<std::map<std::string, std::string>> Rows(const std::filesystem::path& file) {
    std::ifstream in(file);
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (const char c : line) {
            if (c == ',')
                out.emplace_back();
            else if (c != '\r')
                out.back() += c;
        }
        return out;
    };
    std::string line;
    if (!std::getline(in, line)) return {};
    const std::vector<std::string> names = cells(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> values = cells(line);
        std::map<std::string, std::string> row;
        // A short row simply lacks its last columns, which is why callers ask count() before at().
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long long> SongScoreLimits::MaxScore(long long songLevel) const {
    // The game reads its Music per-diamond rate from this key.
    std::optional<long long> rate;
    for (const auto& row : Rows(mConfig / "general.csv"))
        if (row.count("key") && row.at("key") == "arcade_diamond_score_rate" && row.count("value"))
            rate = Number(row.at("value"));
    if (!rate) return std::nullopt;
    for (const auto& row : Rows(mConfig / "music.csv")) {
        // An unreadable level is an empty optional, which never equals songLevel.
        if (!row.count("level") || Number(row.at("level")) != songLevel) continue;
        const std::optional<long long> diamonds = row.count("diamond") ? Number(row.at("diamond")) : std::nullopt;
        if (!diamonds || !row.count("floors")) return std::nullopt;
        const long long floors = static_cast<long long>(row.at("floors").size()) + 2;
        // The length of the floors cell is the number of floors: 8 characters make 10 floors and
        // 10 * 11 / 2 = 55 points. With 4 diamonds, rate 5 and level 3, 4 * 8 = 32 more give 87.
        return floors * (floors + 1) / 2 + *diamonds * (*rate + songLevel);
    }
    return std::nullopt;
}
