#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "RedisConnection.h"

// Takes analytics batches ({"events": [...]}), one JSON text per event: appended to a file
// as lines until the file reaches its cap (a batch that would pass it is refused whole), or,
// with Redis, added to the stream "tw:analytics" (field "event"), kept to about
// `streamLength` entries by trimming the oldest, where any number of consumers read them.
class AnalyticsSink {
public:
    enum class Result { Taken, Malformed, Full };

    AnalyticsSink(std::filesystem::path file, std::uintmax_t capBytes) : mFile(std::move(file)), mCap(capBytes) {}
    AnalyticsSink(RedisConnection& redis, std::uintmax_t streamLength) : mRedis(&redis), mCap(streamLength) {}
    Result Append(const std::string& batch);

private:
    Result AppendToFile(const std::string& lines);

    RedisConnection* mRedis = nullptr;
    std::filesystem::path mFile;
    std::uintmax_t mCap;
    std::mutex mMutex;
};
