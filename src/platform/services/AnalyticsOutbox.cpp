/*
 * Keeps waiting analytics events as newline-ended lines in one file, so the newline alone tells a
 * finished line from one cut short. A caller adds lines with Append, reads the oldest with Peek
 * and hands the byte count it got to Drop, which cuts that many from the front. Cap cuts from the
 * front too, so a byte count held across a Cap must first be reduced by what Cap returned.
 */
#include "platform/services/AnalyticsOutbox.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/BoundedJson.h"
#include "platform/DataFolderFile.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"

namespace tw {

namespace {
// A missing or empty file counts as ending well, so its first line gets no stray newline before
// it.
bool EndsWithNewline(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return true;
    in.seekg(-1, std::ios::end);
    return in.get() == '\n';
}
}  // namespace

bool AnalyticsOutbox::Append(const std::string& line) const {
    // A line cut short by a crash is closed first, so it cannot swallow this one.
    const bool closePrevious = !EndsWithNewline(mFile);
    std::string error;
    if (DataFolderFile::Append(mFile, (closePrevious ? "\n" : "") + line + "\n", error)) return true;
    Log::Error("[AnalyticsOutbox] Append(): cannot write " + mFile.string() + ": " + error);
    return false;
}

AnalyticsOutbox::Batch AnalyticsOutbox::Peek(std::size_t maxEvents) const {
    Batch batch;
    std::istringstream in(DataFolderFile::Read(mFile).bytes);
    std::string line;
    while (batch.events.size() < maxEvents && std::getline(in, line)) {
        if (in.eof()) break;  // the last line has no newline yet: not complete
        // The newline taken by getline counts too: a blank line adds 1 and an unreadable one its
        // whole length, so Drop later cuts exactly what was read.
        batch.bytes += line.size() + 1;
        auto event = ParseBoundedJson<nlohmann::ordered_json>(line);
        if (event.is_object())
            batch.events.push_back(std::move(event));
        else if (!line.empty())
            Log::Warning("[AnalyticsOutbox] Peek(): dropping a line that is not a JSON object");
    }
    return batch;
}

bool AnalyticsOutbox::Drop(std::size_t bytes) const {
    const DataFolderFile::Contents text = DataFolderFile::Read(mFile);
    if (!text.Ok() || text.bytes.size() < bytes) return false;
    if (DurableFile::Replace(mFile, text.bytes.substr(bytes))) return true;
    Log::Error("[AnalyticsOutbox] Drop(): cannot rewrite " + mFile.string());
    return false;
}

std::size_t AnalyticsOutbox::Cap(std::size_t maxBytes, std::size_t keepBytes) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(mFile, ec);
    if (ec || size <= maxBytes) return 0;
    const DataFolderFile::Contents contents = DataFolderFile::Read(mFile);
    const std::string& text = contents.bytes;
    if (!contents.Ok() || text.size() <= keepBytes) return 0;
    // The search starts one byte before the kept tail, so a tail that begins right at a line start
    // stays whole. With "aa\nbb\ncc\n" (9 bytes) and keepBytes 6 it starts at 2, finds the newline
    // there and cuts 3; with keepBytes 5 it finds the one at 5 and cuts 6.
    const std::size_t newline = text.find('\n', text.size() - keepBytes - 1);
    const std::size_t cut = newline == std::string::npos ? text.size() : newline + 1;
    if (!DurableFile::Replace(mFile, text.substr(cut))) {
        Log::Error("[AnalyticsOutbox] Cap(): cannot rewrite " + mFile.string());
        return 0;
    }
    const auto lines =
        static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + static_cast<long>(cut), '\n'));
    mDroppedEvents += lines;
    Log::Warning("[AnalyticsOutbox] Cap(): " + std::to_string(lines) + " events waiting too long were dropped");
    return cut;
}

}  // namespace tw
