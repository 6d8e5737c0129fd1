/*
 * Checks where the service bootstrap gets its configuration record: from a fetched JSON answer,
 * from built-in text when the fetch fails, or from the record it already holds when neither gives
 * anything. The fixture gathers completion callbacks in a list, and the tests compare that answer
 * with the log level the record led to. A separate test without the fixture covers the number
 * formatting helper.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/CoreConfig.h"
#include "services/ServiceBootstrap.h"
#include "services/ServiceHelpers.h"
#include "support/EngineHarness.h"
#include "support/RawHttpServer.h"

// The service bootstrap, started by hand (the game never starts it).
namespace {
class ServiceBootstrapTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // Applying a record changes the log level for the whole process, so the old one is saved
        // here and put back in TearDown.
        level = tw::Log::Level();
        ServiceBootstrap::OnLoadConfigCompleted() = [this](const CoreConfig& info, bool ok) {
            answers.push_back({info, ok});
        };
        services = tw::GameObject::Create("ServiceBootstrap")->AddComponent<ServiceBootstrap>();
    }
    void TearDown() override {
        // The callback is static and captured this fixture, so it must be replaced before the
        // fixture goes away.
        ServiceBootstrap::OnLoadConfigCompleted() = [](const CoreConfig&, bool) {};
        tw::Log::SetLevel(level);
        EngineHarness::TearDown();
    }
    // Runs frames (with real waiting for a fetch) until the load has answered.
    void RunLoad(bool start = true) {
        // Passing false continues a load that the test has already started with Init.
        if (start) services->Init();
        // The frame limit turns a load that does not answer into a failed check instead of an
        // endless loop. The short sleep gives the fetch real time, which stepping frames alone
        // does not.
        for (int i = 0; i < 600 && answers.empty(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(answers.size(), 1u);
    }
    static constexpr char kRecord[] =
        R"({"IsEnableLog": true, "ConfigAppInfo": {"IdOrNameApp": "tw", "UrlAssetBundle": "http://127.0.0.1:1/c"}})";
    std::vector<std::pair<CoreConfig, bool>> answers;
    ServiceBootstrap* services = nullptr;
    tw::LogLevel level{};
};

TEST_F(ServiceBootstrapTest, TheRecordReadsItsMembersAndKeepsDefaultsForTheRest) {
    const auto info = CoreConfig::Parse(kRecord);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isEnableLog);
    EXPECT_EQ(info->configAppInfo.idOrNameApp, "tw");
    EXPECT_EQ(info->configAppInfo.urlAssetBundle, "http://127.0.0.1:1/c");
    EXPECT_EQ(info->configAppInfo.urlConfigAds, "");
    // Valid JSON is not enough: an array is refused just like text that does not parse.
    EXPECT_FALSE(CoreConfig::Parse("[1]"));
    EXPECT_FALSE(CoreConfig::Parse("not json"));
}

TEST_F(ServiceBootstrapTest, AFetchedRecordIsAppliedAndAnnouncedAfterASecond) {
    RawHttpServer server({{RawHttpServer::Answer("200 OK", kRecord)}});
    services->urlCoreConfig = server.Url() + "/core.json";
    // This text turns logging off while the fetched record turns it on, so the Info level at the
    // end shows which of the two was applied.
    services->textAssetCoreConfig = R"({"IsEnableLog": false})";
    services->Init();
    StepSeconds(0.9f);
    EXPECT_TRUE(answers.empty());  // the load waits a second first
    RunLoad(false);
    EXPECT_TRUE(answers[0].second);
    EXPECT_EQ(answers[0].first.configAppInfo.idOrNameApp, "tw");
    EXPECT_EQ(tw::Log::Level(), tw::LogLevel::Info);
}

TEST_F(ServiceBootstrapTest, TheBuiltInTextStandsInWhenTheFetchGivesNothing) {
    // Nothing accepts connections on this port, so the fetch fails and the built-in text is used.
    services->urlCoreConfig = "http://127.0.0.1:" + std::to_string(RawHttpServer::ClosedPort()) + "/core.json";
    services->textAssetCoreConfig = R"({"ConfigAppInfo": {"IdOrNameApp": "built-in"}})";
    RunLoad();
    EXPECT_TRUE(answers[0].second);
    EXPECT_EQ(answers[0].first.configAppInfo.idOrNameApp, "built-in");
    EXPECT_EQ(tw::Log::Level(), tw::LogLevel::Error);  // logging off in that record
}

TEST_F(ServiceBootstrapTest, NothingToReadKeepsTheRecordAndReportsFailure) {
    // No address or text is set, so the load fails, yet the callback still carries the record held
    // before.
    services->coreMobileInfo.configAppInfo.idOrNameApp = "kept";
    RunLoad();
    EXPECT_FALSE(answers[0].second);
    EXPECT_EQ(answers[0].first.configAppInfo.idOrNameApp, "kept");
}

TEST(ServiceHelpersTest, NumbersShortenWithAtMostTwoDecimals) {
    // 1556 / 1000 = 1.556 is rounded to 1.56, and trailing zeros are dropped, so 2500000 gives
    // 2.5M. Values under 1000 stay whole, which includes negative ones such as -5000.
    const std::pair<int, const char*> cases[] = {{999, "999"},          {1000, "1K"},    {1556, "1.56K"},
                                                 {2500000, "2.5M"},     {1000000, "1M"}, {2000000000, "2B"},
                                                 {1234567890, "1.23B"}, {-5000, "-5000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ServiceHelpers::ToString(value, true), text) << value;
    EXPECT_EQ(ServiceHelpers::ToString(1555, false), "1555");
    EXPECT_EQ(ServiceHelpers::GetPlatformName(), "");
}

}  // namespace
