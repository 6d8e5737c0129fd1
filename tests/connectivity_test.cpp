// The connectivity check, on loopback addresses only: a listening port answers and a
// closed one does not, in the one-shot check and in the background check with its
// growing wait and its switching between the two lists.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/MyInternetChecking.h"
#include "platform/Device.h"
#include "platform/Ping.h"
#include "platform/Time.h"
#include "support/EngineHarness.h"

using MyClasses::MyInternetChecking;

namespace {
// A TCP port on 127.0.0.1: listening while this lives, or closed again at once.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listen) {
        mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size);
        mPort = ntohs(address.sin_port);
        if (listen) {
            ::listen(mSocket, 16);
        } else {
            ::close(mSocket);
            mSocket = -1;
        }
    }
    ~LoopbackPort() {
        if (mSocket >= 0) ::close(mSocket);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }

private:
    int mSocket = -1;
    int mPort = 0;
};

class Connectivity : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        tw::Device::SetContentUrl("http://127.0.0.1:9");  // reachable, whatever the machine's interfaces
        checker = MyInternetChecking::Instance();
    }
    void TearDown() override {
        tw::Device::SetContentUrl("");
        EngineHarness::TearDown();
    }
    // Steps until `result` is set or `seconds` of game time have passed.
    void StepUntilAnswered(const std::optional<bool>& result, float seconds) {
        const double end = tw::Time::timeAsDouble() + seconds;
        while (!result && tw::Time::timeAsDouble() < end) Step();
    }
    MyInternetChecking* checker = nullptr;
};
}  // namespace

TEST(PingTest, ALoopbackPortAnswersWhenListeningAndFailsAtOnceWhenClosed) {
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    for (const auto& [address, answers] : {std::pair{open.Address(), true}, std::pair{closed.Address(), false},
                                           std::pair{std::string("not an address"), false}}) {
        tw::Ping ping(address, 2.0f);
        while (!ping.isDone()) ::usleep(1000);
        EXPECT_EQ(ping.time() >= 0, answers) << address;
    }
}

TEST(PingTest, TheLoopbackAddressAnswersAnEchoWhereTheSystemAllowsIt) {
    if (!tw::Ping::EchoSocketsAllowed()) GTEST_SKIP() << "unprivileged ICMP echo sockets are not allowed here";
    for (const char* address : {"127.0.0.1", "::1"}) {
        tw::Ping ping(address, 2.0f);
        while (!ping.isDone()) ::usleep(1000);
        EXPECT_GE(ping.time(), 0) << address;
    }
}

TEST_F(Connectivity, AOneShotCheckOfLoopbackAddressesSucceeds) {
    const LoopbackPort open(true);
    const LoopbackPort closed(false);
    checker->mLocalDNSs = {closed.Address()};
    checker->mGlobalDNSs = {closed.Address(), open.Address()};
    std::optional<bool> result;
    checker->CheckConnection([&](bool ok) { result = ok; }, 2.0f);
    StepUntilAnswered(result, 2.5f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_LT(tw::Time::timeAsDouble(), 1.0);
}

TEST_F(Connectivity, AOneShotCheckOfAClosedPortFailsAtItsDeadline) {
    const LoopbackPort closed(false);
    checker->mLocalDNSs = {closed.Address()};
    checker->mGlobalDNSs = {closed.Address()};
    std::optional<bool> result;
    checker->CheckConnection([&](bool ok) { result = ok; }, 0.5f);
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
    EXPECT_FLOAT_EQ(checker->CheckingTime(), MyInternetChecking::kMinimumPeriod);

    const struct {
        int global, local;
        bool nextGlobal;
        float timeout;
    } after[] = {{1, 0, false, 1.25f}, {1, 1 % 1, true, 1.5f}, {0, 0, false, 1.75f}};
    for (const auto& expected : after) {
        std::optional<bool> result;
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
    EXPECT_EQ(checker->GlobalIndex(), 0);
    EXPECT_TRUE(checker->IsGlobalCheck());
    EXPECT_FLOAT_EQ(checker->PingTimeout(), 1.0f);
}
