/*
 * Gives each test its own engine: SetUp builds a description and starts from it, the step methods
 * advance the clock by hand, and TearDown shuts the engine down before deleting the data folder.
 */
#include "support/EngineHarness.h"

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

void EngineHarness::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    mDataDir = std::filesystem::temp_directory_path() /
               ("tumblewick-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(mDataDir);
    tw::EngineDesc desc = tw::EngineDesc::Defaults();
    desc.dataDir = mDataDir;
    // The game's texts read the same whatever the machine's locale.
    desc.systemLanguage = "English";
    desc.seed = 12345;
    desc.userInterface = false;
    // Comes after the defaults so that a fixture's choices win, and before Setup, which takes the
    // description over.
    Describe(desc);
    std::string error;
    ASSERT_EQ(tw::Engine::Setup(std::move(desc), error), tw::Engine::SetupResult::Started) << error;
}

void EngineHarness::TearDown() {
    tw::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
}

void EngineHarness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // Input is fed for the time the coming frame will reach, so this has to precede the
        // engine's step.
        input.Feed(tw::Time::time() + dt);
        tw::Engine::Step(dt);
    }
}

void EngineHarness::StepSeconds(float seconds, float dt) {
    // The microsecond of slack absorbs rounding in the summed frame times: a clock at 0.9999999
    // counts as having reached 1, without an extra frame.
    const double end = tw::Time::timeAsDouble() + seconds - 1e-6;
    while (tw::Time::timeAsDouble() < end) Step(1, dt);
}

void EngineHarness::LoadScene(const std::string& name, std::function<void()> builder) {
    tw::SceneManager::RegisterScene(name, std::move(builder));
    tw::SceneManager::LoadSceneNow(name);
}
