/*
 * Checks that a GameSession owns the game's shared state from start to end: parts are made on
 * first use, an inner session hides the outer one, and ending a session takes its engine and parts
 * with it. The small types below write to gEnded as they are destroyed, so the order of ending can
 * be compared as a list. The last test does the same for the game's real state, changing it in one
 * session and reading it in the next.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authored/SongFetchScene.h"
#include "foundation/DeviceActions.h"
#include "foundation/GameSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimationHelper.h"
#include "screens/HomeReport.h"
#include "screens/Popups.h"
#include "screens/Scenes.h"
#include "screens/ScreenAspect.h"
#include "services/UserLogin.h"

namespace {
// Lives outside all sessions, since destructors still write to it while a session ends. A test
// that reads it clears it first.
std::vector<std::string> gEnded;

struct Record {
    // Can be changed, so that the destructor tells which of several records has ended.
    std::string name = "record";
    ~Record() { gEnded.push_back(name); }
};
// A part that reads another as it is made, so it is the newer of the two.
struct Screens {
    Screens() { GameSession::Current().Part<Record>(); }
    ~Screens() { gEnded.push_back("screens"); }
};
// Uses a part while its own object is being destroyed, which holds only as long as the engine is
// taken down before the parts.
struct Watcher : tw::Component {
    void OnDestroy() override {
        gEnded.push_back("object, record still " + GameSession::Current().Part<Record>().name);
    }
};
}  // namespace

TEST(GameSessions, PartsAreMadeOnFirstUseAndEndNewestFirstAfterTheEngine) {
    gEnded.clear();
    {
        GameSession session;
        // Find only looks and gives null for a part not made yet; Part makes it.
        EXPECT_EQ(session.Find<Record>(), nullptr);
        // Making Screens makes a Record along the way, which the next line finds although the test
        // never asked for it.
        session.Part<Screens>();
        ASSERT_NE(session.Find<Record>(), nullptr);
        EXPECT_EQ(&session.Part<Record>(), session.Find<Record>());
        std::string error;
        tw::EngineDesc desc = tw::EngineDesc::Defaults();
        desc.preferences = false;
        ASSERT_EQ(tw::Engine::Setup(std::move(desc), error), tw::Engine::SetupResult::Started) << error;
        tw::GameObject::Create("watcher")->AddComponent<Watcher>();
    }
    // The closing brace did all of this: first the engine's objects, then Screens, whose making
    // finished last, then the Record it had asked for.
    EXPECT_EQ(gEnded, (std::vector<std::string>{"object, record still record", "screens", "record"}));
    EXPECT_FALSE(tw::Engine::IsSetUp());
}

TEST(GameSessions, ANewSessionStartsFromNothingAndTheOuterOneComesBack) {
    GameSession& outer = GameSession::Current();  // the test's own
    outer.Part<Record>().name = "outer";
    {
        GameSession inner;
        // A session becomes the current one as it is made and gives way to the one before as it
        // ends, so sessions have to nest like the blocks that hold them.
        EXPECT_EQ(&GameSession::Current(), &inner);
        EXPECT_EQ(inner.Part<Record>().name, "record");
    }
    EXPECT_EQ(&GameSession::Current(), &outer);
    EXPECT_EQ(outer.Part<Record>().name, "outer");
}

TEST(GameSessions, AReplacedPartLivesUntilTheSessionEnds) {
    gEnded.clear();
    {
        GameSession session;
        Record& first = session.Part<Record>();
        auto second = std::make_shared<Record>();
        second->name = "second";
        session.Replace(second);
        EXPECT_EQ(session.Find<Record>(), second.get());
        EXPECT_EQ(first.name, "record");  // a reader still holding the first can use it
        // Lets go of the test's own share. Nothing has ended yet, so the session holds both the
        // replacement and the part it replaced.
        second.reset();
        EXPECT_TRUE(gEnded.empty());
    }
    // The replacement is the newer of the two and so ends first.
    EXPECT_EQ(gEnded, (std::vector<std::string>{"second", "record"}));
}

// What one run leaves in the game's shared state is gone in the next session: the run's
// end is the session's end, with nothing to reset by hand.
TEST(GameSessions, TheNextSessionStartsWithNoneOfTheLastOnesState) {
    // Gives each piece of state a value other than the one fresh expects. New shared state needs a
    // line in both, or a leftover would go unnoticed.
    const auto dirty = [] {
        GameStatics::Current().isAnimating = true;
        GameStatics::Current().isPause = true;
        GameStatics::Current().currentTab = 2;
        Popups::Stacks().emplace_back();
        Popups::StackIgnore() = true;
        Scenes::Current() = SceneName::PlayScene;
        ScreenAspect::Current().isTallScreen = true;
        AnimationHelper::Multiply() = 0.85f;
        PlayReport::BeginLevel("arcade", 3);
        HomeReport::Count(HomeReport::GiftsClaimed);
        DataGameSave::Record() = std::make_shared<DataGameModel>();
        UserLogin::Profile().email = "ada@example.org";
        DeviceActions::IsInternetAvailable() = false;
        SongFetchScene::Level() = 7;
    };
    // Not all starting values are zero or empty: the scene is Loading, the multiplier -1, the
    // internet available and the level 1.
    const auto fresh = [] {
        EXPECT_FALSE(GameStatics::Current().isAnimating);
        EXPECT_FALSE(GameStatics::Current().isPause);
        EXPECT_EQ(GameStatics::Current().currentTab, 0);
        EXPECT_TRUE(Popups::Stacks().empty());
        EXPECT_FALSE(Popups::StackIgnore());
        EXPECT_EQ(Scenes::Current(), SceneName::Loading);
        EXPECT_FALSE(ScreenAspect::Current().isTallScreen);
        EXPECT_EQ(AnimationHelper::Multiply(), -1.0f);
        EXPECT_TRUE(PlayReport::Levels().empty());
        EXPECT_EQ(HomeReport::Get(HomeReport::GiftsClaimed), 0);
        EXPECT_EQ(DataGameSave::Record(), nullptr);
        EXPECT_TRUE(UserLogin::Profile().email.empty());
        EXPECT_TRUE(DeviceActions::IsInternetAvailable());
        EXPECT_EQ(SongFetchScene::Level(), 1);
    };
    {
        GameSession first;
        dirty();
    }
    {
        SCOPED_TRACE("a session after one that changed everything");
        GameSession second;
        fresh();
    }
    SCOPED_TRACE("the test's own session, untouched by the two inside it");
    // dirty ran only while first was current, so none of its writes may have reached this session.
    fresh();
}
