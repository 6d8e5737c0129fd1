// A seeded ten-minute bot run, as the game runs it, plays the same levels with the
// same results as the recorded run in tests/golden: a guard that a change of
// structure changes nothing the player sees.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(SeededRun, TenMinutesOfSeedOnePlayTheRecordedLevels) {
    const fs::path dir = fs::temp_directory_path() / ("tumblewick-seeded-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "r.json";
    // A content address on loopback (where nothing answers) makes the network count as reachable, so the
    // machine's own interfaces do not decide whether a revive video is offered.
    const std::string command = "'" + std::string(TW_GAME_BINARY) + "' --data-dir '" + (dir / "data").string() +
                                "' --headless --no-render --autoplay --seconds 600 --seed 1 --report '" +
                                report.string() + "' --content-url http://127.0.0.1:9 > '" +
                                (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const nlohmann::json levels = ReadJson(report)["levels"];
    const nlohmann::json golden = ReadJson(fs::path(TW_SOURCE_DIR) / "tests/golden/seed1_600s_levels.json");
    ASSERT_TRUE(golden.is_array());
    ASSERT_EQ(levels.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(levels[i], golden[i]) << "level entry " << i;
    fs::remove_all(dir);
}
