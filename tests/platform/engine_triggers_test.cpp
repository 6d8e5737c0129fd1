#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
// Keeps the other object's name for each enter event, in arrival order. Repeats are kept too, so
// the length of the list shows whether an overlap was reported twice.
class Counter : public Component {
public:
    std::vector<std::string> hits;
    void OnTriggerEnter(Collider& other) override { hits.push_back(other.gameObject()->name); }
};

class EngineTriggers : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Test", [] {});
        ball = GameObject::Create("ball");
        // Pieces leave this flag alone; the ball is the one collider the tests mark as moving. Its
        // radius of 0.3 enters every distance chosen below.
        Collider::AddSphere(ball, {0, 0, 0}, 0.3f)->moving = true;
        ballHits = ball->AddComponent<Counter>();
    }
    // Makes a piece at the origin. The box and the ring sector both reach from -0.15 to 0.15 in
    // height, and the sector covers yaw 0 to 20 between radii 0.45 and 2.1.
    GameObject* Piece(const std::string& name, ColliderShape shape) {
        GameObject* go = GameObject::Create(name);
        if (shape == ColliderShape::Sphere) Collider::AddSphere(go, {0, 0, 0}, 0.5f);
        if (shape == ColliderShape::Box) Collider::AddBox(go, {0, 0, 0}, {1, 0.3f, 1});
        if (shape == ColliderShape::RingSector) Collider::AddRingSector(go, 0.45f, 2.1f, 0, 20, -0.15f, 0.15f);
        return go;
    }
    void MoveBall(Vector3 p) {
        ball->transform()->SetPosition(p);
        Step(2);  // at least one fixed step
    }
    GameObject* ball = nullptr;
    Counter* ballHits = nullptr;
};
}  // namespace

TEST_F(EngineTriggers, EnterFiresOncePerOverlapStartForEveryShape) {
    struct Case {
        ColliderShape shape;
        Vector3 inside, outside;
    };
    // Ten degrees is the middle of the sector's 20 degree span and 1.25 lies between its radii, so
    // in that case height alone decides contact.
    const float sin10 = std::sin(10 * Mathf::Deg2Rad), cos10 = std::cos(10 * Mathf::Deg2Rad);
    // Each pair of points straddles the contact distance. Sphere: 0.5 + 0.3 = 0.8, between 0.6 and
    // 1.0. Box and sector: 0.15 + 0.3 = 0.45, between 0.4 and 0.5.
    const Case cases[] = {
        {ColliderShape::Sphere, {0.6f, 0, 0}, {1.0f, 0, 0}},
        {ColliderShape::Box, {0, 0.4f, 0}, {0, 0.5f, 0}},
        {ColliderShape::RingSector, {sin10 * 1.25f, 0.4f, cos10 * 1.25f}, {sin10 * 1.25f, 0.5f, cos10 * 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        GameObject* piece = Piece("piece", c.shape);
        Counter* pieceHits = piece->AddComponent<Counter>();
        ballHits->hits.clear();
        // Starting apart makes the next move a true overlap start, and shows that being near is
        // not enough.
        MoveBall(c.outside);
        EXPECT_TRUE(ballHits->hits.empty());
        MoveBall(c.inside);
        MoveBall(c.inside + Vector3(0, -0.01f, 0));  // still overlapping: no second event
        EXPECT_EQ(ballHits->hits, std::vector<std::string>{"piece"});
        EXPECT_EQ(pieceHits->hits, std::vector<std::string>{"ball"});  // both sides told
        MoveBall(c.outside);
        MoveBall(c.inside);
        // Leaving ends the overlap, so coming back counts as a new start and adds a second hit.
        EXPECT_EQ(ballHits->hits.size(), 2u);
        Destroy(piece);
        MoveBall(c.outside);
    }
}

TEST_F(EngineTriggers, RingSectorFollowsItsRotationAndGapsDoNotTouch) {
    GameObject* tower = GameObject::Create("tower");
    GameObject* piece = Piece("piece", ColliderShape::RingSector);
    piece->transform()->SetParent(tower->transform(), false);
    piece->transform()->SetLocalEulerAngles({0, 40, 0});  // covers yaw 40..60
    MoveBall({0, 0.2f, 1.25f});                           // yaw 0: a gap
    EXPECT_TRUE(ballHits->hits.empty());
    // The ball stays where it is. Turning only the parent gives 40 - 45 = -5, which carries the
    // piece over yaw 0, and that alone must start an overlap.
    tower->transform()->SetLocalEulerAngles({0, -45, 0});  // piece now at -5..15
    Step(2);
    EXPECT_EQ(ballHits->hits, std::vector<std::string>{"piece"});
}

// A ball beside a piece's side edge touches it from either side, also where the
// piece's span meets the wrap from 360 to 0 degrees; a ball a slot away does not.
TEST_F(EngineTriggers, RingSectorIsTouchedBesideEitherSideEdge) {
    struct Case {
        float pieceYaw, ballYaw;
        bool touches;
    };
    // At radius 1.25, three degrees past an edge is about 0.07 away, well within the ball's 0.3;
    // twenty degrees is about 0.43, out of reach.
    const Case cases[] = {
        {0, -3, true},    {0, 23, true},    {0, -20, false},   {0, 40, false},     // starts at the wrap
        {340, 337, true}, {340, 363, true}, {340, 320, false}, {340, 380, false},  // ends at the wrap
        {350, 347, true}, {350, 373, true}, {350, 330, false}, {350, 390, false},  // crosses it
        {170, 167, true}, {170, 193, true}, {170, 150, false}, {170, 210, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "piece at " << c.pieceYaw << ", ball at " << c.ballYaw);
        GameObject* piece = Piece("piece", ColliderShape::RingSector);
        piece->transform()->SetLocalEulerAngles({0, c.pieceYaw, 0});
        ballHits->hits.clear();
        const float yaw = c.ballYaw * Mathf::Deg2Rad;
        MoveBall({std::sin(yaw) * 1.25f, 0, std::cos(yaw) * 1.25f});
        EXPECT_EQ(ballHits->hits.size(), c.touches ? 1u : 0u);
        Destroy(piece);
        // Parks the ball far above the pieces, so the next case again begins without contact.
        MoveBall({0, 5, 0});
    }
}

TEST_F(EngineTriggers, InactiveDisabledAndIgnoredLayersTakePartInNothing) {
    GameObject* hidden = Piece("hidden", ColliderShape::Sphere);
    hidden->SetActive(false);
    GameObject* off = Piece("off", ColliderShape::Sphere);
    off->GetComponent<Collider>()->SetEnabled(false);
    GameObject* ignored = Piece("ignored", ColliderShape::Sphere);
    ignored->layer = 12;
    ball->layer = 9;
    Physics::IgnoreLayerCollision(9, 12);
    // All three pieces sit within reach here (0.1 against 0.8), so the silence comes from their
    // state or layer and not from distance.
    MoveBall({0.1f, 0, 0});
    EXPECT_TRUE(ballHits->hits.empty());
    hidden->SetActive(true);  // becoming active while overlapping is an overlap start
    Step(2);
    EXPECT_EQ(ballHits->hits, std::vector<std::string>{"hidden"});
    // The layer rule belongs to Physics, not to these objects, so it is put back before the test
    // ends.
    Physics::IgnoreLayerCollision(9, 12, false);
}

// Fifty floors of 18 sectors, each turned 20 degrees further to close the ring, give 900 pieces;
// the ball makes 901 colliders.
TEST_F(EngineTriggers, MovingTriggerTestsOnlyNearbyColliders) {
    for (int floor = 0; floor < 50; ++floor)
        for (int slot = 0; slot < 18; ++slot) {
            GameObject* piece = Piece("p", ColliderShape::RingSector);
            piece->transform()->SetLocalPosition({0, -3.0f * static_cast<float>(floor), 0});
            piece->transform()->SetLocalEulerAngles({0, 20.0f * static_cast<float>(slot), 0});
        }
    MoveBall({0, -30.0f, 1.25f});
    EXPECT_EQ(Physics::ColliderCount(), 901u);
    // The ball is level with floor 10. Two floors' worth of pairs, 36, is the most allowed, where
    // testing every piece would take 900.
    EXPECT_LE(Physics::LastPairTests(), 18u * 2u);
}

// The pieces of one floor share their lowest point. Which of them the ball is told of
// first decides a step that meets two (a gap and a safe piece), so ties go by when each
// came into play, on every C++ library, and not by where the list happens to hold them.
TEST_F(EngineTriggers, PiecesAtOneHeightAreToldInTheOrderTheyCameIntoPlay) {
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 24; ++i) pieces.push_back(Piece("p" + std::to_string(i), ColliderShape::Box));
    MoveBall({0, 5, 0});
    for (int i : {3, 10, 17}) pieces[static_cast<std::size_t>(i)]->SetActive(false);  // reshuffles the list
    for (int i : {10, 3, 17}) pieces[static_cast<std::size_t>(i)]->SetActive(true);
    std::vector<std::string> expected;
    for (int i = 0; i < 24; ++i)
        if (i != 3 && i != 10 && i != 17) expected.push_back("p" + std::to_string(i));
    for (const char* again : {"p10", "p3", "p17"}) expected.emplace_back(again);
    MoveBall({0, 0, 0});
    EXPECT_EQ(ballHits->hits, expected);
}

// Ring sectors and the bot read angles through WrapDegrees: it must give what fmod
// gives to the bit, or a seeded run would play differently.
TEST(WrapDegrees, GivesExactlyWhatFmodGives) {
    const auto byFmod = [](float degrees) {
        const float d = std::fmod(degrees, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    std::vector<float> cases = {0.0f,        -0.0f,   360.0f,   -360.0f, 720.0f,   -1e-7f, 1e-7f, 359.99997f,
                                -359.99997f, 3599.9f, -3599.9f, 3600.0f, -7200.5f, 1e9f,   -1e9f};
    for (float d = -4000.0f; d < 4000.0f; d += 0.37f) cases.push_back(d);
    for (float d : cases) {
        // Either zero is the same angle; every other result must match bit for bit.
        const float want = byFmod(d), got = tw::Mathf::WrapDegrees(d);
        EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0 || (got == 0.0f && want == 0.0f))
            << d << ": " << got << " vs " << want;
    }
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(tw::Mathf::WrapDegrees(inf)));
    EXPECT_TRUE(std::isnan(tw::Mathf::WrapDegrees(std::nanf(""))));
}
