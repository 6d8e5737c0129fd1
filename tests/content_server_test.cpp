/*
 * Runs the content server as a child process and asks it, through httplib, for files, sign-ins,
 * analytics and a web page. The fixture tests share a signing key with their server, so they can
 * check its tokens and make tokens of their own, good or forged. The web test and the flag test
 * start processes themselves, and the range and log tests call static functions of ContentServer
 * without a server.
 */
#include <httplib.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ContentServer.h"
#include "GameService.h"
#include "TokenSigner.h"
#include "playerdata/TrustedClock.h"
#include "support/ChildProcess.h"
#include "support/ContentFolder.h"
#include "support/ContentServerFixture.h"
#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

// The development content server, run as the game's developers run it.
namespace {
class ContentServerTest : public ContentServerFixture {
protected:
    // A cap this small lets a single event overrun it: the analytics test sends a name of 500
    // letters.
    std::vector<std::string> MoreFlags() const override { return {"--analytics-cap", "400"}; }
};

TEST_F(ContentServerTest, ServesTheContentFolderAndNothingElse) {
    const fs::path root = ContentServerProcess::ShippedFolder();
    auto config = client->Get("/remote-config.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->body, OggFiles::ReadBytes(root / "remote-config.json"));
    EXPECT_TRUE(TrustedClock::ParseHttpDate(config->get_header_value("Date"))) << "every answer states the time";
    auto song = client->Get("/storage/music/glass_garden.ogg");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->status, 200);
    EXPECT_EQ(song->body, OggFiles::ReadBytes(root / "storage/music/glass_garden.ogg"));
    // Several of these lead to files that do exist, such as remote-config.json behind "..", plain
    // or percent-encoded, and a song behind a double slash. A 404 shows that an odd path is
    // refused and not tidied up into one that is served.
    for (const char* path : {"/storage/music/missing.ogg", "/storage/../remote-config.json",
                             "/storage/music/%2e%2e/%2e%2e/remote-config.json", "/storage/secret.txt", "/storage/",
                             "/storage/music//glass_garden.ogg", "/remote-config.json.bak", "/"}) {
        auto answer = client->Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
    // IsServedPath gets no root folder, so it judges the text of the path alone, counted from
    // below /storage/.
    EXPECT_FALSE(ContentServer::IsServedPath("music/../../etc/passwd"));
    EXPECT_TRUE(ContentServer::IsServedPath("bundles/Linux/pack.bin"));
}

TEST_F(ContentServerTest, SignInGivesEachCallerItsOwnIdAndASignedToken) {
    std::vector<nlohmann::json> answers;
    for (int i = 0; i < 2; ++i) {
        auto answer = client->Post("/auth/anonymous", "{}", "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        answers.push_back(nlohmann::json::parse(answer->body));
    }
    EXPECT_NE(answers[0]["user_id"], answers[1]["user_id"]);
    EXPECT_EQ(answers[0]["user_id"].get<std::string>().size(), 32u);
    const std::string token = answers[0]["token"];
    EXPECT_TRUE(TokenSigner(kKey).Verify(token));
    EXPECT_FALSE(TokenSigner("another key").Verify(token));
    std::string forged = token;
    // Changes the last character whatever it was, so the forged token is sure to differ: a 0
    // becomes 1, anything else 0.
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_FALSE(TokenSigner(kKey).Verify(forged));
    EXPECT_EQ(server->Log().find(token), std::string::npos) << "tokens never reach the log";
}

// A device that sends back the key of its sign-in is the same player again; a key this
// server did not sign, a sign-in token in its place, or none, makes a new player.
TEST_F(ContentServerTest, ADeviceKeySignsInAsTheSamePlayerAndNothingElseDoes) {
    // Expects status 200 on the way, so a bad device key must lead to a new player and not to an
    // error.
    const auto signIn = [&](const nlohmann::json& body) {
        const auto answer = client->Post("/auth/anonymous", body.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
    };
    const nlohmann::json first = signIn(nlohmann::json::object());
    const std::string key = first["device_key"];
    EXPECT_EQ(signIn({{"device_key", key}})["user_id"], first["user_id"]);
    // The signing key alone is enough to get the player's id out of the device key, with no list
    // of devices to look it up in.
    EXPECT_EQ(TokenSigner(kKey).DeviceKeyUser(key), first["user_id"].get<std::string>());
    std::string forged = key;
    forged.back() = forged.back() == '0' ? '1' : '0';
    // In order: a changed key, a sign-in token, a key signed with another signing key for the very
    // same player, and a value that is not text.
    for (const nlohmann::json& other :
         {nlohmann::json{{"device_key", forged}}, nlohmann::json{{"device_key", first["token"]}},
          nlohmann::json{{"device_key", TokenSigner("another key").DeviceKey(first["user_id"])}},
          nlohmann::json{{"device_key", 5}}})
        EXPECT_NE(signIn(other)["user_id"], first["user_id"]) << other.dump();
    EXPECT_FALSE(TokenSigner(kKey).SignedInUser(key, GameService::Now(), 3600)) << "a device key is no token";
    EXPECT_EQ(server->Log().find(key), std::string::npos) << "keys never reach the log";
}

TEST_F(ContentServerTest, AnalyticsBatchesAreAppendedUpToTheCap) {
    const std::string batch = R"({"install_id": "i", "events": [{"name": "a"}, {"name": "b"}]})";
    std::string forged = TokenSigner(kKey).Sign("player", GameService::Now());
    forged.back() = forged.back() == '0' ? '1' : '0';
    // No token, a forged one, and one signed with the right key but for time 1, long expired.
    // Refusal has to come before any write, so the analytics file must not exist afterwards.
    for (const std::string& token : {std::string(), forged, TokenSigner(kKey).Sign("player", 1)}) {
        const httplib::Headers headers =
            token.empty() ? httplib::Headers{} : httplib::Headers{{"Authorization", "Bearer " + token}};
        auto refused = client->Post("/analytics", headers, batch, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
    }
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    client->set_default_headers({{"Authorization", "Bearer " + TokenSigner(kKey).Sign("player", GameService::Now())}});
    auto taken = client->Post("/analytics", batch, "application/json");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);
    EXPECT_EQ(OggFiles::ReadBytes(dir / "analytics.jsonl"), "{\"name\":\"a\"}\n{\"name\":\"b\"}\n");
    const std::string large = R"({"events": [{"name": ")" + std::string(500, 'x') + R"("}]})";
    auto full = client->Post("/analytics", large, "application/json");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 507);
    // The brackets are balanced, so the batch is valid JSON and only its depth is wrong. It is
    // also far beyond the cap of 400, yet the answer is 400 and not 507: the shape is judged
    // before the room.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& body :
         {std::string("not json"), std::string(R"({"events": {"name": "a"}})"),
          std::string(R"({"events": [{"name": "a"}, 7]})"), R"({"events": [{"name": )" + deep + "}]}"}) {
        SCOPED_TRACE(body.substr(0, 60));
        auto malformed = client->Post("/analytics", body, "application/json");
        ASSERT_TRUE(malformed);
        EXPECT_EQ(malformed->status, 400);
    }
    // Each stored line is 13 bytes, {"name":"a"} and its line end, so two make 26. The good event
    // beside the 7 was not kept either: a batch goes in whole or not at all.
    EXPECT_EQ(OggFiles::ReadBytes(dir / "analytics.jsonl").size(), 26u);  // only the first batch
}

TEST_F(ContentServerTest, LogsOneLinePerRequestAndStopsCleanlyOnSigterm) {
    for (const char* path : {"/remote-config.json", "/storage/music/missing.ogg"}) ASSERT_TRUE(client->Get(path));
    // The client goes before the stop so that it holds no connection, and the log is read after
    // it, when the process has written its last line.
    client.reset();
    EXPECT_EQ(server->Stop(), 0);
    const std::string log = server->Log();
    EXPECT_NE(log.find("GET /remote-config.json 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /storage/music/missing.ogg 404 0"), std::string::npos) << log;
    server.reset();
}

// --web DIR: the built browser page beside the content, its large files compressed for a
// client that takes gzip.
TEST(ContentServerWebTest, ServesThePageBesideTheContentCompressedWhenAsked) {
    const fs::path dir = ContentFolder::Scratch("tw-content-server-web");
    const fs::path page = dir / "page";
    fs::create_directories(page / "sub");
    std::string program;
    // Fifty names repeated 80 times: ten pieces of 10 bytes and forty of 11 make 540, times 80 is
    // 43,200 bytes. Such repetition lets gzip get below the tenth, 4,320, that is checked further
    // down.
    for (int i = 0; i < 4000; ++i) program += "(func $f" + std::to_string(i % 50) + ")";
    std::ofstream(page / "index.html") << "<!doctype html><title>Tumblewick</title>";
    std::ofstream(page / "tumblewick.wasm", std::ios::binary) << program;
    std::ofstream(page / ".hidden") << "not for the page";
    std::ofstream(page / "sub" / "inner.js") << "not served";
    fs::create_symlink(ContentServerProcess::ShippedFolder() / "remote-config.json", page / "outside.json");
    ContentServerProcess server(ContentServerProcess::ShippedFolder(), dir, {"--web", page.string()});
    ASSERT_TRUE(server.Running()) << server.Log();
    httplib::Client client("127.0.0.1", server.Port());
    // Keeps the body as it was sent, so the test sees the compressed size; the client named
    // unpacking decompresses as usual.
    client.set_decompress(false);

    auto index = client.Get("/", {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body, "<!doctype html><title>Tumblewick</title>");
    EXPECT_FALSE(index->has_header("Content-Encoding"));

    // The server has to find gzip behind another coding and with a weight on it. The weight 0
    // tested further down means that the client does not accept gzip at all.
    auto packed = client.Get("/tumblewick.wasm", {{"Accept-Encoding", "br, gzip;q=0.8"}});
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->status, 200);
    EXPECT_EQ(packed->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_LT(packed->body.size(), program.size() / 10);
    httplib::Client unpacking("127.0.0.1", server.Port());
    auto unpacked = unpacking.Get("/tumblewick.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->body, program);
    auto refused = client.Get("/tumblewick.wasm", {{"Accept-Encoding", "gzip;q=0"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body, program);

    // The content keeps its own routes, and nothing outside the page's own files is served.
    auto config = client.Get("/remote-config.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->body, OggFiles::ReadBytes(ContentServerProcess::ShippedFolder() / "remote-config.json"));
    // The hidden file, the file in the subfolder and the target of the link are all there on disk,
    // so their 404s come from a rule and not from absence.
    for (const char* path : {"/.hidden", "/sub/inner.js", "/..", "/%2e%2e", "/missing.js", "/outside.json"}) {
        auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
    EXPECT_EQ(server.Stop(), 0);
    fs::remove_all(dir);
}

// The counterpart of a link that leads out of the folder: this target lies inside the same content
// folder, so the link is followed. Working on a copy with a second server keeps the link out of
// the shipped folder.
TEST_F(ContentServerTest, ALinkInsideTheContentFolderIsServed) {
    const fs::path content = dir / "content";
    ContentFolder::CopyShipped(content);
    fs::create_symlink(content / "storage/config/music.csv", content / "storage/config/alias.csv");
    ContentServerProcess linked(content, dir);
    ASSERT_TRUE(linked.Running()) << linked.Log();
    httplib::Client client("127.0.0.1", linked.Port());
    const auto answer = client.Get("/storage/config/alias.csv");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, OggFiles::ReadBytes(content / "storage/config/music.csv"));
    EXPECT_EQ(linked.Stop(), 0);
}

TEST(ContentServerRanges, OneRangeOrAFewApartAreAnswered) {
    for (const char* header :
         {"bytes=0-9", "bytes=5-", "bytes=-100", "bytes=0-9,20-29", "bytes=40-49, 0-9, 20-29", "bytes=0-0,2-2,4-4,6-6"})
        EXPECT_TRUE(ContentServer::IsAcceptableRange(header)) << header;
    // Five ranges are one too many, and 0-9,9-20 share byte 9. "-5" beside another range is
    // refused: the function sees only the header, and without the file's size it cannot tell where
    // the last five bytes lie.
    for (const char* header :
         {"bytes=0-9,5-20", "bytes=0-9,9-20", "bytes=0-,10-19", "bytes=0-9,-5", "bytes=0-0,2-2,4-4,6-6,8-8",
          "bytes=9-0", "bytes=-", "bytes=a-b", "bytes=", "items=0-9", "bytes=0-9,,20-29", "bytes=+1-2"})
        EXPECT_FALSE(ContentServer::IsAcceptableRange(header)) << header;
}

TEST(ContentServerLog, FieldsKeepPrintableAsciiAndEncodeTheRest) {
    EXPECT_EQ(ContentServer::ForLog("/storage/music/a.ogg"), "/storage/music/a.ogg");
    // Space is encoded because it separates the fields of a log line, and % because a literal %0A
    // in a path would otherwise look like an encoded line feed. The last two bytes are one UTF-8
    // letter, encoded byte by byte.
    EXPECT_EQ(ContentServer::ForLog("a\nb c\r%\x1b\\\xc3\xa9"), "a%0Ab%20c%0D%25%1B%5C%C3%A9");
}

// Numbers on the command line are read whole: a value with anything else in it, or out of
// range, stops the server before it starts.
TEST(ContentServerFlags, ANumberWithAnythingElseInItIsRefused) {
    const fs::path dir = ContentFolder::Scratch("tw-content-server-flags");
    // Values just outside their range (65536, 3601, a time-out of 0), one too large for 64 bits,
    // and text that a lenient parser would cut short, such as "12k" to 12 or "0x8" to 0.
    const std::vector<std::pair<std::string, std::string>> cases = {{"--port", "0junk"},
                                                                    {"--port", "-1"},
                                                                    {"--port", "65536"},
                                                                    {"--port", ""},
                                                                    {"--port", " 80"},
                                                                    {"--port", "+80"},
                                                                    {"--analytics-cap", "-1"},
                                                                    {"--analytics-cap", "12k"},
                                                                    {"--analytics-cap", "1e6"},
                                                                    {"--analytics-cap", "99999999999999999999999"},
                                                                    {"--request-timeout", "0"},
                                                                    {"--idle-timeout", "5s"},
                                                                    {"--connections-per-address", "0x8"},
                                                                    {"--min-level-seconds", "-1"},
                                                                    {"--min-level-seconds", "3601"},
                                                                    {"--min-level-seconds", "10s"}};
    for (const auto& [flag, value] : cases) {
        SCOPED_TRACE(flag + " " + value);
        // A server that took the value would go on running, so the 5000 limits the wait. Exit code
        // 2 and the flag's name in the output show that the command line was refused.
        const int status = ChildProcess::Run(
            {TW_CONTENT_SERVER_BINARY, "--root", ContentServerProcess::ShippedFolder().string(), flag, value},
            dir / "stderr.log", 5000);
        EXPECT_EQ(status, 2);
        EXPECT_NE(OggFiles::ReadBytes(dir / "stderr.log").find(flag), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
