// tumblewick-publish: checks a content folder and writes its remote-config.json.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ContentPublisher.h"
#include "platform/Device.h"
#include "platform/Preferences.h"

namespace fs = std::filesystem;

namespace {
constexpr char kUsage[] = R"(tumblewick-publish --root DIR [--out FILE]
  --root DIR   the content folder (remote-config.json, storage/config, storage/music)
  --out FILE   where to write the remote configuration (default DIR/remote-config.json)
Checks every table with the game's readers, that every level can be won and that every song decodes and
fits; lists each problem and exits 1 without writing, else writes the remote configuration with each
table's version set to a hash of its content and exits 0. Bad flags exit 2.
)";
}  // namespace

int main(int argc, char** argv) {
    fs::path root, out;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 < args.size() && args[i] == "--root") {
            root = args[++i];
        } else if (i + 1 < args.size() && args[i] == "--out") {
            out = args[++i];
        } else {
            std::cerr << "tumblewick-publish: unknown flag or missing value: " << args[i] << "\n";
            return 2;
        }
    }
    if (root.empty() || !fs::is_directory(root)) {
        std::cerr << "tumblewick-publish: --root must name a content folder\n";
        return 2;
    }
    if (out.empty()) out = root / "remote-config.json";

    // The game's readers keep a few player values in a preference store: a scratch one.
    const fs::path scratch = fs::temp_directory_path() / ("tumblewick-publish-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    tw::Device::SetPersistentDataPath(scratch);
    tw::Preferences::Open(scratch / "prefs.sqlite");
    const ContentPublisher publisher(root);
    const std::vector<std::string> problems = publisher.Check();
    int status = 0;
    if (!problems.empty()) {
        for (const std::string& problem : problems) std::cerr << "tumblewick-publish: " << problem << "\n";
        std::cerr << "tumblewick-publish: refused; nothing written\n";
        status = 1;
    } else {
        const std::string config = publisher.RemoteConfig();
        std::ofstream(out, std::ios::binary) << config;
        std::cout << "tumblewick-publish: " << root.string() << " checked; wrote " << out.string() << "\n";
    }
    tw::Preferences::Close();
    fs::remove_all(scratch);
    return status;
}
