#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/services/HttpResponse.h"
#include "platform/services/HttpResponseReader.h"

struct curl_slist;

namespace tw {

// One HTTP request as the cloud back end makes it.
struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::string body;  // POST only
    std::string contentType = "application/json";
    std::vector<std::string> headers;  // extra "Name: value" lines
    long connectTimeoutMs = 2000;
    // The transfer fails when no byte has arrived for this long.
    long stallTimeoutMs = 5000;
    // The whole transfer, connection included.
    long timeoutMs = 30000;
    // The largest body taken, in bytes; a longer one fails while it arrives. -1: no limit.
    std::int64_t maxBytes = -1;
};

// Requests over libcurl's multi interface. Poll moves every transfer along without
// waiting and answers the finished ones, so it is called every frame on the main
// thread and every answer comes back there. A transfer takes at most kBytesPerPoll a
// poll (it waits paused for the next one), so a fast link never makes one frame long. Redirects are not followed (a 3xx
// is a failure) and only http and https are spoken. What arrives goes through an HttpResponseReader, which holds the
// byte limit and decides the outcome.
class HttpClient {
public:
    using Done = std::function<void(HttpResponse)>;
    static constexpr std::size_t kBytesPerPoll = 256 * 1024;

    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Drops the transfers under way without answering them.
    ~HttpClient();

    // Starts `request`; false when libcurl cannot start it (`done` is then never called).
    bool Start(const HttpRequest& request, Done done);
    // One request in a routine of its own that polls it every frame; `done` gets the
    // answer (a failed start answers as a failure).
    static Routine Fetch(HttpRequest request, Done done);
    void Poll();
    std::size_t Active() const { return mTransfers.size(); }

private:
    struct Transfer {
        void* easy = nullptr;
        std::string body;  // the request's, kept alive while libcurl sends it
        curl_slist* headers = nullptr;
        Done done;
        HttpResponseReader reader{-1};
        std::size_t takenThisFrame = 0;
        bool paused = false;
        long stallTimeoutMs = 0;
        std::chrono::steady_clock::time_point lastByte;
        // The page's transfer (src/platform/web): the browser answers between polls, and
        // the answer waits here for the next one.
        std::optional<HttpResponse> answer;
        bool headersRead = false;
        std::int64_t maxBytes = -1;
        long timeoutMs = 0;
        std::chrono::steady_clock::time_point startedAt;
    };
    struct FetchEvents;  // the page's transfer's handlers
    static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    void Finish(void* easy, HttpResponse response);

    void* mMulti = nullptr;                // CURLM
    std::map<void*, Transfer> mTransfers;  // by CURL easy handle
};

}  // namespace tw
