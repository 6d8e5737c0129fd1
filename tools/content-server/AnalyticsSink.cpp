#include "AnalyticsSink.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

AnalyticsSink::Result AnalyticsSink::Append(const std::string& batch) {
    const nlohmann::json body = tw::ParseBoundedJson(batch);
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array()) return Result::Malformed;
    std::string lines;
    for (const nlohmann::json& event : *events) {
        if (!event.is_object()) return Result::Malformed;
        lines += event.dump() + "\n";
    }
    std::lock_guard lock(mMutex);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::exists(mFile, ec) ? std::filesystem::file_size(mFile, ec) : 0;
    if (ec || size + lines.size() > mCap) return Result::Full;
    std::ofstream out(mFile, std::ios::binary | std::ios::app);
    out << lines;
    out.flush();
    return out ? Result::Taken : Result::Full;
}
