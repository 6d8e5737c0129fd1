#pragma once
#include <filesystem>
#include <optional>

// The most a song's level can give, from the tables the server hands out: every floor of the
// tower passed in one combo (the n-th pass in a row gives n, the built-in first and last
// floors counted too) and every diamond of the level taken (each worth the per-diamond rate
// plus the song's level). Read at each call, so a newly published table counts at once.
class SongScoreLimits {
public:
    explicit SongScoreLimits(std::filesystem::path configFolder) : mConfig(std::move(configFolder)) {}
    // Nothing when the song is not in the table (or the tables cannot be read).
    std::optional<long long> MaxScore(long long songLevel) const;

private:
    std::filesystem::path mConfig;
};
