// The platform's ping, on loopback addresses only: a listening port answers, a
// closed one and a malformed address fail at once, and where the system allows
// unprivileged echo sockets the loopback addresses answer an echo.
#include <unistd.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Ping.h"
#include "support/LoopbackPort.h"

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
