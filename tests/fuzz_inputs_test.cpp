/*
 * Replays stored inputs through the fuzz entry points as ordinary gtest cases, one for each name
 * in FuzzEntries(). An entry's result is not looked at: a case fails through a crash, a sanitizer
 * report or having nothing to replay.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fuzz/FuzzTarget.h"

// Every fuzz target reads its seeds (fuzz/corpus/NAME) and every input that once made
// it crash (fuzz/regressions/NAME) under this build's sanitizers.
namespace {
class FuzzInputs : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : FuzzEntries()) names.push_back(name);
    return names;
}
}  // namespace

TEST_P(FuzzInputs, SeedsAndPastCrashesReadSafely) {
    const FuzzEntry entry = FuzzEntries().at(GetParam());
    int replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const auto folder = std::filesystem::path(TW_SOURCE_DIR) / "fuzz" / kind / GetParam();
        // directory_iterator throws on a missing folder, so a target with only one of the two is
        // still replayed.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    // Without this a misspelt or empty folder would pass.
    EXPECT_GT(replayed, 0) << "no seeds for " << GetParam();
}

// The target name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });
