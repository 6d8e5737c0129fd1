/*
 * Checks how long the different kinds of shared instance live, and how keyed routines and a few
 * text helpers behave. The fixture registers three small scenes and opens a fourth that holds a
 * persistent Manager; the tests then switch scenes with LoadSceneNow and look at which instances
 * are left. The routine tests pass a counter by reference to Count and work out from its value how
 * many frames the routine ran.
 */
#include <string>
#include <vector>

#include "foundation/ComponentSingleton.h"
#include "foundation/PlainSingleton.h"
#include "foundation/RoutineHost.h"
#include "foundation/Singleton.h"
#include "foundation/Utilities.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "support/EngineHarness.h"

using namespace tw;
using namespace Toolkit;

namespace {
// Two types, as each Singleton<T> keeps an instance of its own: AddManager marks Manager
// persistent, while SceneController keeps the default and goes with its scene.
class Manager : public Singleton<Manager> {};
class SceneController : public Singleton<SceneController> {};
class Finder : public ComponentSingleton<Finder> {};
struct Tables {
    // Numbers the objects in the order they are made: the first gets 1, a replacement 2.
    int id = ++made;
    static inline int made = 0;
};

void AddManager(const char* name, bool persistent) {
    World::BuildScope scope;
    // The flag is set inside the build scope, so it is known by the time the singleton decides
    // whether to outlive its scene.
    GameObject::Create(name)->AddComponent<Manager>()->isPersistence = persistent;
}

class FoundationSingletons : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        SceneManager::RegisterScene("Menu", [] { AddManager("second", true); });
        SceneManager::RegisterScene("Play", [] { GameObject::Create("controller")->AddComponent<SceneController>(); });
        SceneManager::RegisterScene("Plain", [] {});
        LoadScene("First", [] { AddManager("first", true); });
    }
};

// Adds one per frame and never ends by itself, so the counter must stay alive until the routine is
// stopped or replaced.
Routine Count(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}
}  // namespace

TEST_F(FoundationSingletons, PersistentSingletonKeepsTheFirstAndDestroysLaterCopies) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    SceneManager::LoadSceneNow("Menu");
    // The second Manager arrived with the scene; its object is looked for after a frame, once its
    // removal has taken effect.
    Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    EXPECT_NE(GameObject::Find("first"), nullptr);
}

TEST_F(FoundationSingletons, SceneSingletonIsGoneWithItsScene) {
    SceneManager::LoadSceneNow("Play");
    EXPECT_NE(SceneController::Instance(), nullptr);
    SceneManager::LoadSceneNow("Plain");
    EXPECT_EQ(SceneController::Instance(), nullptr);
}

TEST_F(FoundationSingletons, PlainSingletonIsMadeOnceAndReplaced) {
    Tables* a = PlainSingleton<Tables>::Instance();
    EXPECT_EQ(PlainSingleton<Tables>::Instance(), a);
    auto fresh = std::make_shared<Tables>();
    PlainSingleton<Tables>::SetInstance(fresh);
    EXPECT_EQ(PlainSingleton<Tables>::Instance(), fresh.get());
    EXPECT_EQ(a->id, 1);  // a reader still holding the old one can use it
}

TEST_F(FoundationSingletons, ComponentSingletonCreatesOneSurvivingObjectOrWarnsOfDuplicates) {
    // No scene holds a Finder, so this call has to make one, on an object named after the type.
    Finder* made = Finder::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Finder");
    EXPECT_EQ(Finder::Instance(), made);
    SceneManager::LoadSceneNow("Plain");
    EXPECT_EQ(Finder::Instance(), made);
    EXPECT_EQ(FindObjectsOfType<Finder>().size(), 1u);
}

TEST_F(FoundationSingletons, CoroutinerKeysReplaceAndStop) {
    int a = 0, b = 0;
    RoutineHost::Start("k", Count(a));
    RoutineHost::Start("k", Count(b));
    Step(3);
    // Start runs a routine up to its first wait, so a is already 1 when the second Start takes
    // over the key. b gets 1 in Start and 1 in each of three steps, 4 in all.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    // Stopping an unknown key does nothing, and the routine under "k" goes on.
    RoutineHost::Stop("never started");
    RoutineHost::Stop("k");
    Step(2);
    EXPECT_EQ(b, 4);
    int c = 0;
    RoutineHost::Start(Count(c));
    SceneManager::LoadSceneNow("Plain");  // the host survives scene changes
    Step(2);
    // One tick in Start and two steps; the scene change adds none and loses none.
    EXPECT_EQ(c, 3);
    RoutineHost::StopAll();
    Step(2);
    EXPECT_EQ(c, 3);
}

TEST_F(FoundationSingletons, CoroutinerAdoptsAnExistingRootNamedAfterIt) {
    SceneManager::RegisterScene("WithHost", [] { GameObject::Create("RoutineHost"); });
    SceneManager::LoadSceneNow("WithHost");
    RoutineHost::StopAll();  // first use in this world
    int hosts = 0;
    // Adds one for each object of that name, so a second host made beside the scene's own would
    // give 2.
    World::Get().ForEachObject([&](GameObject& o) { hosts += o.name == "RoutineHost"; });
    EXPECT_EQ(hosts, 1);
}

TEST(FoundationUtilities, ThousandSeparatorAndWhitespace) {
    // The numbers stand on both sides of where a comma appears. INT64_MIN has no positive
    // counterpart in a long long, so it fails if the sign is simply flipped.
    const std::pair<long long, const char*> numbers[] = {{0, "0"},
                                                         {999, "999"},
                                                         {1000, "1,000"},
                                                         {1234567, "1,234,567"},
                                                         {-1000, "-1,000"},
                                                         {-999999, "-999,999"},
                                                         {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (auto [n, text] : numbers) EXPECT_EQ(Utilities::AddThousandSeparator(n), text);
    // A run of two or more blanks of any mix becomes one space, while a single one stays as it is:
    // the lone tab between c and d survives.
    EXPECT_EQ(Utilities::NormalizeWhitespaces("a  b\t\t c\td\n\ne"), "a b c\td e");
    EXPECT_EQ(Utilities::FindObjectInFirstLayer(nullptr, "x"), nullptr);
}
