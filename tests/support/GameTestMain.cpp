// The game's suites: every test starts and ends with the engine and the game as a
// fresh process has them, whatever fixture it uses (or none).
#include <gtest/gtest.h>

#include "app/GameState.h"

namespace {
class FreshGameState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { GameState::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { GameState::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState);
    return RUN_ALL_TESTS();
}
