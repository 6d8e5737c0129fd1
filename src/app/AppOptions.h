#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/GlApi.h"

// The command line of the tumblewick executable.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool noRender = false;
    bool autoplay = false;
    // The autoplay bot misjudges about one floor in three, so a long run also meets
    // deaths and the dialogs after them.
    float botSlips = 0.3f;
    bool offline = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<long long> levels;  // stop once this many levels were won or lost
    std::optional<double> fixedDt;
    std::string screenshot;
    std::string report;
    std::string contentUrl;
    std::string logLevel;
    int windowWidth = 540;
    int windowHeight = 960;
    // True when --window chose the size (else a window opens at the size last used).
    bool windowGiven = false;
    tw::GlApi gl = tw::GlApi::Core;
    std::string mode = "arcade";
    int song = 1;
    std::string language;
    std::string showDialog;
    std::string gallery;

    // Parses argv (without the program name). On a bad flag or value, returns
    // nothing and sets `error` to a one-line message naming the flag.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string HelpText();
    // The executable's command line: the options to run with, or nothing with the exit
    // code in `exitCode` once --help or --version printed what they ask (0) or a bad flag
    // was named on the standard error (2).
    static std::optional<AppOptions> FromCommandLine(int argc, char** argv, int& exitCode);

    // Simulation steps the clock by a fixed amount; so does --fixed-dt anywhere.
    bool Simulated() const { return noRender || headless || fixedDt.has_value(); }
};
