#include <cmath>
#include <set>
#include <utility>

#include "platform/Random.h"
#include "platform/World.h"
#include "play_fixture.h"

namespace {
class PlayTower : public PlayFixture {};

std::set<int> LiveFloorIndices(const GameController& c) {
    std::set<int> out;
    for (const auto& floor : c.Floors())
        if (floor->gameObject()->activeSelf()) out.insert(floor->index);
    return out;
}
}  // namespace

TEST_F(PlayTower, AFiveFloorLevelHasFloorsZeroToSix) {
    FixtureTowers({"22222"});
    Play();
    EXPECT_EQ(Controller().FloorCount(), 7);
    EXPECT_EQ(LiveFloorIndices(Controller()), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Controller().NumFloor(), 6);
    EXPECT_EQ(Controller().Floors()[6]->Model()->type, EFloorType::End);
    EXPECT_EQ(Controller().Floors()[0]->Model()->type, EFloorType::Start);
}

TEST_F(PlayTower, TheRingBufferReusesTenFloorObjectsAsTheBallDescends) {
    FixtureTowers({"000000000000000000000000"});
    Play();
    const std::uint64_t created = tw::World::Get().ObjectsCreated();
    std::set<const GameplayFloor*> objects;
    for (const auto& f : Controller().Floors()) objects.insert(f.Get());
    Touch();
    ASSERT_TRUE(StepUntil([&] { return Controller().PassedFloor() >= 15; }, 20));
    EXPECT_GE(Controller().FloorCount(), 22);
    std::set<const GameplayFloor*> after;
    for (const auto& f : Controller().Floors()) after.insert(f.Get());
    EXPECT_EQ(objects, after);
    EXPECT_EQ(objects.size(), 10u);
    // Pieces and effects come from the pools: only the first use of a template creates.
    EXPECT_LT(tw::World::Get().ObjectsCreated() - created, 200u);
}

// The second level's tower holds far more gap pieces than the first one needed; its
// set-up has the pool make them, so the way down creates nothing.
TEST_F(PlayTower, AfterTheFirstLevelTheDescentCreatesNothing) {
    FixtureTowers({"0", "000000000000"});
    Play();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return PlayReport::Count("won") == 1 && Data().arcadeLevel == 2; }, 20));
    Step(2);
    ASSERT_FALSE(Controller().IsStarted());
    const std::uint64_t created = tw::World::Get().ObjectsCreated();
    Touch();
    ASSERT_TRUE(StepUntil([&] { return Controller().PassedFloor() >= 12; }, 30));
    EXPECT_EQ(tw::World::Get().ObjectsCreated(), created);
}

// A shatter bursts the floor into its slots: each solid piece flies off the ring along
// the middle of its own slot and falls, still in full colour, and the floor then
// switches itself off.
TEST_F(PlayTower, AShatteredFloorBurstsIntoItsSlotsAndSwitchesOff) {
    FixtureTowers({"2222"});
    Play();
    GameplayFloor* floor = Controller().Floors()[2].Get();
    ASSERT_EQ(floor->Pieces().size(), static_cast<std::size_t>(FloorModel::SlotCount));
    std::vector<float> headings;
    for (const auto& piece : floor->Pieces())
        headings.push_back(piece->transform()->localEulerAngles().y + GameplayFloor::kSlotDegrees / 2);
    floor->Deactivate(true);
    StepSeconds(0.2f);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(i);
        const tw::Vector3 p = floor->Pieces()[i]->transform()->localPosition();
        EXPECT_GT(std::hypot(p.x, p.z), 1.0f) << "off the ring";
        EXPECT_LT(p.y, -0.2f) << "and falling";
        const float heading = std::atan2(p.x, p.z) * tw::Mathf::Rad2Deg;
        EXPECT_NEAR(std::remainder(heading - headings[i], 360.0f), 0.0f, 0.5f) << "along its own slot";
        EXPECT_FLOAT_EQ(floor->Pieces()[i]->GetComponent<tw::MeshRenderer>()->tint.a, 1.0f);
    }
    StepSeconds(0.4f);
    EXPECT_FALSE(floor->gameObject()->activeSelf());
}

TEST_F(PlayTower, DiamondsNeverExceedTheLevelsBudget) {
    FixtureTowers({"111111111111111111111111111111"}, 3);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        tw::Random::InitState(seed);
        Play();
        int diamonds = 0;
        bool won = false;
        Controller().onEarnDiamond = [&] { ++diamonds; };
        Controller().onReachTheLastFloor = [&] { won = true; };
        std::set<std::pair<int, const tw::GameObject*>> seen;
        // Every floor of the level passes through the ring buffer on the way down.
        Touch();
        StepUntil(
            [&] {
                for (const auto& f : Controller().Floors()) {
                    if (!f->Model()) continue;
                    const EFloorType type = f->Model()->type;
                    if (type == EFloorType::Start || type == EFloorType::End) {
                        EXPECT_TRUE(f->ItemPieces().empty());
                    }
                    for (const auto& item : f->ItemPieces())
                        if (item->name != "Boost") seen.insert({f->index, item.Get()});
                }
                return won;
            },
            60);
        EXPECT_TRUE(won);
        EXPECT_LE(seen.size(), 3u) << "seed " << seed;
        EXPECT_GT(seen.size(), 0u) << "seed " << seed;
        EXPECT_LE(diamonds, 3);
    }
}
