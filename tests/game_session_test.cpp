#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/GameSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
std::vector<std::string> gEnded;

struct Record {
    std::string name = "record";
    ~Record() { gEnded.push_back(name); }
};
// A part that reads another as it is made, so it is the newer of the two.
struct Screens {
    Screens() { GameSession::Current().Part<Record>(); }
    ~Screens() { gEnded.push_back("screens"); }
};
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
        EXPECT_EQ(session.Find<Record>(), nullptr);
        session.Part<Screens>();
        ASSERT_NE(session.Find<Record>(), nullptr);
        EXPECT_EQ(&session.Part<Record>(), session.Find<Record>());
        std::string error;
        tw::EngineDesc desc = tw::EngineDesc::Defaults();
        desc.preferences = false;
        ASSERT_EQ(tw::Engine::Setup(std::move(desc), error), tw::Engine::SetupResult::Started) << error;
        tw::GameObject::Create("watcher")->AddComponent<Watcher>();
    }
    EXPECT_EQ(gEnded, (std::vector<std::string>{"object, record still record", "screens", "record"}));
    EXPECT_FALSE(tw::Engine::IsSetUp());
}

TEST(GameSessions, ANewSessionStartsFromNothingAndTheOuterOneComesBack) {
    GameSession& outer = GameSession::Current();  // the test's own
    outer.Part<Record>().name = "outer";
    {
        GameSession inner;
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
        session.Drop<Record>();
        EXPECT_EQ(session.Find<Record>(), nullptr);
        second.reset();
        EXPECT_TRUE(gEnded.empty());
    }
    EXPECT_EQ(gEnded, (std::vector<std::string>{"second", "record"}));
}
