#pragma once
#include <optional>
#include <string>

struct curl_slist;

namespace tw {

// One JSON POST at a time over libcurl's multi interface. Poll moves it along
// without waiting, so it can be called every frame on the main thread.
class HttpPost {
public:
    struct Result {
        bool ok = false;  // transfer done with a 2xx answer
        long status = 0;  // HTTP status, 0 when none came
        std::string error;
    };

    HttpPost() = default;
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;
    ~HttpPost();

    bool Busy() const { return mEasy != nullptr; }
    // Starts a POST of `body` (application/json); false when one is already under way
    // or libcurl cannot start it.
    bool Start(const std::string& url, std::string body, long connectTimeoutMs, long timeoutMs);
    // The outcome once the request has finished, else nothing yet.
    std::optional<Result> Poll();

private:
    void Release();

    void* mMulti = nullptr;  // CURLM
    void* mEasy = nullptr;   // CURL
    curl_slist* mHeaders = nullptr;
    std::string mBody;
};

}  // namespace tw
