// The connectivity check, on loopback addresses only: a listening port answers and a
// closed one does not, in the one-shot check and in the background check with its
// growing wait and its switching between the two lists.
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ConnectivityCheck.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "support/EngineHarness.h"
#include "support/LoopbackPort.h"

using Toolkit::ConnectivityCheck;

namespace {
// Each test runs on a fresh engine and fills the checker's two address lists itself, so a result
// depends on loopback ports alone and not on the network of the machine.
class Connectivity : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        tw::Device::SetContentUrl("http://127.0.0.1:9");  // reachable, whatever the machine's interfaces
        checker = ConnectivityCheck::Instance();
    }
    // Steps until `result` is set or `seconds` of game time have passed.
    void StepUntilAnswered(const std::optional<bool>& result, float seconds) {
        // When the limit passes first, `result` stays empty, so callers test it before they read
        // the value. Time is read from the engine's clock, the one Step() moves on.
        const double end = tw::Time::timeAsDouble() + seconds;
        while (!result && tw::Time::timeAsDouble() < end) Step();
    }
    ConnectivityCheck* checker = nullptr;
};
}  // namespace

TEST_F(Connectivity, AOneShotCheckOfLoopbackAddressesSucceeds) {
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    checker->mLocalDNSs = {closed.Address()};
    // Two of the three addresses are closed; one that answers is enough for success.
    checker->mGlobalDNSs = {closed.Address(), open.Address()};
    std::optional<bool> result;
    checker->CheckConnection([&](bool ok) { result = ok; }, 2.0f);
    StepUntilAnswered(result, 2.5f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    // The success has to arrive when the open port answers, not when the 2-second limit runs out.
    EXPECT_LT(tw::Time::timeAsDouble(), 1.0);
}

TEST_F(Connectivity, AOneShotCheckOfAClosedPortFailsAtItsDeadline) {
    const LoopbackPort closed(false);
    checker->mLocalDNSs = {closed.Address()};
    checker->mGlobalDNSs = {closed.Address()};
    std::optional<bool> result;
    checker->CheckConnection([&](bool ok) { result = ok; }, 0.5f);
    // The two waits stand on both sides of the 0.5-second deadline: nothing by 0.45, and an answer
    // by 0.65.
    StepUntilAnswered(result, 0.45f);
    EXPECT_FALSE(result);  // not before the deadline
    StepUntilAnswered(result, 0.2f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST_F(Connectivity, OfflineTheOneShotCheckAnswersFalseAtOnce) {
    tw::Device::SetOffline(true);
    std::optional<bool> result;
    checker->CheckConnection([&](bool ok) { result = ok; });
    // No frame is stepped after the call, so the answer has to come from inside CheckConnection
    // itself.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    tw::Device::SetOffline(false);
}

TEST_F(Connectivity, BackgroundFailuresSwitchListsAndWaitLongerEachTime) {
    const LoopbackPort closed(false);
    checker->mGlobalDNSs = {closed.Address(), closed.Address()};
    checker->mLocalDNSs = {closed.Address()};
    Step();  // the background check starts with the component, idle at period 0
    EXPECT_EQ(checker->CheckingTime(), 0.0f);
    checker->SetFrequency(0);
    // A period of 0 asked for is raised to the minimum, where the idle check above still read 0.
    EXPECT_FLOAT_EQ(checker->CheckingTime(), ConnectivityCheck::kMinimumPeriod);

    // Global index, local index, next list and timeout after each failure. The first moves the
    // global index from 0 to 1 and turns to the local list; the second wraps the one-entry local
    // list back to 0; the third wraps the global one, (1 + 1) % 2 = 0. Each adds 0.25 s to the
    // timeout.
    const struct {
        int global, local;
        bool nextGlobal;
        float timeout;
    } after[] = {{1, 0, false, 1.25f}, {1, 1 % 1, true, 1.5f}, {0, 0, false, 1.75f}};
    for (const auto& expected : after) {
        std::optional<bool> result;
        // Each round hands over a new callback, because the previous one refers to a `result` that
        // ended with its round.
        checker->SetFrequency(0, [&](bool ok) { result = ok; });
        StepUntilAnswered(result, 3.0f);
        ASSERT_TRUE(result);
        EXPECT_FALSE(*result);
        EXPECT_EQ(checker->GlobalIndex(), expected.global);
        EXPECT_EQ(checker->LocalIndex(), expected.local);
        EXPECT_EQ(checker->IsGlobalCheck(), expected.nextGlobal);
        EXPECT_FLOAT_EQ(checker->PingTimeout(), expected.timeout);
    }
    EXPECT_FALSE(checker->IsConnecting());
}

TEST_F(Connectivity, ABackgroundAnswerKeepsTheAddressAndReportsConnected) {
    const LoopbackPort open(true);
    checker->mGlobalDNSs = {open.Address()};
    std::optional<bool> result;
    checker->SetFrequency(10, [&](bool ok) { result = ok; });
    StepUntilAnswered(result, 2.0f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_TRUE(checker->IsConnecting());
    // A success moves nothing: index, list and the 1.0 s timeout stay, where a first failure would
    // give 1, the local list and 1.25.
    EXPECT_EQ(checker->GlobalIndex(), 0);
    EXPECT_TRUE(checker->IsGlobalCheck());
    EXPECT_FLOAT_EQ(checker->PingTimeout(), 1.0f);
}
