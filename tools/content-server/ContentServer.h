#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include <httplib.h>

#include "AnalyticsSink.h"
#include "GameService.h"
#include "GuardedServer.h"
#include "RedisConnection.h"
#include "ScoreStore.h"
#include "TokenSigner.h"

// Serves a content folder read-only over HTTP and answers the game's two POSTs:
//   GET  /remote-config.json                     <root>/remote-config.json
//   GET  /storage/{config,music,bundles}/...     <root>/storage/...
//   POST /auth/anonymous                         {"user_id", "token": signed, "device_key"}: the same
//                                                player again for a body {"device_key": kept}, else a new one
//   POST /analytics                              appended to the analytics file (capped)
//   /leaderboard/..., /achievements              the game service (GameService), kept in a ScoreStore
// Every request is logged as one line (method, path, status, bytes); tokens never are.
// Requests are read whole and within limits first (GuardedServer); a file is served only
// when its real path, links followed, lies inside the content folder.
class ContentServer {
public:
    struct Settings {
        std::filesystem::path root;
        std::string host = "127.0.0.1";
        int port = 0;  // 0: a free port
        std::string signingKey;
        std::filesystem::path analyticsFile = "analytics.jsonl";
        std::uintmax_t analyticsCapBytes = 16u << 20;
        std::ostream* log = nullptr;
        GuardedServer::Limits limits;
        std::filesystem::path storeFile = "service.sqlite";
        std::string redis;  // "host:port": the store and the analytics stream in Redis instead
        std::uintmax_t analyticsStreamLength = 1000000;
        long long tokenLifetimeSeconds = 24 * 3600;
        long long minLevelSeconds = ScoreStore::kDefaultMinLevelSeconds;
        std::filesystem::path webRoot;  // the built browser page, served at / (WebRoot); empty: none
    };
    // The most byte ranges one request may ask for.
    static constexpr std::size_t kMaxRanges = 4;

    // Throws std::runtime_error when the store cannot be opened or Redis reached.
    explicit ContentServer(Settings settings);
    // Binds the socket; the port, or -1 when it cannot.
    int Bind();
    // Answers requests until Stop.
    void Run();
    void Stop() { mServer.stop(); }

    // A storage path that may be served: a known folder, then segments of letters,
    // digits, '_', '-' and '.', none empty, "." or "..".
    static bool IsServedPath(const std::string& path);
    // A Range header that is answered: one range, or up to kMaxRanges bounded ranges
    // ("a-b") that do not overlap. Others are refused with 416, so that no request makes the
    // answer larger than a few copies of the file.
    static bool IsAcceptableRange(const std::string& header);
    // `text` as one log field: bytes other than printable ASCII, and '%' and '\\', as %XX,
    // so that no request can end a log line or forge one.
    static std::string ForLog(std::string_view text);

private:
    void ServeFile(const std::filesystem::path& file, httplib::Response& response) const;
    bool IsInsideRoot(const std::filesystem::path& file) const;
    void Log(std::string_view method, std::string_view path, int status, std::size_t bytes);

    Settings mSettings;
    std::filesystem::path mRealRoot;  // the content folder, links resolved
    TokenSigner mSigner;
    std::unique_ptr<RedisConnection> mRedis;
    AnalyticsSink mAnalytics;
    std::unique_ptr<ScoreStore> mStore;
    GameService mService;
    GuardedServer mServer;
    std::mutex mLogMutex;
};
