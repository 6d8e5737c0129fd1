// The game's window on a desktop: the title names the version, and the last
// window size and place are kept for the next start.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/WindowMemory.h"
#include "platform/Preferences.h"

namespace {
namespace fs = std::filesystem;

// Windowed runs on a virtual X display, sharing one data folder.
class RememberedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumblewick-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The render figures the run reports.
    nlohmann::json RunWindowed(const std::string& args) {
        const std::string command = "xvfb-run -a '" + std::string(TW_GAME_BINARY) + "' --frames 3 --data-dir '" +
                                    (dir / "data").string() + "' --report '" + (dir / "r.json").string() + "' " + args +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::ifstream in(dir / "r.json");
        const auto render = nlohmann::json::parse(in)["render"];
        EXPECT_EQ(render["window"]["title"], std::string("Tumblewick ") + TW_APP_VERSION);
        return render;
    }
    static std::pair<int, int> Size(const nlohmann::json& render) {
        return {render["window"]["width"].get<int>(), render["window"]["height"].get<int>()};
    }
    fs::path dir;
};
}  // namespace

// The title names the version, as --version does; an OpenGL ES 3.0 context
// works in a window as well as offscreen.
TEST_F(RememberedWindow, OpensAtTheLastSizeUnlessTheCommandLineSaysOtherwise) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is missing (scripts/bootstrap)";
    EXPECT_EQ(Size(RunWindowed("")), std::make_pair(540, 960));  // the first start
    EXPECT_EQ(Size(RunWindowed("--window 420x700")), std::make_pair(420, 700));
    const auto es = RunWindowed("--gl es3");
    EXPECT_EQ(Size(es), std::make_pair(420, 700));
    EXPECT_EQ(es["backend"], "gl-window");
    EXPECT_EQ(es["gl_version"].get<std::string>().rfind("OpenGL ES 3", 0), 0u) << es["gl_version"];
    EXPECT_EQ(Size(RunWindowed("--window 540x960")), std::make_pair(540, 960));
}

// A place saved by an earlier run is used when a display shows it; one off
// every display (a monitor since unplugged) gives a centred window.
TEST_F(RememberedWindow, OpensWhereItWasLeftWhenThatIsOnADisplay) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is missing (scripts/bootstrap)";
    auto leave = [&](int x, int y) {
        fs::create_directories(dir / "data");
        ASSERT_TRUE(tw::Preferences::Open(dir / "data" / "prefs.sqlite"));
        WindowMemory::Save({x, y, 300, 400});
        tw::Preferences::Close();
    };
    leave(30, 12);
    const auto placed = RunWindowed("")["window"];
    EXPECT_EQ(placed["x"], 30);
    EXPECT_EQ(placed["y"], 12);
    EXPECT_EQ(placed["width"], 300);
    leave(100000, 40);
    const auto centred = RunWindowed("")["window"];
    EXPECT_NE(centred["x"], 100000);
    EXPECT_GE(centred["x"].get<int>(), 0);
    EXPECT_EQ(centred["height"], 400);
}
