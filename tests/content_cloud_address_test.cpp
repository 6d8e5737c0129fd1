// The cloud wrapper on the game's own HTTP cloud: a game started without a content
// address says so once in the run, not as a failure; a server that cannot be reached
// is a warning at every fetch.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/CloudAccess.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/ServiceBackends.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using namespace tw;

namespace {
class CloudAddress : public EngineHarness {
protected:
    void TearDown() override {
        Device::SetContentUrl("");
        EngineHarness::TearDown();
    }
    // Starts the wrapper, signs in and fetches three times; the answers that came (all
    // five once the cloud is tried; without a network the sign-in and fetches ask nothing).
    int StartAndFetchThrice() {
        ServiceBackends::Install(std::make_unique<HttpCloud>(HttpCloud::Timeouts{500, 250, 3000}));
        CloudAccess* cloud = GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
        int answers = 0;
        cloud->Init([&](bool) { ++answers; });
        cloud->SignInAnonymous([&] { ++answers; }, [&] { ++answers; });
        for (int fetch = 0; fetch < 3; ++fetch) cloud->FetchRemoteValues([&] { ++answers; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answers < 5 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answers;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        int count = 0;
        for (const std::string& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }
};
}  // namespace

TEST_F(CloudAddress, NoAddressIsSaidOnceAndNotAsAFailure) {
    Device::SetContentUrl("");
    const LogCapture log;
    const LogLevel before = Log::Level();
    Log::SetLevel(LogLevel::Info);
    StartAndFetchThrice();  // offline or not
    Log::SetLevel(before);
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_EQ(Count(log.lines, "no content address is set"), 1);
    EXPECT_EQ(Count(log.lines, "[CloudAccess]"), 1);
}

TEST_F(CloudAddress, AServerThatCannotBeReachedIsAWarningAtEveryFetch) {
    Device::SetContentUrl("http://127.0.0.1:1");  // loopback, nothing listening
    const LogCapture log;
    ASSERT_EQ(StartAndFetchThrice(), 5);
    EXPECT_EQ(Count(log.warnings, "[CloudAccess] FetchRemoteValues(): "), 3);
    EXPECT_EQ(Count(log.lines, "no content address"), 0);
}
