#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include <httplib.h>

#include "AnalyticsSink.h"
#include "TokenSigner.h"

// Serves a content folder read-only over HTTP and answers the game's two POSTs:
//   GET  /remote-config.json                     <root>/remote-config.json
//   GET  /storage/{config,music,bundles}/...     <root>/storage/...
//   POST /auth/anonymous                         {"user_id": random, "token": signed}
//   POST /analytics                              appended to the analytics file (capped)
// Every request is logged as one line (method, path, status, bytes); tokens never are.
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
        std::filesystem::path webRoot;  // the built browser page, served at / (WebRoot); empty: none
    };
    static constexpr std::size_t kMaxRequestBytes = 1u << 20;

    explicit ContentServer(Settings settings);
    // Binds the socket; the port, or -1 when it cannot.
    int Bind();
    // Answers requests until Stop.
    void Run();
    void Stop() { mServer.stop(); }

    // A storage path that may be served: a known folder, then segments of letters,
    // digits, '_', '-' and '.', none empty, "." or "..".
    static bool IsServedPath(const std::string& path);

private:
    void ServeFile(const std::filesystem::path& file, httplib::Response& response) const;
    void LogLine(const httplib::Request& request, const httplib::Response& response);

    Settings mSettings;
    TokenSigner mSigner;
    AnalyticsSink mAnalytics;
    httplib::Server mServer;
    std::mutex mLogMutex;
};
