#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "foundation/DeviceActions.h"
#include "platform/GameObject.h"
#include "support/BrowserStandIn.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
// The store links and the share hand-over, with the desktop's link handler replaced.
class DeviceActionsLinks : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        mBrowser.emplace(DataDir());
    }
    void TearDown() override {
        mBrowser.reset();
        EngineHarness::TearDown();
    }
    std::string Opened(const std::string& expected = {}) const { return mBrowser->Opened(expected); }
    void WriteSettings(const std::string& json) const {
        std::ofstream(DataDir() / DeviceActions::SettingsFileName) << json;
    }

private:
    std::optional<BrowserStandIn> mBrowser;
};
}  // namespace

TEST_F(DeviceActionsLinks, StoreButtonsOpenTheConfiguredLinksOnly) {
    DeviceActions::OpenAppstore();
    DeviceActions::OpenDeveloperApp();
    WriteSettings(
        R"({"store_url": "https://store.example/tumblewick", "developer_url": "https://store.example/maker"})");
    // The same call now finds the link, so settings missing at the first call are not remembered.
    DeviceActions::OpenAppstore();
    EXPECT_EQ(Opened("tumblewick"), "https://store.example/tumblewick\n") << "no link set: nothing opened";
}

TEST_F(DeviceActionsLinks, ShareHandsThePictureOverAfterFiveFramesAndTwoSeconds) {
    struct Host : Component {};
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int finished = 0;
    host->StartRoutine(DeviceActions::ShareScreenshot([&] { ++finished; }));

    Step(5);
    // After the five frames, 1.9 s falls short of the two-second wait; the next 0.2 s passes it.
    StepSeconds(1.9f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Opened(), "");
    StepSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Opened("screenshot"), "file://" + (DataDir() / "screenshot.png").string() + "\n");
}
