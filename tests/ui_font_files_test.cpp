/*
 * Builds a temporary asset folder with a truncated font, runs the game binary on it through the
 * shell, and checks the exit status and the captured error output.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {
const std::filesystem::path kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// The whole game with its own font folder holding a cut face: it plays on the system
// face, with one line about the damaged one.
TEST(FontFiles, TheGameRunsOnTheSystemFaceWhenItsOwnIsCut) {
    const auto assets =
        std::filesystem::temp_directory_path() / ("tumblewick-assets-cutfont-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run with the same process id; creating the links would throw
    // if they existed.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "Fonts");
    for (const char* folder : {"Configs", "Images", "Sounds"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TW_ASSET_DIR) / folder, assets / folder);
    const auto cut = assets / "Fonts" / "DejaVuSans.ttf";
    // The font is copied, not linked like the other folders, because the resize would otherwise
    // reach the system's own file.
    std::filesystem::copy_file(kSystemFont, cut);
    std::filesystem::resize_file(cut, 5000);
    const auto data = assets.string() + "-data";
    const auto log = assets.string() + ".log";
    const std::string command = "TUMBLEWICK_ASSETS='" + assets.string() + "' '" + TW_GAME_BINARY +
                                "' --headless --no-render --frames 120 --data-dir '" + data + "' 2>'" + log + "'";
    // On Linux this is a wait status, so the exit code counts only if the process exited normally
    // and was not killed by a signal.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(log);
    int fontLines = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("Font ") != std::string::npos) {
            ++fontLines;
            EXPECT_NE(line.find("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), std::string::npos) << line;
        }
    // Zero lines would mean the damage went unreported, and more than one that it was reported
    // repeatedly.
    EXPECT_EQ(fontLines, 1);
    // EXPECT failures do not leave the test, so the cleanup still runs after them. Removing the
    // folder deletes the links, not the assets they point to.
    std::filesystem::remove_all(assets);
    std::filesystem::remove_all(data);
    std::filesystem::remove(log);
}
