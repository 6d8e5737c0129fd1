/*
 * Drives the prefab pool through its manager: tests take copies with Use, give them back with
 * Return, and check where each copy hangs and whether it is shown. A copy sits hidden under the
 * pool's "Occupied" holder when handed out and under "Free" while it waits. The fixture registers
 * one small prefab and loads an empty scene before each test, then unloads the prefabs afterwards.
 * Reuse is told from creation by comparing pointers and by the world's count of created objects.
 */
#include <string>
#include <vector>

#include "foundation/PoolManager.h"
#include "foundation/PooledObject.h"
#include "foundation/Utilities.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using namespace tw;
using Toolkit::PooledObject;
using Toolkit::PoolManager;
using Toolkit::Utilities;

namespace {
const std::string kPiece = "Prefabs/Test/Pieces/White";

class ObjectPool : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The template is called "WhiteTemplate" while the path ends in "White", so a test can
        // tell that a copy is named after its path. The odd position (1, 2, 3) shows whether a
        // copy keeps the template's local placement once it hangs under a holder.
        Resources::RegisterPrefab(kPiece, [](Transform* parent) {
            GameObject* piece = GameObject::Create("WhiteTemplate", parent);
            piece->transform()->SetLocalPosition({1, 2, 3});
            GameObject::Create("Diamond", piece->transform());
            return piece;
        });
        LoadScene("Play", [] {});
    }
    void TearDown() override {
        Resources::UnloadAll();
        EngineHarness::TearDown();
    }
    static PoolManager* Pools() { return PoolManager::Instance(); }
    // Two lookups, one level each: the manager's child named by the whole prefab path, slashes
    // included, then that child's "Occupied" or "Free".
    static GameObject* Holder(const std::string& path, const std::string& child) {
        return Utilities::FindObjectInFirstLayer(Utilities::FindObjectInFirstLayer(Pools()->gameObject(), path), child);
    }
    // Read before and after a call: an unchanged count means the pool reused a copy.
    static std::uint64_t Created() { return World::Get().ObjectsCreated(); }
};
}  // namespace

TEST_F(ObjectPool, FirstUseBuildsTheHoldersAndOneHiddenCopy) {
    GameObject* copy = Pools()->Use(kPiece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Pools()->gameObject()->name, "PoolManager");
    EXPECT_TRUE(Pools()->gameObject()->IsPersistent());
    GameObject* occupied = Holder(kPiece, "Occupied");
    ASSERT_NE(occupied, nullptr);
    ASSERT_NE(Holder(kPiece, "Free"), nullptr);
    EXPECT_EQ(copy->transform()->parent(), occupied->transform());
    EXPECT_EQ(copy->name, "White");
    // Use hands the copy over hidden; whoever takes it has to place and show it.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    ASSERT_NE(copy->GetComponent<PooledObject>(), nullptr);
    EXPECT_EQ(copy->GetComponent<PooledObject>()->Pool(), kPiece);
}

TEST_F(ObjectPool, ReturnedCopyWaitsHiddenUnderFreeAndIsReusedBeforeCreating) {
    GameObject* floor = GameObject::Create("Floor");
    GameObject* copy = Pools()->Use(kPiece);
    copy->transform()->SetParent(floor->transform(), false);  // the user places and shows it
    copy->SetActive(true);

    Pools()->Return(copy);
    EXPECT_EQ(copy->transform()->parent(), Holder(kPiece, "Free")->transform());
    EXPECT_FALSE(copy->activeSelf());

    // Counted after the return, so the equality below covers just the second Use, which must
    // neither build a copy nor leave the old one shown.
    const auto created = Created();
    EXPECT_EQ(Pools()->Use(kPiece), copy);
    EXPECT_EQ(Created(), created);
    EXPECT_EQ(copy->transform()->parent(), Holder(kPiece, "Occupied")->transform());
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ObjectPool, EachCopyIsHandedOutOnceUntilReturned) {
    GameObject* a = Pools()->Use(kPiece);
    GameObject* b = Pools()->Use(kPiece);
    EXPECT_NE(a, b);

    Pools()->Return(a);
    Pools()->Return(a);  // a second return must not put it in the free list twice
    EXPECT_EQ(Pools()->Use(kPiece), a);
    // Were `a` listed as free twice, this call would hand it out again while its first user still
    // holds it.
    GameObject* c = Pools()->Use(kPiece);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    Pools()->Return(b);
    // With true as second argument a new copy is made although `b` is free, and `b` stays free for
    // the next plain Use.
    GameObject* forced = Pools()->Use(kPiece, true);
    EXPECT_NE(forced, b);
    EXPECT_EQ(Pools()->Use(kPiece), b);
}

TEST_F(ObjectPool, ReserveMakesHiddenFreeCopiesUpToTheCountAndUseThenCreatesNothing) {
    GameObject* out = Pools()->Use(kPiece);  // handed out: counts toward the reserve
    Pools()->Reserve(kPiece, 3);
    Transform* free = Holder(kPiece, "Free")->transform();
    // One copy out plus two free ones make the three reserved.
    ASSERT_EQ(free->childCount(), 2);
    for (Transform* copy : free->children()) {
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->gameObject()->name, "White");
    }
    // The count is taken before the second Reserve, which finds three copies already there, so
    // neither it nor the next two Use calls may create an object.
    const auto created = Created();
    Pools()->Reserve(kPiece, 3);
    GameObject* a = Pools()->Use(kPiece);
    GameObject* b = Pools()->Use(kPiece);
    EXPECT_EQ(Created(), created);
    EXPECT_NE(a, out);
    EXPECT_NE(b, out);
    EXPECT_NE(a, b);
    EXPECT_NE(Pools()->Use(kPiece), nullptr);
    EXPECT_GT(Created(), created) << "beyond the reserve a copy is made as before";
}

TEST_F(ObjectPool, FreeCopyShownByItsUserIsNotHandedOut) {
    GameObject* a = Pools()->Use(kPiece);
    Pools()->Return(a);
    // A copy shown while it lies under "Free" counts as taken by someone, so Use passes it over.
    a->SetActive(true);
    EXPECT_NE(Pools()->Use(kPiece), a);
}

TEST_F(ObjectPool, MissingTemplateLogsEveryCallAndLoadsOnceItExists) {
    const std::string path = "Prefabs/Test/Late";
    LogCapture log;
    EXPECT_EQ(Pools()->Use(path), nullptr);
    EXPECT_EQ(Pools()->Use(path), nullptr);
    const std::string line = "[PrefabPool] Create(): Could not find file \"Prefabs/Test/Late\"";
    EXPECT_EQ(log.errors, (std::vector<std::string>{line, line}));

    // Registering the prefab after two failed calls shows that a failed lookup is not remembered:
    // the third call loads it and adds no error line.
    Resources::RegisterPrefab(path, [](Transform* parent) { return GameObject::Create("LateTemplate", parent); });
    GameObject* copy = Pools()->Use(path);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Late");
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(ObjectPool, CopiesDestroyedByTheirUserAreNeverHandedOutAgain) {
    GameObject* occupiedThenDestroyed = Pools()->Use(kPiece);
    Destroy(occupiedThenDestroyed);
    // Destroy takes effect when the frame is stepped, so this test covers a copy that is already
    // gone and, further down, one that is only marked.
    Step();

    GameObject* freeThenDestroyed = Pools()->Use(kPiece);
    Pools()->Return(freeThenDestroyed);
    Destroy(freeThenDestroyed);
    GameObject* sameFrame = Pools()->Use(kPiece);  // the destroy has not happened yet
    EXPECT_NE(sameFrame, freeThenDestroyed);
    Step();

    // The reference tells whether the object is still alive, so the pointer comparison below
    // cannot be met by a destroyed copy.
    const Ref<GameObject> kept = sameFrame;
    Pools()->Return(sameFrame);
    GameObject* reused = Pools()->Use(kPiece);
    ASSERT_TRUE(kept);
    EXPECT_EQ(reused, kept.Get());
}

TEST_F(ObjectPool, ReturnLeavesObjectsOfNoKnownPoolAlone) {
    GameObject* floor = GameObject::Create("Floor");
    GameObject* plain = GameObject::Create("Plain", floor->transform());
    GameObject* stranger = GameObject::Create("Stranger", floor->transform());
    // `plain` has no pool component and `stranger` names a pool the manager does not have. One is
    // active and the other hidden, so a Return that forces either state is noticed.
    stranger->AddComponent<PooledObject>()->SetPool("Prefabs/Test/NoSuchPool");
    stranger->SetActive(false);
    Pools()->Use(kPiece);

    Pools()->Return(nullptr);
    for (GameObject* object : {plain, stranger}) {
        const bool wasActive = object->activeSelf();
        Pools()->Return(object);
        EXPECT_EQ(object->transform()->parent(), floor->transform()) << object->name;
        EXPECT_EQ(object->activeSelf(), wasActive) << object->name;
    }
}

TEST_F(ObjectPool, ManagerPlacedInTheSceneIsUsedUntilItsSceneGoes) {
    PoolManager* placed = nullptr;
    LoadScene("WithPools", [&] { placed = GameObject::Create("Pools")->AddComponent<PoolManager>(); });
    EXPECT_EQ(PoolManager::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->IsPersistent());

    LoadScene("Play", [] {});
    // The placed manager went with its scene, so `placed` must not be used from here on; the new
    // one is recognised by its object's name instead.
    PoolManager* created = PoolManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "PoolManager");

    GameObject* copy = created->Use(kPiece);
    created->Return(copy);
    LoadScene("WithPools2", [] {});
    EXPECT_EQ(PoolManager::Instance(), created);
    // The manager made on demand outlives scene loads and keeps its free copies, so the same one
    // comes back after the load.
    EXPECT_EQ(created->Use(kPiece), copy);
}
