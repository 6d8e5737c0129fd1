// The game's suites: every test starts and ends with the engine and the game as a
// fresh process has them, whatever fixture it uses (or none).
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/GameSession.h"

namespace {
// Each test plays in a game session of its own, ended (the engine shut down, the
// session's state gone) when the test ends.
class FreshGameSession : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { _session = std::make_unique<GameSession>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { _session.reset(); }
    std::unique_ptr<GameSession> _session;
};
}  // namespace

int main(int argc, char** argv) {
    // The suites and the games they start never reach the desktop's session: a test run
    // leaves no reminder timer or notification in a developer's desktop.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameSession);
    return RUN_ALL_TESTS();
}
