/*
 * Sends malformed, oversized, slow and misleading requests to a content server process and checks
 * its answers, the files it wrote and its log. The parameterized tests run twice, straight against
 * the server and through nginx, and port holds the listener to talk to. Raw connections carry the
 * unfinished or badly framed requests, while httplib plays the ordinary client. Several tests end
 * with ServesOthers, since a right refusal is worth little if the server no longer answers.
 */
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ContentServer.h"
#include "support/ContentFolder.h"
#include "support/ContentServerProcess.h"
#include "support/NginxProcess.h"
#include "support/OggFiles.h"
#include "support/RawHttpClient.h"

namespace fs = std::filesystem;

// The content server probed as hostile clients would, alone and in its production layout
// behind nginx: every probe must leave it answering everyone else, with bounded memory.
namespace {
enum class Front { Bare, BehindNginx };

class HostileClientTest : public ::testing::TestWithParam<Front> {
protected:
    void SetUp() override {
        if (GetParam() == Front::BehindNginx && !fs::exists(NginxProcess::kBinary)) {
            if (std::getenv("CI")) FAIL() << "nginx is not installed (scripts/bootstrap installs nginx-light)";
            GTEST_SKIP() << "nginx is not installed";
        }
        dir = ContentFolder::Scratch("tw-hostile");
        content = dir / "content";
        ContentFolder::CopyShipped(content);
        OggFiles::WriteBytes(dir / "outside.csv", kSecret);
        fs::create_symlink(dir / "outside.csv", content / "storage/config/leak.csv");
        // Time-outs of a second, so that the tests see them pass.
        server = std::make_unique<ContentServerProcess>(
            content, dir,
            std::vector<std::string>{"--analytics", (dir / "analytics.jsonl").string(), "--request-timeout", "1",
                                     "--idle-timeout", "1"});
        ASSERT_TRUE(server->Running()) << server->Log();
        port = server->Port();
        if (GetParam() == Front::BehindNginx) {
            nginx = std::make_unique<NginxProcess>(
                fs::path(TW_SOURCE_DIR) / "tools/content-server/production.nginx.conf", dir / "nginx",
                std::map<std::string, std::string>{
                    {"ROOT", content.string()}, {"SERVICE_PORT", std::to_string(server->Port())}, {"TIMEOUT", "1"}});
            ASSERT_TRUE(nginx->Running()) << nginx->Errors();
            port = nginx->Port();
        }
    }
    void TearDown() override {
        // The front goes before the server it forwards to. The server is null here after
        // StopAndReadLogs, which has checked its exit code already, and after a skipped SetUp.
        nginx.reset();
        if (server) {
            EXPECT_EQ(server->Stop(), 0);
        }
        fs::remove_all(dir);
    }

    // The answer to `request`, sent whole (as far as the server takes it) on a new connection.
    std::string Exchange(const std::string& request) {
        RawHttpClient client(port);
        client.Send(request);
        return client.Read(3000);
    }
    // True when a plain request from 127.0.0.1 is answered within two seconds.
    bool ServesOthers() const {
        // The slow-client test takes its connections from other loopback addresses, so a limit per
        // address does not touch this client.
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        const auto answer = client.Get("/remote-config.json");
        return answer && answer->status == 200;
    }
    // Every request log, once the servers have stopped and written all of it.
    std::string StopAndReadLogs() {
        std::string logs;
        // The nginx log is fetched through the object, so this must come before the reset. The
        // server is reset as well, which keeps TearDown from stopping it a second time.
        if (nginx) logs = nginx->AccessLog();
        nginx.reset();
        EXPECT_EQ(server->Stop(), 0);
        logs += server->Log();
        server.reset();
        return logs;
    }

    static constexpr char kSecret[] = "a file outside the content folder\n";
    fs::path dir;
    fs::path content;
    std::unique_ptr<ContentServerProcess> server;
    std::unique_ptr<NginxProcess> nginx;
    int port = 0;
};

std::string Post(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Frames bytes as one HTTP chunk: the length in hex, a line end, the data, a line end. 32768 bytes
// begin with "8000". An empty string would give the zero chunk that ends a body, so pass at least
// one byte.
std::string Chunk(const std::string& bytes) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}

// A hundred thousand opening brackets and no closing one: a parser that recurses once per bracket
// could exhaust its stack, which takes down the whole process and not just the request.
TEST_P(HostileClientTest, DeeplyNestedJsonIsRefusedAndTheServerStaysUp) {
    // Sign-in reads no body; analytics refuses the batch; the game service asks for a sign-in first.
    for (const auto& [path, status] : {std::pair{"/analytics", 400}, std::pair{"/auth/anonymous", 200},
                                       std::pair{"/leaderboard/HighestLevel", 401}, std::pair{"/achievements", 401}})
        EXPECT_EQ(RawHttpClient::Status(Exchange(Post(path, std::string(100000, '[')))), status) << path;
    EXPECT_TRUE(ServesOthers());
}

TEST_P(HostileClientTest, AnAnswerToByteRangesStaysWithinAFewCopiesOfTheFile) {
    const std::string file = OggFiles::ReadBytes(content / "remote-config.json");
    // Step 0 repeats "0-", the whole file, count times. Another step asks for single bytes apart,
    // so many(3, 2) is "bytes=0-0,2-2,4-4".
    const auto many = [](int count, int step) {
        std::string ranges = "bytes=";
        for (int i = 0; i < count; ++i)
            ranges += (i ? "," : "") + (step ? std::to_string(i * step) + "-" + std::to_string(i * step) : "0-");
        return ranges;
    };
    const struct {
        const char* name;
        std::string range;
    } cases[] = {{"one range", "bytes=0-9"},
                 {"two apart", "bytes=0-9,20-29"},
                 {"two thousand of the whole file", many(2000, 0)},
                 {"overlapping", "bytes=0-99,50-149,10-160"},
                 {"six hundred single bytes", many(600, 2)}};
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5);
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.name);
        const auto answer = client.Get("/remote-config.json", {{"Range", probe.range}});
        ASSERT_TRUE(answer);
        // Refused, the whole file once, or the parts asked for.
        EXPECT_TRUE(answer->status == 416 || answer->status == 200 || answer->status == 206) << answer->status;
        if (answer->status == 200) {
            EXPECT_EQ(answer->body, file);
        }
        // Without a limit, two thousand whole-file ranges would make an answer two thousand times
        // the file. The 1024 bytes leave room for the multipart headers around the parts.
        EXPECT_LE(answer->body.size(), ContentServer::kMaxRanges * file.size() + 1024);
    }
    // Ordinary ranges must still give partial content, or a server that ignored ranges would pass
    // the loop above.
    const auto one = client.Get("/remote-config.json", {{"Range", "bytes=0-9"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    EXPECT_EQ(one->body, file.substr(0, 10));
    const auto two = client.Get("/remote-config.json", {{"Range", "bytes=0-9,20-29"}});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->status, 206);
    EXPECT_NE(two->body.find(file.substr(20, 10)), std::string::npos);
}

TEST_P(HostileClientTest, RequestHeadsAreCappedInLinesAndBytes) {
    const auto head = [](const std::string& start, int lines, int lineBytes) {
        std::string text = start + "\r\nHost: t\r\n";
        for (int i = 0; i < lines; ++i) {
            std::string line = "X-Probe-" + std::to_string(i) + ": ";
            text +=
                line + std::string(static_cast<std::size_t>(std::max(1, lineBytes - int(line.size()))), 'y') + "\r\n";
        }
        return text;
    };
    // The first case has many lines but few bytes, the second about 96,000 bytes (3000 lines of 30
    // plus line ends). The third has no blank line, so the refusal cannot wait for the end of the
    // head.
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"two hundred short lines", head("POST /auth/anonymous HTTP/1.1", 200, 12) + "Content-Length: 0\r\n\r\n"},
        {"a head of 90 KB", head("GET /remote-config.json HTTP/1.1", 3000, 30) + "\r\n"},
        {"a head that never ends", head("GET /remote-config.json HTTP/1.1", 20000, 12)},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.name);
        const int status = RawHttpClient::Status(Exchange(probe.request));
        EXPECT_TRUE(status == 400 || status == 431) << status;
    }
    EXPECT_EQ(
        RawHttpClient::Status(Exchange(head("GET /remote-config.json HTTP/1.1", 20, 40) + "Connection: close\r\n\r\n")),
        200);
    EXPECT_TRUE(ServesOthers());
}

TEST_P(HostileClientTest, BodiesAreCappedWhileTheyArriveWhateverTheFraming) {
    // Each sends a little more than the cap and never finishes: the refusal must come anyway.
    const std::string padding(32768, 'x');
    std::string chunks;
    for (int i = 0; i < 48; ++i) chunks += Chunk(padding);
    // The first case sends only 256 KiB of filler, in which the chunk framing means nothing; its
    // declared length is what exceeds the cap. The second declares no length, so the server has to
    // count what arrives: 48 chunks of 32 KiB, 1.5 MiB.
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"a declared length of 200 MB",
         "POST /analytics HTTP/1.1\r\nHost: t\r\nContent-Length: 200000000\r\n\r\n" + chunks.substr(0, 262144)},
        {"1.5 MB in chunks, no end",
         "POST /analytics HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(RawHttpClient::Status(Exchange(probe.request)), 413);
    }
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    // A chunked batch within the cap is taken as any other.
    const std::string batch = R"({"events": [{"name": "chunked"}]})";
    // The cut after ten bytes leaves {"events": in the first chunk, so neither chunk is JSON by
    // itself and the server has to join them.
    const std::string chunked =
        "POST /analytics HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n"
        "Connection: close\r\n\r\n" +
        Chunk(batch.substr(0, 10)) + Chunk(batch.substr(10)) + "0\r\n\r\n";
    EXPECT_EQ(RawHttpClient::Status(Exchange(chunked)), 200);
    EXPECT_EQ(OggFiles::ReadBytes(dir / "analytics.jsonl"), "{\"name\":\"chunked\"}\n");
    EXPECT_TRUE(ServesOthers());
}

TEST_P(HostileClientTest, SlowAndIdleClientsDoNotHoldUpOthers) {
    // A hundred connections from one address that send nothing; twenty from twenty others
    // that trickle a head a byte at a time.
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    // Linux treats all addresses that start with 127 as loopback, so a client can take another one
    // of them and pass for another machine.
    for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.2"));
    std::vector<std::unique_ptr<RawHttpClient>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawHttpClient>(port, "127.0.0." + std::to_string(10 + i)));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("GET /remote-config.json HTTP/1.1\r\nHost: t\r\nX-Slow: ");
    }
    EXPECT_TRUE(ServesOthers());
    // The request time-out (a second) ends the trickles, and the idle time-out the rest.
    std::vector<bool> closed(slow.size(), false);
    // Twenty rounds of 200 ms give about 4 s. A byte in each round keeps a connection from being
    // idle for a second, so what must end it is the limit on the whole request. A closed
    // connection and a failed Send both count as closed.
    for (int round = 0; round < 20 && std::find(closed.begin(), closed.end(), false) != closed.end(); ++round) {
        for (std::size_t i = 0; i < slow.size(); ++i)
            if (!closed[i]) closed[i] = slow[i]->ClosedWithin(0) || !slow[i]->Send("y");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), 20) << "trickling clients still open after 4 s";
    int idleOpen = 0;
    for (auto& client : idle) idleOpen += client->ClosedWithin(2000) ? 0 : 1;
    EXPECT_EQ(idleOpen, 0);
    if (GetParam() == Front::Bare) {
        // All but the sixteen one address may hold were turned away on arrival.
        const std::string log = StopAndReadLogs();
        std::size_t turnedAway = 0;
        // A connection turned away has sent no request, so its line has dashes for method and
        // path. 100 connections less the 16 held make 84.
        for (std::size_t at = 0; (at = log.find("- - 503 0\n", at)) != std::string::npos; ++at) ++turnedAway;
        EXPECT_GE(turnedAway, 84u) << log;
    }
}

TEST_P(HostileClientTest, ALinkOutOfTheContentFolderIsNotFollowed) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/storage/config/leak.csv");
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->status, 200);
    EXPECT_EQ(answer->body.find(kSecret), std::string::npos);
}

TEST_P(HostileClientTest, APathCannotForgeALogLine) {
    httplib::Client client("127.0.0.1", port);
    // %0a and %0d decode to line feed and carriage return, and %1b to the escape character that
    // starts terminal control sequences. Written raw to the log, the first path would put "GET
    // /forged 200 0" on a line of its own.
    for (const char* path : {"/storage/music/a%0aGET%20/forged%20200%200", "/storage/music/b%0d%0aGET%20/forged",
                             "/storage/music/c%1b%5b2J", "/analytics%0aGET%20/forged"})
        ASSERT_TRUE(client.Get(path)) << path;
    const std::string logs = StopAndReadLogs();
    EXPECT_EQ(logs.find("\nGET /forged"), std::string::npos) << logs;
    EXPECT_EQ(logs.find('\r'), std::string::npos) << logs;
    EXPECT_EQ(logs.find('\x1b'), std::string::npos) << logs;
}

INSTANTIATE_TEST_SUITE_P(Fronts, HostileClientTest, ::testing::Values(Front::Bare, Front::BehindNginx),
                         [](const ::testing::TestParamInfo<Front>& info) {
                             // GoogleTest puts this suffix in the test name, where only letters,
                             // digits and underscores may appear.
                             return info.param == Front::Bare ? "Bare" : "BehindNginx";
                         });

}  // namespace
