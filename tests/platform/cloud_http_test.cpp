/*
 * Runs the HTTP cloud client against a local server that sends prepared replies, many of them
 * broken on purpose. A test points the device's content address at the server, starts a request
 * and steps frames until the callback has stored an answer or five seconds have passed. Callbacks
 * run on later frames, so nothing arrives without stepping. The address and the offline switch
 * belong to the device and not to the client, so they have to be put back after use. The sign-in
 * and storage path rules are checked directly, without a server.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/services/HttpCloud.h"
#include "support/EngineHarness.h"
#include "support/RawHttpServer.h"

using namespace tw;

// The cloud back end against servers that misbehave on purpose.
namespace {
// Kept short so that a request that ends in a timeout still answers before StepUntil gives up.
constexpr HttpCloud::Timeouts kShort{500, 250, 3000};

class HttpCloudTest : public EngineHarness {
protected:
    void TearDown() override {
        Device::SetContentUrl("");
        EngineHarness::TearDown();
    }
    // Steps frames until `done` holds (at most a few seconds of real time).
    bool StepUntil(const std::function<bool()>& done) {
        // The deadline makes a lost answer fail the test instead of hanging it, and the steady
        // clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so an answer that arrived in the last step still counts.
        return done();
    }
    // An empty result means that no answer came at all; a failed download is an answer whose `ok`
    // is false. Tests therefore check the optional before they look inside.
    std::optional<CloudServices::File> DownloadFrom(const std::string& url, std::int64_t maxBytes) {
        Device::SetContentUrl(url);
        std::optional<CloudServices::File> answer;
        cloud.Download("music/song.ogg", maxBytes, [&answer](CloudServices::File file) { answer = std::move(file); });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer;
    }
    // GoogleTest builds a new fixture for each test, so no configuration values or transfers carry
    // over from one to the next.
    HttpCloud cloud{kShort};
};

std::string Bytes(std::size_t count) { return std::string(count, 'x'); }

// One prepared reply, sent piece by piece, with the size limit given to the download and whether
// it should succeed. A limit of -1 means none.
struct HostileCase {
    const char* name;
    std::vector<RawHttpServer::Piece> reply;
    std::int64_t maxBytes;
    bool ok;
};
// GoogleTest finds this by the argument's type and prints the case's name with it; without it a
// failure would show the raw bytes of the struct. It has to stay in the same namespace as
// HostileCase.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::vector<HostileCase> HostileCases() {
    // These headers state no Content-Length, so the client cannot know the size before the body
    // arrives.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // The limit is inclusive: a body of 1000 bytes passes and 1001 fails. In the chunked reply the
    // size 3e9 is hexadecimal for 1001, one byte over. The cut-short reply promises 100 bytes and
    // closes after 10, which must not pass for a complete file.
    return {
        {"not_found", {{RawHttpServer::Answer("404 Not Found", "")}}, 1000, false},
        {"server_error", {{RawHttpServer::Answer("500 Internal Server Error", "oops")}}, 1000, false},
        {"redirect",
         {{RawHttpServer::Answer("302 Found", "", "Location: http://127.0.0.1:1/storage/music/song.ogg\r\n")}},
         1000,
         false},
        {"cut_short",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + Bytes(10)}},
         1000,
         false},
        {"announced_too_long", {{RawHttpServer::Answer("200 OK", Bytes(1001))}}, 1000, false},
        // No length announced: the limit holds while the bytes arrive.
        {"unannounced_too_long", {{chunked + "3e9\r\n" + Bytes(1001) + "\r\n0\r\n\r\n"}}, 1000, false},
        // Without a limit an announced length is not taken as the memory to set aside.
        {"announced_beyond_memory_without_a_limit",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\nConnection: close\r\n\r\n" + Bytes(10)}},
         -1,
         false},
        {"exactly_the_limit", {{RawHttpServer::Answer("200 OK", Bytes(1000))}}, 1000, true},
        {"trickle_past_the_stall_timeout",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nx"}, {"x", 600}, {"x", 600}},
         1000,
         false},
    };
}

class HostileServer : public HttpCloudTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileServer, AnswersOnceWithTheRightOutcome) {
    RawHttpServer server(GetParam().reply);
    const auto answer = DownloadFrom(server.Url(), GetParam().maxBytes);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ok, GetParam().ok) << answer->error;
    if (answer->ok) {
        // The one case that succeeds has a body exactly as long as its limit, so the limit doubles
        // as the expected size. A new successful case must keep to that or change this check.
        EXPECT_EQ(answer->bytes.size(), static_cast<std::size_t>(GetParam().maxBytes));
    } else {
        // Bytes received before a failure are not handed on, so a caller cannot mistake part of a
        // file for the whole.
        EXPECT_TRUE(answer->bytes.empty());
        EXPECT_FALSE(answer->error.empty());
    }
    EXPECT_EQ(server.Requests().size(), 1u);  // a redirect is not followed
    // The transfer must be off the client's list once its answer has been given, however it ended.
    EXPECT_EQ(cloud.Transfers(), 0u);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileServer, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The time the server states reaches the game with the answer, failed answers too.
TEST_F(HttpCloudTest, EveryAnswerPassesTheServersDateOn) {
    std::vector<std::string> dates;
    cloud.onServerDate = [&dates](const std::string& date) { dates.push_back(date); };
    const std::string date = "Sat, 02 Jan 2027 04:00:00 GMT";
    // Extra blanks around the value here and the lower-case header name in the next reply must
    // both give the same trimmed date. The third reply has no date and must add no entry, so three
    // downloads leave two dates.
    RawHttpServer found({{RawHttpServer::Answer("200 OK", "song", "Date:  " + date + " \r\n")}});
    ASSERT_TRUE(DownloadFrom(found.Url(), 1000));
    RawHttpServer missing({{RawHttpServer::Answer("404 Not Found", "", "date: " + date + "\r\n")}});
    ASSERT_TRUE(DownloadFrom(missing.Url(), 1000));
    RawHttpServer undated({{RawHttpServer::Answer("200 OK", "song")}});
    ASSERT_TRUE(DownloadFrom(undated.Url(), 1000));
    EXPECT_EQ(dates, (std::vector<std::string>{date, date}));
}

TEST_F(HttpCloudTest, RefusedConnectionFails) {
    const auto answer = DownloadFrom("http://127.0.0.1:" + std::to_string(RawHttpServer::ClosedPort()), 1000);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
}

TEST_F(HttpCloudTest, RemoteValuesTakeEffectOnlyOnceActivated) {
    RawHttpServer server({{RawHttpServer::Answer("200 OK", R"({"ver_music": "abc", "home_show_reward": "1"})")}});
    Device::SetContentUrl(server.Url());
    // Stays empty until the callback runs, which keeps "not answered yet" apart from "failed".
    std::optional<bool> fetched;
    cloud.FetchRemoteConfig([&](bool ok, const std::string&) { fetched = ok; });
    ASSERT_TRUE(StepUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
    // A successful fetch only sets the values aside; they can be read after ActivateFetched, and a
    // key the server did not send reads as empty text.
    EXPECT_EQ(cloud.RemoteValue("ver_music"), "");
    cloud.ActivateFetched();
    EXPECT_EQ(cloud.RemoteValue("ver_music"), "abc");
    EXPECT_EQ(cloud.RemoteValue("home_show_reward"), "1");
    EXPECT_EQ(cloud.RemoteValue("unpublished"), "");
}

TEST_F(HttpCloudTest, UnusableRemoteConfigurationKeepsTheActiveValues) {
    // Three ways to be unusable: not JSON, JSON but not an object, and an object whose value is
    // not text.
    for (const std::string body : {"{not json", R"(["a"])", R"({"ver_music": 3})"}) {
        RawHttpServer server({{RawHttpServer::Answer("200 OK", body)}});
        Device::SetContentUrl(server.Url());
        std::optional<std::string> problem;
        // A wrongly reported success is stored as empty text, so it fails the check that a problem
        // was given.
        cloud.FetchRemoteConfig([&](bool ok, const std::string& error) { problem = ok ? "" : error; });
        ASSERT_TRUE(StepUntil([&] { return problem.has_value(); }));
        EXPECT_FALSE(problem->empty()) << body;
        // Activating after a failed fetch must bring in nothing from the refused document.
        cloud.ActivateFetched();
        EXPECT_EQ(cloud.RemoteValue("ver_music"), "") << body;
    }
}

TEST_F(HttpCloudTest, SignInNeedsAnIdAndAToken) {
    EXPECT_TRUE(HttpCloud::ParseSignIn(R"({"user_id": "u1", "token": "t"})").ok);
    // Both members must be there, be text and not be empty; one good member does not make up for
    // the other.
    for (const char* body : {"", "{}", R"({"user_id": "u1"})", R"({"user_id": "", "token": "t"})", R"({"user_id": 3})"})
        EXPECT_FALSE(HttpCloud::ParseSignIn(body).ok) << body;
}

TEST_F(HttpCloudTest, StoragePathsStayInsideStorage) {
    EXPECT_TRUE(HttpCloud::IsStoragePath("music/aurora_tumble.ogg"));
    EXPECT_TRUE(HttpCloud::IsStoragePath("bundles/Android/pack-1.bin"));
    // Refused are empty paths, a leading slash, empty, "." and ".." segments, blanks, and "?",
    // which would start a query in an address.
    for (const char* path : {"", "/etc/passwd", "music/../../x", "music//x", "music/x y", "a/./b", "music/x?y"})
        EXPECT_FALSE(HttpCloud::IsStoragePath(path)) << path;
}

TEST_F(HttpCloudTest, OfflineOrWithoutAnAddressTheCloudIsUnavailable) {
    std::vector<bool> answers;
    Device::SetContentUrl("");
    cloud.Initialize([&](bool ok, const std::string&) { answers.push_back(ok); });
    Device::SetContentUrl("http://127.0.0.1:9");
    Device::SetOffline(true);
    cloud.Initialize([&](bool ok, const std::string&) { answers.push_back(ok); });
    // Switched back on before any frame is stepped, yet the second call must still answer false:
    // the outcome is settled when Initialize is called and only its delivery waits.
    Device::SetOffline(false);
    cloud.Initialize([&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());  // answers come on a later frame
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
}

// Offline the cloud asks nothing of the network, even of a server that would answer.
TEST_F(HttpCloudTest, OfflineNoRequestIsSent) {
    RawHttpServer server({{RawHttpServer::Answer("200 OK", R"({"user_id": "u", "token": "t"})")}});
    Device::SetContentUrl(server.Url());
    Device::SetOffline(true);
    std::vector<std::string> errors;
    cloud.SignInAnonymously([&](const CloudServices::SignIn& answer) { errors.push_back(answer.error); });
    cloud.CallGameService("/leaderboard/HighestLevel", R"({"value": 3})",
                          [&](CloudServices::ServiceReply reply) { errors.push_back(reply.error); });
    // The result is kept instead of asserted here, because a failed assertion leaves the test at
    // once and would skip switching the network back on. This fixture's TearDown resets only the
    // address.
    const bool answered = StepUntil([&] { return errors.size() == 2; });
    Device::SetOffline(false);
    ASSERT_TRUE(answered);
    EXPECT_EQ(errors, (std::vector<std::string>{"no network", "no network"}));
    // The error texts alone would not prove that the network was left alone; the server's empty
    // request list does.
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
