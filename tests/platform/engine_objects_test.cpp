/*
 * Pins down when the engine wakes, updates and destroys objects, and how references, scenes,
 * lookups, transforms and prefabs behave around that. Recorder components append their id and the
 * callback's name to one shared list, and tests step frames and compare the list with the expected
 * sequence. A World::BuildScope holds back Awake and OnEnable until it closes, so fields can be
 * filled first. Destroy, and a scene change asked for during a frame, take effect at the end of
 * that frame, so tests call Step before looking for the result.
 */
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "support/EngineHarness.h"

using namespace tw;

namespace {
// Shared by all recorders so that the order between objects shows too; SetUp empties it for each
// test.
std::vector<std::string> gEvents;

class Recorder : public Component {
public:
    std::string id;
    void Awake() override { gEvents.push_back(id + ":Awake"); }
    void OnEnable() override { gEvents.push_back(id + ":OnEnable"); }
    void Start() override { gEvents.push_back(id + ":Start"); }
    void Update() override { gEvents.push_back(id + ":Update"); }
    void OnDisable() override { gEvents.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gEvents.push_back(id + ":OnDestroy"); }
};

class EngineObjects : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        gEvents.clear();
        LoadScene("Test", [] {});
    }
    // The recorder is awake before its id is set, so its first entries read ":Awake" and
    // ":OnEnable" with no id. Tests that compare those entries use a BuildScope instead.
    Recorder* Make(const std::string& id, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(id, parent);
        Recorder* r = go->AddComponent<Recorder>();
        r->id = id;  // set after Awake outside a build scope
        return r;
    }
};
}  // namespace

TEST_F(EngineObjects, LifecycleRunsInOrder) {
    GameObject* go = GameObject::Create("a");
    {
        World::BuildScope scope;  // fields are filled before the component comes alive
        go->AddComponent<Recorder>()->id = "a";
        EXPECT_TRUE(gEvents.empty());
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    // Start runs once, ahead of the first Update, so two frames add one Start and two Updates.
    Step(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
    gEvents.clear();
    // Switching off and on again brings only OnDisable and OnEnable; Awake and Start are not
    // repeated, and the frame in between adds no Update.
    go->SetActive(false);
    Step();
    go->SetActive(true);
    Step();
    Destroy(go);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update"}));
    // The destroyed object still gets this frame's Update, then OnDisable and OnDestroy when the
    // frame ends.
    Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update", "a:Update", "a:OnDisable",
                                                 "a:OnDestroy"}));
}

TEST_F(EngineObjects, InactiveObjectAwakensOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    {
        World::BuildScope scope;
        // The child is active itself, but its parent isn't, so closing the scope wakes nothing.
        child->AddComponent<Recorder>()->id = "child";
    }
    Step();
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"child:Awake", "child:OnEnable", "child:Start", "child:Update"}));
}

TEST_F(EngineObjects, RefReadsNullAfterDeferredDestroy) {
    Recorder* r = Make("x");
    Ref<Recorder> ref = r;
    Ref<GameObject> object = r->gameObject();
    Destroy(r->gameObject());
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object);
    GameObject* reused = GameObject::Create("y");  // may take the freed slot
    // Even if the new object took the old slot, the old reference must stay null and not point at
    // the newcomer.
    EXPECT_FALSE(object);
    EXPECT_EQ(Ref<GameObject>(reused).Get(), reused);
}

TEST_F(EngineObjects, DestroyingParentDestroysChildren) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->transform());
    Ref<Recorder> childRef = child;
    Destroy(parent->gameObject());
    Step();
    EXPECT_FALSE(childRef);
    // The test scene builds no objects of its own, so zero means that both parent and child are
    // gone.
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(EngineObjects, PersistentObjectsSurviveSceneChanges) {
    SceneManager::RegisterScene("Other", [] { GameObject::Create("other root"); });
    GameObject* keep = GameObject::Create("keep");
    GameObject::Create("child of keep", keep->transform());
    DontDestroyOnLoad(keep);
    Ref<GameObject> scoped = GameObject::Create("scoped");
    Ref<GameObject> kept = keep;
    // Called between frames, the change is complete on return; the checks below need no Step.
    SceneManager::LoadScene("Other");
    EXPECT_FALSE(scoped);
    ASSERT_TRUE(kept);
    // Only the root was marked persistent, and its child came along with it.
    EXPECT_EQ(kept->transform()->childCount(), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
    // The kept object has no parent either, but it isn't listed among the active scene's roots.
    ASSERT_EQ(SceneManager::GetRootGameObjects().size(), 1u);
    EXPECT_EQ(SceneManager::GetRootGameObjects()[0]->name, "other root");
}

TEST_F(EngineObjects, SceneChangeInsideAFrameWaitsForItsEnd) {
    SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); });
    struct Changer : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            SceneManager::LoadScene("Next");
            // Still the old name right after the request, because the frame is running.
            EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
        }
    };
    GameObject::Create("changer")->AddComponent<Changer>();
    // Only the difference from this count matters, so loads made during set-up don't disturb the
    // check.
    const unsigned requests = SceneManager::LoadRequests();
    Step();
    EXPECT_EQ(SceneManager::LoadRequests(), requests + 1);  // asked once, carried out at the end of the frame
    // An unregistered name is refused: it returns false, adds no request and leaves the active
    // scene alone.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_EQ(SceneManager::LoadRequests(), requests + 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_NE(GameObject::Find("next"), nullptr);
    EXPECT_EQ(GameObject::Find("changer"), nullptr);
}

TEST_F(EngineObjects, FindsByNameTagAndType) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    b->tag = "Player";
    b->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    // Inactive objects are skipped by Find and by the plain type search; passing true to the type
    // search includes them.
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // The path starts below the transform it is called on, so "root" is not part of it.
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
    // The search upward begins with the object itself, so b finds its own transform before that of
    // a.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

TEST_F(EngineObjects, TransformKeepsWorldPoseWhenReparented) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({0, 5, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({1, 2, 3});
    child->transform()->SetParent(parent->transform(), true);
    const Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    parent->transform()->SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    // The child was at world height 2 under a parent at 5, which is 3 below it. With the parent at
    // 0 that offset gives -3; the turn about the y axis doesn't alter heights.
    EXPECT_NEAR(child->transform()->position().y, -3, 1e-4);
    // There and back through a rotation, the angle 200 must return as 200 and not as the equal
    // turn of -160.
    const Vector3 e = ToEulerDegrees(EulerDegrees({30, 200, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(EngineObjects, TemplateCopiesComeAliveAfterTheirFieldsAreSet) {
    Resources::RegisterPrefab("Prefabs/Test", [](Transform* parent) {
        GameObject* go = GameObject::Create("copy", parent);
        go->AddComponent<Recorder>()->id = "copy";
        return go;
    });
    const Prefab* prefab = Resources::Load<Prefab>("Prefabs/Test");
    ASSERT_NE(prefab, nullptr);
    // A repeated load gives the same prefab object, not a second one.
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Test"), prefab);
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Missing"), nullptr);
    GameObject* copy = Instantiate(prefab);
    EXPECT_EQ(copy->name, "copy");
    // The factory opens no BuildScope, yet the entries carry the id, so Instantiate must hold back
    // Awake until the factory has returned.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"copy:Awake", "copy:OnEnable"}));
}
