// The game's language from the command line and the desktop's locale, through the
// executable: --language is taken and kept for later runs, the locale decides a first
// run without it, and an unknown name is refused.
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

class GameLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumblewick-language-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game briefly in `locale` with `args`; its exit code.
    int Run(const std::string& data, const std::string& locale, const std::string& args) {
        const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=" + locale + " '" + TW_GAME_BINARY +
                                    "' --headless --no-render --frames 3 --data-dir '" + (dir / data).string() +
                                    "' --report '" + (dir / "report.json").string() + "' " + args + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Language() {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in).value("language", "");
    }
    fs::path dir;
};
}  // namespace

TEST_F(GameLanguage, TheFlagWinsAndIsKeptTheLocaleDecidesAFirstRun) {
    ASSERT_EQ(Run("a", "de_DE.UTF-8", ""), 0);
    EXPECT_EQ(Language(), "German");
    ASSERT_EQ(Run("a", "de_DE.UTF-8", "--language French"), 0);
    EXPECT_EQ(Language(), "French");
    ASSERT_EQ(Run("a", "es_ES.UTF-8", ""), 0);
    EXPECT_EQ(Language(), "French");
    // A language the game does not speak: the default one.
    ASSERT_EQ(Run("b", "ja_JP.UTF-8", ""), 0);
    EXPECT_EQ(Language(), "Vietnamese");
    EXPECT_EQ(Run("c", "C", "--language Klingon"), 2);
}
