/*
 * Sends one POST at a time and reports its outcome by polling. Start sets up an easy handle on a
 * multi handle that is kept for later requests, and the object counts as busy while mEasy is set.
 * Poll advances the transfer, and on completion builds the result and calls Release, which makes
 * the object ready for another Start.
 */
#include "platform/services/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace tw {

namespace {
// This once flag is local to the file, so libcurl's global setup may also run elsewhere; libcurl
// counts repeated calls.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
// The answer's body is not needed.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
}  // namespace

// The request must leave the multi handle before that handle is freed.
HttpPost::~HttpPost() {
    Release();
    if (mMulti) curl_multi_cleanup(mMulti);
}

bool HttpPost::Start(const std::string& url, std::string body, long connectTimeoutMs, long timeoutMs) {
    if (Busy()) return false;
    EnsureCurl();
    if (!mMulti) mMulti = curl_multi_init();
    CURL* easy = curl_easy_init();
    if (!mMulti || !easy) {
        if (easy) curl_easy_cleanup(easy);
        return false;
    }
    mBody = std::move(body);
    mHeaders = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so mBody must stay unchanged until Release.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mBody.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, mHeaders);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);  // one request now and then: no idle connection kept
    if (curl_multi_add_handle(mMulti, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(mHeaders);
        mHeaders = nullptr;
        return false;
    }
    // Set only after every step has succeeded, so a failed Start leaves Busy false and can be
    // tried again.
    mEasy = easy;
    return true;
}

std::optional<HttpPost::Result> HttpPost::Poll() {
    if (!Busy()) return std::nullopt;
    int running = 0;
    curl_multi_perform(mMulti, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != mEasy) continue;
        Result result;
        // The status is read before Release frees the handle. It is filled in even when the
        // transfer failed, for example when a timeout struck after the headers came.
        curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &result.status);
        // A transport error takes precedence over the status. Redirects are not followed by
        // default, so a 302 ends as the failure "HTTP 302".
        if (message->data.result != CURLE_OK)
            result.error = curl_easy_strerror(message->data.result);
        else if (result.status < 200 || result.status >= 300)
            result.error = "HTTP " + std::to_string(result.status);
        result.ok = result.error.empty();
        Release();
        return result;
    }
    return std::nullopt;
}

// Can be called when nothing is under way. The handle is freed first because it still refers to
// the header list and the body.
void HttpPost::Release() {
    if (mEasy) {
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        mEasy = nullptr;
    }
    if (mHeaders) curl_slist_free_all(mHeaders);
    mHeaders = nullptr;
    mBody.clear();
}

}  // namespace tw
