#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

// Appends analytics batches ({"events": [...]}) to a file as one JSON line per event,
// until the file reaches its cap; a batch that would pass it is refused whole.
class AnalyticsSink {
public:
    enum class Result { Taken, Malformed, Full };

    AnalyticsSink(std::filesystem::path file, std::uintmax_t capBytes) : mFile(std::move(file)), mCap(capBytes) {}
    Result Append(const std::string& batch);

private:
    std::filesystem::path mFile;
    std::uintmax_t mCap;
    std::mutex mMutex;
};
