#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "play/GameStatics.h"
#include "play_dialog_fixture.h"
#include "screens/PopupResultNormal.h"
#include "screens/Popups.h"
#include "services/AdManager.h"

namespace {
// The bot in the play scene with a scripted ad network whose videos the test plays
// to the end.
class BotDialogs : public PlayDialogFixture {
protected:
    // Plays the shipped levels, or a level whose first floor is all red.
    void Start(bool redFirstFloor = true) {
        if (redFirstFloor) FixtureTowers({"33"});
        Play();
        StartAds();
    }
    // Runs the bot until `done` holds or `seconds` have passed; every video it asks
    // for is watched to the end.
    template <class Pred>
    bool Run(Pred done, float seconds, AutoplayBot* player = nullptr) {
        if (!player) player = &bot;
        const float dt = 1.0f / 60.0f;
        const double end = tw::Time::timeAsDouble() + seconds;
        int finished = network->rewardedShows;
        while (tw::Time::timeAsDouble() < end && !done()) {
            player->Drive(dt);
            tw::Engine::Step(dt);
            if (network->rewardedShows > finished) {
                network->FinishRewarded(true);
                finished = network->rewardedShows;
            }
        }
        return done();
    }
    int Taps(const std::string& name) const {
        const auto& taps = bot.Dialogs().Taps();
        const auto it = taps.find(name);
        return it == taps.end() ? 0 : it->second;
    }

    AutoplayBot bot;
    AutoplayBot clumsyBot{1.0f};
};
}  // namespace

// Revives once, declines the next death, tries again from the result dialog and
// revives once in the new level too.
TEST_F(BotDialogs, RevivesOncePerLevelThenDeclinesAndRetries) {
    Start();
    ASSERT_TRUE(Run([] { return PlayReport::Revives() == 1; }, 20));
    EXPECT_EQ(Taps("OnRetry"), 1);
    EXPECT_EQ(Taps("OnNothanks"), 0);

    ASSERT_TRUE(Run([] { return PlayReport::Count("lost") == 1; }, 20));
    EXPECT_EQ(Taps("OnNothanks"), 1);
    EXPECT_EQ(network->rewardedShows, 1);
    ASSERT_TRUE(Run([] { return PopupResultNormal::Instance() && Popups::Stacks().empty(); }, 20));

    ASSERT_TRUE(Run([] { return PlayReport::Levels().size() == 2 && PlayReport::Revives() == 2; }, 30));
    EXPECT_EQ(PlayReport::Levels().front().revives, 1);
    EXPECT_EQ(PlayReport::Levels().front().result, "lost");
    EXPECT_EQ(network->rewardedShows, 2);
    EXPECT_FALSE(Controller().IsEnd());  // playing on
}

TEST_F(BotDialogs, WithoutAVideoTheReviveIsDeclined) {
    network->rewardedAvailable = false;
    Start();
    ASSERT_TRUE(Run([] { return PlayReport::Count("lost") == 1; }, 20));
    EXPECT_EQ(Taps("OnRetry"), 0);
    EXPECT_EQ(Taps("OnNothanks"), 1);
    EXPECT_EQ(network->rewardedShows, 0);
    EXPECT_EQ(PlayReport::Revives(), 0);
}

// The shipped first level, which the careful bot wins, is lost by one that misjudges
// every floor with red on it.
TEST_F(BotDialogs, ASlippingBotDiesWhereTheCarefulOneWins) {
    Start(false);
    ASSERT_TRUE(Run([] { return PlayReport::Revives() == 1; }, 60, &clumsyBot));
    EXPECT_EQ(PlayReport::Count("won"), 0);
    EXPECT_EQ(PlayReport::Levels().size(), 1u);
}
