// Decodes Ogg Vorbis files and checks what a listener would notice first: wrong rate or length, clipping,
// and clicks at the start or end. Prints the level of each tenth of the file so dropouts and fades show.
//
//   tumblewick-audiocheck [--min-seconds S] [--max-seconds S] [--max-bytes N] FILE...
//
// Exits with 1 when any file fails a check.

#include "AudioStats.h"
#include "OggVorbisReader.h"

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace audiogen;
namespace fs = std::filesystem;

namespace {

constexpr int kSegments = 10;
// Linear amplitude, where 1.0 is full scale: 0.01 is 40 dB below it.
constexpr float kEdgeLimit = 0.01f;

// The defaults let any real file pass, so a limit takes effect only when its option is given.
struct Limits {
    double minSeconds = 0.0;
    double maxSeconds = std::numeric_limits<double>::max();
    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max();
};

// Gathers every failure instead of stopping at the first, so one run shows all that is wrong with
// a file; an empty list means it passed. The limits themselves are allowed: with --max-seconds 2,
// a file of exactly 2 s passes.
std::vector<std::string> Problems(const AudioBuffer& audio, const AudioStats& stats, std::uintmax_t bytes,
                                  const Limits& limits) {
    std::vector<std::string> problems;
    if (audio.SampleRate() != kSampleRate) {
        problems.push_back("sample rate " + std::to_string(audio.SampleRate()));
    }
    if (stats.seconds < limits.minSeconds || stats.seconds > limits.maxSeconds) {
        problems.push_back("duration out of range");
    }
    if (bytes > limits.maxBytes) {
        problems.push_back("file too large");
    }
    // A peak of exactly 1.0 fails too, since that is where samples limited to full scale end up.
    if (stats.peak >= 1.0f) {
        problems.push_back("clipping");
    }
    if (stats.startLevel > kEdgeLimit || stats.endLevel > kEdgeLimit) {
        problems.push_back("does not start and end in silence");
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Limits limits;
        std::vector<fs::path> files;
        // All arguments are read before any file is opened, so an option also applies to files
        // named ahead of it, and the last of a repeated option wins.
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // An option in last place has no value, so it skips the branches that need one and is
            // reported as unknown.
            const bool hasValue = i + 1 < argc;
            if (argument == "--min-seconds" && hasValue) {
                limits.minSeconds = std::stod(argv[++i]);
            } else if (argument == "--max-seconds" && hasValue) {
                limits.maxSeconds = std::stod(argv[++i]);
            } else if (argument == "--max-bytes" && hasValue) {
                limits.maxBytes = std::stoull(argv[++i]);
            } else if (argument.starts_with("--")) {
                throw std::invalid_argument("unknown option " + argument);
            } else {
                files.emplace_back(argument);
            }
        }
        if (files.empty()) {
            throw std::invalid_argument(
                "usage: tumblewick-audiocheck [--min-seconds S] [--max-seconds S] [--max-bytes N] FILE...");
        }
        bool allGood = true;
        std::cout << std::fixed;
        for (const fs::path& file : files) {
            // An exception here leaves the loop for the handler below, so later files are not
            // checked; a failed check lets the loop go on.
            const AudioBuffer audio = OggVorbisReader::Read(file);
            const AudioStats stats = AudioStats::Measure(audio, kSegments);
            const std::uintmax_t bytes = fs::file_size(file);
            const std::vector<std::string> problems = Problems(audio, stats, bytes, limits);
            // Precision stays set on the stream until changed, while setw covers only the next
            // output, so both are given again where needed.
            std::cout << std::left << std::setw(20) << file.stem().string() << std::right << " ch " << audio.Channels()
                      << std::setprecision(2) << std::setw(8) << stats.seconds << " s " << std::setw(8) << bytes << " B"
                      << std::setprecision(3) << "  peak " << stats.peak << std::setprecision(1) << "  rms "
                      << stats.rmsDb << " dB" << std::setprecision(4) << "  ends " << stats.startLevel << '/'
                      << stats.endLevel << std::setprecision(0) << "  tenths";
            for (double db : stats.segmentRmsDb) {
                std::cout << ' ' << db;
            }
            for (const std::string& problem : problems) {
                std::cout << "  FAIL: " << problem;
            }
            std::cout << '\n';
            allGood = allGood && problems.empty();
        }
        return allGood ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "tumblewick-audiocheck: " << error.what() << '\n';
        return 1;
    }
}
