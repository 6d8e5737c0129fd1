/*
 * Checks a whole analytics batch before storing any of it, then hands its events, one JSON text
 * each, to Redis or to the file, depending on which constructor set the sink up.
 */
#include "AnalyticsSink.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

AnalyticsSink::Result AnalyticsSink::Append(const std::string& batch) {
    const nlohmann::json body = tw::ParseBoundedJson(batch);
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array()) return Result::Malformed;
    std::vector<std::string> texts;
    for (const nlohmann::json& event : *events) {
        if (!event.is_object()) return Result::Malformed;
        texts.push_back(event.dump());
    }
    if (!mRedis) {
        std::string lines;
        for (const std::string& text : texts) lines += text + "\n";
        return AppendToFile(lines);
    }
    for (const std::string& text : texts)
        mRedis->Command({"XADD", "tw:analytics", "MAXLEN", "~", std::to_string(mCap), "*", "event", text});
    return Result::Taken;
}

AnalyticsSink::Result AnalyticsSink::AppendToFile(const std::string& lines) {
    // The lock spans the size check and the append, so two workers cannot both pass the cap on the
    // same old size.
    std::lock_guard lock(mMutex);
    std::error_code ec;
    // A file not there yet counts as 0 bytes; with a cap of 100 and 90 stored, 10 more fit and 11
    // do not.
    const std::uintmax_t size = std::filesystem::exists(mFile, ec) ? std::filesystem::file_size(mFile, ec) : 0;
    if (ec || size + lines.size() > mCap) return Result::Full;
    std::ofstream out(mFile, std::ios::binary | std::ios::app);
    out << lines;
    out.flush();
    return out ? Result::Taken : Result::Full;
}
