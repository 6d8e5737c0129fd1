#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

// The analytics events not yet uploaded: one JSON object per line of a file, oldest
// first. Lines are appended whole; an upload takes the oldest lines and, once the
// server has them, they are cut from the front of the file, so events added in the
// meantime stay and nothing is sent twice.
class AnalyticsOutbox {
public:
    explicit AnalyticsOutbox(std::filesystem::path file) : mFile(std::move(file)) {}
    const std::filesystem::path& file() const { return mFile; }

    // Appends one line (without its newline); false (and logged) when it cannot be written.
    bool Append(const std::string& line) const;

    // The oldest complete lines, at most `maxEvents` events. `bytes` covers every line
    // taken, including lines that do not read as JSON (they are dropped with the batch).
    struct Batch {
        std::size_t bytes = 0;
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
    };
    Batch Peek(std::size_t maxEvents) const;
    // Cuts the first `bytes` from the file, replacing it whole through a temporary file.
    bool Drop(std::size_t bytes) const;
    // When the file is over `maxBytes`, cuts the oldest whole lines until it holds at
    // most `keepBytes`; returns the bytes cut. The lines cut are counted in DroppedEvents.
    std::size_t Cap(std::size_t maxBytes, std::size_t keepBytes) const;
    // Events cut by Cap in this process.
    static std::uint64_t DroppedEvents() { return mDroppedEvents; }

private:
    std::filesystem::path mFile;
    static inline std::uint64_t mDroppedEvents = 0;
};

}  // namespace tw
