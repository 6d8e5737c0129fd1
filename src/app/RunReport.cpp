/*
 * Turns a run's figures into ordered JSON and writes it as text. ToJson lays down the fixed keys
 * first and then merges `extra` over them; Write serializes that result.
 */
#include "app/RunReport.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/OutputFile.h"

namespace {
// Rounds by scaling: 12.34567 to 4 digits becomes 123456.7, then 123457, then 12.3457.
double Round(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}
}  // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["version"] = TW_APP_VERSION;
    j["frames"] = frames;
    j["game_seconds"] = Round(gameSeconds, 4);
    j["wall_seconds"] = Round(wallSeconds, 4);
    j["frames_per_wall_second"] = wallSeconds > 0 ? Round(static_cast<double>(frames) / wallSeconds, 1) : 0.0;
    j["startup_ms"] = Round(startupMs, 2);
    j["frame_ms"] = {{"p50", frameStats ? Round(frameStats->Quantile(0.5), 4) : 0.0},
                     {"p99", frameStats ? Round(frameStats->Quantile(0.99), 4) : 0.0},
                     {"max", frameStats ? Round(frameStats->Max(), 4) : 0.0}};
    j["cores"] = cores;
    // Defaults, so that these keys exist even when `extra` does not bring them.
    j["levels"] = nlohmann::ordered_json::array();
    j["won"] = 0;
    j["lost"] = 0;
    j["revives"] = 0;
    j["gems"] = 0;
    j["gems_rewarded"] = 0;
    // A key already present keeps its place and takes the new value; a new one is appended.
    for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
    j["objects_created_after_warmup"] = objectsCreatedAfterWarmup;
    return j;
}

bool RunReport::Write(const std::string& path) const {
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default would
    // throw.
    const std::string text = ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (const std::string why = tw::OutputFile::Write(path, text); !why.empty()) {
        tw::Log::Error("[RunReport] Write(): cannot write " + path + ": " + why);
        return false;
    }
    return true;
}
