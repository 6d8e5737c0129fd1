/*
 * Sends events through the analytics manager and checks them at three points: the calls a scripted
 * service records, the JSON lines file, and the HTTP requests an in-process server receives. Tests
 * without a scripted service use FileAnalytics, which appends accepted events to the file, posts
 * the waiting lines to the content URL, and removes them after a successful answer. The server
 * handles requests on its own thread, so the upload tests step frames until a condition holds
 * instead of expecting a result at once. The manager's gate, the content URL and the file are
 * shared state that a test sets before it tracks anything.
 */
#include <httplib.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/DeviceActions.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/ScriptedAnalytics.h"
#include "platform/services/ServiceBackends.h"
#include "services/AnalyticsManager.h"
#include "support/GameUiFixture.h"

using namespace tw;
using nlohmann::json;

namespace {
class AnalyticsEvents : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        manager = GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        // One frame lets the component start before a test calls it.
        Step();
    }
    // The lines of the analytics file, parsed.
    static std::vector<json> Lines() {
        std::vector<json> out;
        // A missing file gives no lines, the same as an emptied one, so the upload tests can take
        // an empty result as the sign that everything was delivered.
        std::istringstream in(Resources::ReadFile(FileAnalytics::File()).value_or(""));
        // json::parse throws on a malformed line, so a partly written record fails the test
        // instead of being passed over.
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    static std::vector<std::string> Names(const std::vector<json>& events) {
        std::vector<std::string> out;
        for (const json& e : events) out.push_back(e["name"]);
        return out;
    }

    AnalyticsManager* manager = nullptr;
};

// "2024-05-01T12:34:56.789Z"
bool IsUtcTime(const std::string& text) {
    // A 'd' stands for one digit and the other characters must match exactly. Only the form is
    // checked, so a month of 99 would pass, while a time without milliseconds fails on its length
    // (20 characters against 24).
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    // The size check above keeps text[i] in range. The cast matters because isdigit is undefined
    // for a negative char.
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
    return true;
}

// An analytics endpoint on 127.0.0.1 that answers with the statuses it is given, then 200;
// with `signedIn`, 401 unless the request carries the token its sign-in handed out last.
class AnalyticsServer {
public:
    explicit AnalyticsServer(std::vector<int> statuses = {}, bool signedIn = false) : mStatuses(std::move(statuses)) {
        mServer.Post("/auth/anonymous", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mMutex);
            // A new sign-in replaces the accepted token: after the second one, "token-2" is valid
            // and "token-1" is refused.
            mToken = "token-" + std::to_string(++mSignIns);
            response.set_content(json{{"user_id", "u"}, {"token", mToken}}.dump(), "application/json");
        });
        mServer.Post("/analytics", [this, signedIn](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mMutex);
            const std::string authorization = request.get_header_value("Authorization");
            int status = mStatuses.empty() ? 200 : mStatuses.front();
            // A scripted status is used up even when the token check below overrides it. With
            // {200, 200, 401} and no token yet, the first request takes the first 200 but is
            // answered 401, so the scripted 401 falls on the third request.
            if (!mStatuses.empty()) mStatuses.erase(mStatuses.begin());
            if (signedIn && authorization != "Bearer " + mToken) status = 401;
            // The request is recorded before its answer goes out, so a test can see it here while
            // the client is still waiting. Tests therefore also wait for the file to empty or for
            // the upload to end.
            mBodies.push_back({json::parse(request.body), status, authorization});
            response.status = status;
            response.set_content("{}", "application/json");
        });
        // Binding happens in the constructor, ahead of the thread, so Url() has the real port as
        // soon as the object exists.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
    }
    // stop() makes the listening call return, which lets join() finish. Destroying the thread
    // while it is still joinable would terminate the program.
    ~AnalyticsServer() {
        mServer.stop();
        mThread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    struct Received {
        json body;
        // The status that was really answered, after the token check, not the scripted one.
        int status;
        std::string authorization;
    };
    // Returns a copy made under the lock, so a test can go through it while the server thread
    // keeps adding requests.
    std::vector<Received> Bodies() {
        std::lock_guard lock(mMutex);
        return mBodies;
    }

private:
    httplib::Server mServer;
    std::thread mThread;
    int mPort = 0;
    // Guards the statuses, bodies, token and sign-in count, which the handlers change on the
    // server's threads while the test reads the bodies.
    std::mutex mMutex;
    std::vector<int> mStatuses;
    std::vector<Received> mBodies;
    // A placeholder that a request without an Authorization header cannot match, so such a request
    // gets 401 even before the first sign-in.
    std::string mToken = "none yet";
    int mSignIns = 0;
};
}  // namespace

TEST_F(AnalyticsEvents, EveryEventGoesOutUnderItsNameWithItsParameter) {
    // The service is owned by the backends from here on; the test keeps a reference to read what
    // was recorded.
    auto& service = ServiceBackends::InstallAnalytics(std::make_unique<ScriptedAnalytics>());
    struct Case {
        std::function<void(AnalyticsManager&)> track;
        std::string name;
        std::string parameter;  // name=value, or empty
    };
    const Case cases[] = {
        {[](AnalyticsManager& m) { m.TrackPlayLevel(37); }, "play_level", "level=37"},
        {[](AnalyticsManager& m) { m.TrackMusicSongPlay("aurora_tumble"); }, "music_song_play",
         "songname=aurora_tumble"},
        {[](AnalyticsManager& m) { m.TrackWatchVideoReward(); }, "watch_video_reward", ""},
        {[](AnalyticsManager& m) { m.TrackClaimGemGiftshop(); }, "claim_gem_giftshop", ""},
        {[](AnalyticsManager& m) { m.TrackOpenAchievement(); }, "open_achievement", ""},
        {[](AnalyticsManager& m) { m.TrackOpenLeaderboard(); }, "open_leaderboard", ""},
        {[](AnalyticsManager& m) { m.TrackClickPlayLevel(); }, "click_play_level", ""},
        {[](AnalyticsManager& m) { m.TrackClickTryagainLevel(); }, "click_tryagain_level", ""},
        {[](AnalyticsManager& m) { m.TrackClickTryagainMusic(); }, "click_tryagain_music", ""},
        {[](AnalyticsManager& m) { m.TrackRevivePlayLevel(); }, "revive_play_level", ""},
        {[](AnalyticsManager& m) { m.TrackRevivePlayMusic(); }, "revive_play_music", ""},
        {[](AnalyticsManager& m) { m.TrackClickLoseitSong(); }, "click_loseit_song", ""},
        {[](AnalyticsManager& m) { m.TrackClickLoseitBall(); }, "click_loseit_ball", ""},
        {[](AnalyticsManager& m) { m.TrackClickNothankRating(); }, "click_nothanks_rating", ""},
        {[](AnalyticsManager& m) { m.TrackNotificationReceived(); }, "notification_received", ""},
        {[](AnalyticsManager& m) { m.TrackNotificationDismissed(); }, "notification_dismissed", ""},
        {[](AnalyticsManager& m) { m.TrackNotificationOpened(); }, "notification_opened", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first means that a size of one below proves this call sent one event, not two
        // or none.
        service.events.clear();
        c.track(*manager);
        ASSERT_EQ(service.events.size(), 1u);
        EXPECT_EQ(service.events[0].name, c.name);
        std::string parameter;
        if (const auto& p = service.events[0].parameter)
            parameter = p->name + "=" +
                        std::visit(
                            [](const auto& v) {
                                // std::visit compiles this lambda for each type the value can
                                // hold, and std::to_string has no overload for a string, so the
                                // choice must be made at compile time. A level of 37 becomes
                                // "level=37" and a song name is used as it is.
                                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                    return v;
                                else
                                    return std::to_string(v);
                            },
                            p->value);
        EXPECT_EQ(parameter, c.parameter);
    }
}

TEST_F(AnalyticsEvents, TheGateFollowsTheNetworkAtEachFocusGain) {
    auto& service = ServiceBackends::InstallAnalytics(std::make_unique<ScriptedAnalytics>());
    Device::SetOffline(true);
    manager->TrackClickPlayLevel();  // started offline: open until the first focus
    // Gaining focus is what copies the network state into the flag that gates tracking; changing
    // the device's state alone does not touch it.
    Engine::ApplicationFocus(true);
    EXPECT_FALSE(DeviceActions::IsInternetAvailable());
    manager->TrackClickTryagainLevel();
    Device::SetOffline(false);
    manager->TrackClickTryagainMusic();  // still shut: no focus since
    // Losing focus does not refresh the gate, so the event after this is still dropped although
    // the network is back.
    Engine::ApplicationFocus(false);
    manager->TrackRevivePlayLevel();
    Engine::ApplicationFocus(true);
    manager->TrackRevivePlayMusic();
    std::vector<std::string> names;
    for (const auto& e : service.events) names.push_back(e.name);
    // Five events were tracked; the three sent while the gate was shut are lost and do not turn up
    // after it opens again.
    EXPECT_EQ(names, (std::vector<std::string>{"click_play_level", "revive_play_music"}));
}

TEST_F(AnalyticsEvents, EventsAreWrittenAsJsonLines) {
    // The accessor returns a reference, so the test can set the gate directly without going
    // through a focus change.
    DeviceActions::IsInternetAvailable() = false;
    manager->TrackPlayLevel(3);
    EXPECT_FALSE(std::filesystem::exists(FileAnalytics::File()));  // dropped, not queued
    DeviceActions::IsInternetAvailable() = true;
    manager->TrackPlayLevel(4);
    // The user id applies to events tracked from now on. The line already written stays without
    // one, as the checks below show.
    ServiceBackends::AnalyticsService().SetUserId("player-7");
    manager->TrackMusicSongPlay("aurora_tumble");

    const std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "play_level");
    EXPECT_EQ(lines[0]["params"], json({{"level", 4}}));
    EXPECT_FALSE(lines[0].contains("user_id"));
    EXPECT_EQ(lines[1]["params"], json({{"songname", "aurora_tumble"}}));
    EXPECT_EQ(lines[1]["user_id"], "player-7");
    for (const json& line : lines) EXPECT_TRUE(IsUtcTime(line["time"]));
    EXPECT_NE(lines[0]["event_id"], lines[1]["event_id"]);

    // The install id is made once for the data folder and kept.
    const std::string id = lines[0]["install_id"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(lines[1]["install_id"], id);
    // The id has to outlive the service's own state, so an event tracked after the reset must
    // still carry the one chosen before.
    ServiceBackends::Reset();
    manager->TrackClickPlayLevel();
    EXPECT_EQ(Lines().back()["install_id"], id);

    ServiceBackends::AnalyticsService().SetAnalyticsCollectionEnabled(false);
    manager->TrackClickPlayLevel();
    // Two lines from before the reset and one after it; the event tracked with collection disabled
    // adds none.
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(AnalyticsEvents, BatchesGoToTheContentServerAndLeaveTheFile) {
    AnalyticsServer server;
    // The trailing slash is deliberate input: a path joined as "//analytics" would miss the
    // server's route and no body would be recorded.
    Device::SetContentUrl(server.Url() + "/");
    manager->TrackPlayLevel(1);
    manager->TrackClickPlayLevel();
    manager->TrackMusicSongPlay("aurora_tumble");
    // Both conditions are needed, since the body arrives at the server before the client has
    // handled the answer and cleared the file.
    ASSERT_TRUE(StepUntil([&] { return !server.Bodies().empty() && Lines().empty(); }));
    const auto bodies = server.Bodies();
    // Three events tracked without a frame between them travel in one request, in the order they
    // were tracked.
    ASSERT_EQ(bodies.size(), 1u);
    const json& body = bodies[0].body;
    EXPECT_EQ(Names(body["events"].get<std::vector<json>>()),
              (std::vector<std::string>{"play_level", "click_play_level", "music_song_play"}));
    EXPECT_EQ(body["install_id"], body["events"][0]["install_id"]);
    Device::SetContentUrl("");
}

TEST_F(AnalyticsEvents, UploadsCarryTheSignInTokenAndA401SignsInAgain) {
    AnalyticsServer server({200, 200, 401}, true);  // the third upload is refused whatever it carries
    Device::SetContentUrl(server.Url());
    manager->TrackPlayLevel(1);
    // No token yet: refused, signed in, sent again with the token.
    ASSERT_TRUE(StepUntil([&] { return server.Bodies().size() == 2 && Lines().empty(); }));
    manager->TrackPlayLevel(2);
    // The token held is refused once (as an expired one is): signed in again, sent again.
    ASSERT_TRUE(StepUntil([&] { return server.Bodies().size() == 4 && Lines().empty(); }));
    std::vector<std::pair<int, std::string>> seen;
    for (const auto& received : server.Bodies()) seen.emplace_back(received.status, received.authorization);
    // The whole exchange in order: two uploads, each refused once and repeated after a new
    // sign-in, with the second upload starting from the token already held.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {401, ""}, {200, "Bearer token-1"}, {401, "Bearer token-1"}, {200, "Bearer token-2"}}));
    Device::SetContentUrl("");
}

TEST_F(AnalyticsEvents, AFailedUploadIsSentAgainWithoutDuplicates) {
    AnalyticsServer server({500});
    Device::SetContentUrl(server.Url());
    manager->TrackPlayLevel(1);
    manager->TrackPlayLevel(2);
    ASSERT_TRUE(StepUntil([&] { return !server.Bodies().empty(); }));
    // The 500 is recorded before the client has dealt with it, so the file is checked only once
    // the upload has ended.
    ASSERT_TRUE(
        StepUntil([&] { return !static_cast<FileAnalytics&>(ServiceBackends::AnalyticsService()).Uploading(); }));
    EXPECT_EQ(Lines().size(), 2u);  // kept for the next try
    // Tracked between the failure and the retry, this event must join the two kept ones, so the
    // second request carries levels 1, 2 and 3.
    manager->TrackPlayLevel(3);

    // Moves past the wait that follows a failed upload; the retry is then given real time to reach
    // the server.
    StepSeconds(static_cast<float>(FileAnalytics::kRetryDelay));
    ASSERT_TRUE(StepUntil([&] { return server.Bodies().size() == 2 && Lines().empty(); }));
    const auto bodies = server.Bodies();
    EXPECT_EQ(bodies[0].status, 500);
    std::vector<int> levels;
    std::set<std::string> ids;
    for (const json& e : bodies[1].body["events"]) {
        levels.push_back(e["params"]["level"]);
        ids.insert(e["event_id"].get<std::string>());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    // Three different ids for three events show that keeping the failed batch did not write any of
    // it twice.
    EXPECT_EQ(ids.size(), 3u);
    // Long enough for both a regular upload and a retry to come due, so a leftover event would
    // show up as a third request.
    StepSeconds(static_cast<float>(FileAnalytics::kUploadInterval + FileAnalytics::kRetryDelay));
    EXPECT_EQ(server.Bodies().size(), 2u);  // nothing left to send
    Device::SetContentUrl("");
}

TEST_F(AnalyticsEvents, NoServerKeepsEveryEvent) {
    Device::SetContentUrl("http://127.0.0.1:9");  // nothing listens on the discard port
    manager->TrackPlayLevel(1);
    // Waiting for the upload to begin comes first; otherwise the next wait could succeed before
    // anything had been tried.
    ASSERT_TRUE(StepUntil([] { return static_cast<FileAnalytics&>(ServiceBackends::AnalyticsService()).Uploading(); }));
    ASSERT_TRUE(
        StepUntil([] { return !static_cast<FileAnalytics&>(ServiceBackends::AnalyticsService()).Uploading(); }));
    EXPECT_EQ(Lines().size(), 1u);
    Device::SetContentUrl("");
}

TEST_F(AnalyticsEvents, EventsWaitingOfflineAreCappedOldestFirst) {
    // The counter is static and may already hold drops from earlier tests, so only the difference
    // is compared.
    const std::uint64_t droppedBefore = AnalyticsOutbox::DroppedEvents();
    const int events = 1000;  // far more than the cap holds
    for (int level = 1; level <= events; ++level) manager->TrackPlayLevel(level);
    const auto size = std::filesystem::file_size(FileAnalytics::File());
    EXPECT_LE(size, FileAnalytics::kMaxWaitingBytes);
    const std::vector<json> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["params"]["level"], events);  // the newest are kept, in order
    // Holds when the kept levels are an unbroken run up to the newest. If 600 lines were left, the
    // first would be level 401, and 401 + 600 - 1 = 1000.
    EXPECT_EQ(lines.front()["params"]["level"].get<int>() + static_cast<int>(lines.size()) - 1, events);
    // What is missing from the file must be counted as dropped: with 600 lines left, that is 400.
    EXPECT_EQ(AnalyticsOutbox::DroppedEvents() - droppedBefore, static_cast<std::uint64_t>(events) - lines.size());
}
