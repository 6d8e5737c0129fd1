#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameStats.h"

// The JSON summary written by --report.
struct RunReport {
    long long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    double startupMs = 0;
    unsigned long long objectsCreatedAfterWarmup = 0;
    int cores = 0;
    const FrameStats* frameStats = nullptr;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();

    nlohmann::ordered_json ToJson() const;
    // Writes the report; false (with a logged error) when the file cannot be written.
    bool Write(const std::string& path) const;
};
