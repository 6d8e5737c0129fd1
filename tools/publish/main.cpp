// tumblewick-publish: checks a content folder and writes its remote-config.json.
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ContentPublisher.h"
#include "LevelSimulation.h"
#include "foundation/GameSession.h"
#include "platform/Engine.h"

namespace fs = std::filesystem;

namespace {
constexpr char kUsage[] = R"(tumblewick-publish --root DIR [--out FILE] [--jobs N]
  --root DIR   the content folder (remote-config.json, storage/config, storage/music, storage/bundles)
  --out FILE   where to write the remote configuration (default DIR/remote-config.json)
  --jobs N     levels played at once, each in a process of its own (default: one per core)
Checks every table with the game's readers, that the bot wins every level in the game's own play
scene without a slip, that every song decodes and fits and that every bundle reads; lists each
problem and exits 1 without writing, else writes the remote configuration with each table's version
set to a hash of its content and exits 0. Bad flags exit 2.
(--play-levels a1,m2,... is how it plays levels in its worker processes.)
)";

// Empty items between commas are kept: "a1,,m2" gives "a1", "" and "m2", and the empty one makes
// LevelSimulation::Work return 2.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

// Runs the whole check and writes the configuration only when no problem was found; returns the
// exit status, 0 or 1.
int Publish(const fs::path& root, const fs::path& out, int jobs) {
    // The game's readers keep a few player values in a preference store: the engine runs on a scratch folder.
    const fs::path scratch = fs::temp_directory_path() / ("tumblewick-publish-" + std::to_string(::getpid()));
    auto session = std::make_unique<GameSession>();
    tw::EngineDesc desc = tw::EngineDesc::Defaults();
    desc.dataDir = scratch;
    if (std::string error; tw::Engine::Setup(std::move(desc), error) != tw::Engine::SetupResult::Started) {
        std::cerr << "tumblewick-publish: " << error << "\n";
        return 1;
    }
    // On Linux this path leads to the running executable, so the workers are this same program
    // wherever it was started from.
    const ContentPublisher publisher(root, "/proc/self/exe", jobs);
    const std::vector<std::string> problems = publisher.Check();
    int status = 0;
    // Every problem is printed, not just the first, and `out` is left untouched.
    if (!problems.empty()) {
        for (const std::string& problem : problems) std::cerr << "tumblewick-publish: " << problem << "\n";
        std::cerr << "tumblewick-publish: refused; nothing written\n";
        status = 1;
    } else {
        // The text must be complete before the stream opens: opening empties `out`, which by
        // default is the same remote-config.json that RemoteConfig reads.
        const std::string config = publisher.RemoteConfig();
        std::ofstream(out, std::ios::binary) << config;
        std::cout << "tumblewick-publish: " << root.string() << " checked; wrote " << out.string() << "\n";
    }
    // The session goes before the scratch folder that the engine was given as its data folder.
    session.reset();
    fs::remove_all(scratch);
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    fs::path root, out;
    std::string playLevels;
    // hardware_concurrency may return 0 when the count is unknown; that becomes one job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // A flag that comes last has no value and falls through to the error branch. A value is
        // taken as it stands, so "--root --out" names a folder called "--out".
        if (i + 1 < args.size() && args[i] == "--root") {
            root = args[++i];
        } else if (i + 1 < args.size() && args[i] == "--out") {
            out = args[++i];
        } else if (i + 1 < args.size() && args[i] == "--play-levels") {
            playLevels = args[++i];
        } else if (i + 1 < args.size() && args[i] == "--jobs") {
            const std::string& text = args[++i];
            const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
            // Refuses "4x" because parsing stops early, a number too large for int because of the
            // error code, and "0" because of the range.
            if (error != std::errc() || stop != text.data() + text.size() || jobs < 1) {
                std::cerr << "tumblewick-publish: --jobs wants a whole number from 1: " << text << "\n";
                return 2;
            }
        } else {
            std::cerr << "tumblewick-publish: unknown flag or missing value: " << args[i] << "\n";
            return 2;
        }
    }
    if (root.empty() || !fs::is_directory(root)) {
        std::cerr << "tumblewick-publish: --root must name a content folder\n";
        return 2;
    }
    // Worker mode skips the check and the writing, and ignores --out and --jobs. Standard output
    // carries only the result lines here, since the parent process parses them.
    if (!playLevels.empty()) return LevelSimulation::Work(root, Split(playLevels), std::cout);
    return Publish(root, out.empty() ? root / "remote-config.json" : out, jobs);
}
