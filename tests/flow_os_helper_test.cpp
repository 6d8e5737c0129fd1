/*
 * Runs OSHelper's store links and screenshot share with a script standing in for xdg-open. SetUp
 * puts the script's folder at the front of PATH, the script appends what it receives to a file,
 * and tests read that file back. The handler runs on its own time, so an expected link is waited
 * for with WaitForOpened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/OSHelper.h"
#include "platform/GameObject.h"
#include "support/EngineHarness.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {
// The desktop's link handler replaced by a script that writes down what it was given.
class OSHelperLinks : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        const fs::path bin = DataDir() / "bin";
        fs::create_directories(bin);
        {
            // The inner block closes the file, so the whole script is written before it can be
            // run.
            std::ofstream script(bin / "xdg-open");
            script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Opened().string() << "'\n";
        }
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        mSavedPath = path ? path : "";
        // The folder goes first because a search of PATH takes the first match; the rest is kept
        // for other commands.
        setenv("PATH", (bin.string() + ":" + mSavedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", mSavedPath.c_str(), 1);
        EngineHarness::TearDown();
    }
    fs::path Opened() const { return DataDir() / "opened.txt"; }
    // What the handler was given, once it has had time to run.
    std::string WaitForOpened() const {
        // Waits at most 200 times 10 ms, about 2 s; if the file never appears, the result is an
        // empty string.
        for (int i = 0; i < 200 && !fs::exists(Opened()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Opened());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSettings(const std::string& json) const { std::ofstream(DataDir() / OSHelper::SettingsFileName) << json; }

private:
    std::string mSavedPath;
};
}  // namespace

TEST_F(OSHelperLinks, StoreButtonsOpenTheConfiguredLinksOnly) {
    OSHelper::OpenAppstore();
    OSHelper::OpenDeveloperApp();
    WriteSettings(R"({"store_url": "https://store.example/tumblewick", "developer_url": "https://store.example/maker"})");
    OSHelper::OpenAppstore();
    // The script appends, so a link opened by the first two calls would add a line here.
    EXPECT_EQ(WaitForOpened(), "https://store.example/tumblewick\n") << "no link set: nothing opened";
}

TEST_F(OSHelperLinks, ShareHandsThePictureOverAfterFiveFramesAndTwoSeconds) {
    struct Host : Component {};
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int finished = 0;
    host->StartRoutine(OSHelper::ShareScreenshot([&] { ++finished; }));

    Step(5);
    StepSeconds(1.9f);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(fs::exists(Opened()));
    StepSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(WaitForOpened(), "file://" + (DataDir() / "screenshot.png").string() + "\n");
}
