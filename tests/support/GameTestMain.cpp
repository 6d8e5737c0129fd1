// The game's suites: every test starts and ends with the engine and the game as a
// fresh process has them, whatever fixture it uses (or none).
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/GameState.h"

namespace {
class FreshGameState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { GameState::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { GameState::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    // The suites and the games they start never reach the desktop's session: a test run
    // leaves no reminder timer or notification in a developer's desktop.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState);
    return RUN_ALL_TESTS();
}
