#include <string>
#include <utility>
#include <vector>

#include "foundation/PoolManager.h"
#include "platform/Collider.h"
#include "play_fixture.h"

namespace {
// Contacts with the items of the tower, delivered to the ball as the trigger pass
// delivers them.
class PlayContacts : public PlayFixture {
protected:
    // The item of a pooled diamond or boost piece laid on `floor`, half a turn away from
    // the ball's line so that only the contacts a test delivers reach the ball.
    tw::Collider& ItemOn(GameplayFloor* floor, const char* piece) {
        tw::GameObject* copy = Toolkit::PoolManager::Instance()->Use(std::string(GameplayFloor::kPiecePath) + piece);
        copy->transform()->SetParent(floor->transform(), false);
        copy->transform()->SetLocalEulerAngles(tw::Vector3(0, 180, 0));
        copy->SetActive(true);
        tw::GameObject* item = copy->transform()->GetChild(0)->gameObject();
        item->name = piece == std::string(GameplayFloor::kDiamondPiece) ? "Diamond" : "Boost";
        item->SetActive(true);
        return *item->GetComponent<tw::Collider>();
    }
    void TouchItem(tw::Collider& item) { Controller().Ball()->OnTriggerEnter(item); }
    GameplayFloor* FloorBelowTheBall() {
        for (const auto& f : Controller().Floors())
            if (f->index == Controller().PassedFloor() + 1) return f.Get();
        return nullptr;
    }
    float BallHeight() { return Controller().ballUp->position().y; }
    // How far the ball drops in the next `seconds`.
    float DropOver(float seconds) {
        const float from = BallHeight();
        StepSeconds(seconds);
        return from - BallHeight();
    }
};
}  // namespace

// A second boost item met while boosting gives the full count of floors again, and the
// ball keeps the speed it has built up instead of starting the boost ramp over.
TEST_F(PlayContacts, ABoostWhileBoostingRenewsTheFloorsButNotTheRamp) {
    FixtureTowers({"00000000000000"});
    General("boost_speed", "4");
    General("boost_acceleration", "3");
    General("boost_num_floor", "5");
    Play();
    std::vector<EBallState> stateAtPass;
    Controller().onPassFloor = [&, inner = Controller().onPassFloor](int combo, bool perfect) {
        inner(combo, perfect);
        stateAtPass.push_back(Controller().Ball()->State());
    };
    Touch();
    ASSERT_TRUE(StepUntil([&] { return stateAtPass.size() >= 1; }, 5));
    TouchItem(ItemOn(FloorBelowTheBall(), GameplayFloor::kWhiteBoostPiece));
    ASSERT_EQ(Controller().Ball()->State(), EBallState::Boosting);
    ASSERT_TRUE(StepUntil([&] { return stateAtPass.size() >= 3; }, 5));  // two of the five floors used

    const float before = DropOver(0.1f);
    ASSERT_EQ(stateAtPass.size(), 3u);
    TouchItem(ItemOn(FloorBelowTheBall(), GameplayFloor::kWhiteBoostPiece));
    const float after = DropOver(0.1f);
    EXPECT_GT(after, before) << "the boost keeps speeding up from where it was";

    ASSERT_TRUE(StepUntil([&] { return stateAtPass.size() >= 9; }, 10));
    const std::vector<EBallState> renewed(stateAtPass.begin() + 3, stateAtPass.begin() + 8);
    EXPECT_EQ(renewed, std::vector<EBallState>(5, EBallState::Boosting)) << "five floors more from the second item";
    EXPECT_EQ(stateAtPass[8], EBallState::Falling);
}

// The ball can meet a diamond's trigger again within one fall (a bounce on its floor);
// the diamond counts, and flies to the counter, once.
TEST_F(PlayContacts, ADiamondTouchedTwiceCountsOnce) {
    FixtureTowers({"00000000000000000000"});  // long enough that the level is not yet won
    Play();
    int earned = 0;
    Controller().onEarnDiamond = [&, inner = Controller().onEarnDiamond] {
        ++earned;
        inner();
    };
    const int gems = Data().Gold();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return Controller().IsStarted(); }, 2));
    tw::Collider& diamond = ItemOn(FloorBelowTheBall(), GameplayFloor::kDiamondPiece);
    TouchItem(diamond);
    Step(3);
    TouchItem(diamond);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(Scene().Diamond(), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(Data().Gold(), gems + 1) << "one gem for the one diamond";
}
