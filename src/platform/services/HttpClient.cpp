/*
 * Runs HTTP transfers side by side on one libcurl multi handle. Start makes an easy handle and a
 * Transfer stored under it. Poll lets libcurl work, and the static callbacks then feed each
 * Transfer's reader. Poll gathers the finished and stalled transfers, and Finish frees each one
 * and hands over its response.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

namespace tw {

namespace {
using SteadyClock = std::chrono::steady_clock;

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before it is cleaned up, and its header list is
    // freed last because libcurl does not copy the list.
    for (auto& [easy, transfer] : mTransfers) {
        curl_multi_remove_handle(mMulti, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
    }
    if (mMulti) curl_multi_cleanup(mMulti);
}

std::size_t HttpClient::ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // Headers count as a sign of life too, so they restart the stall clock.
    transfer.lastByte = SteadyClock::now();
    return transfer.reader.Header({data, bytes}) ? bytes : 0;  // 0: libcurl stops the transfer
}

std::size_t HttpClient::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // The budget is tested before a chunk is counted, so the last chunk may pass it: at 262,143
    // bytes a 16 KB chunk is still taken, and the one after it pauses the transfer.
    if (transfer.takenThisFrame >= kBytesPerPoll) {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;  // the same bytes come again once resumed
    }
    // Returning 0 for a chunk the reader refuses makes libcurl end the transfer with an error,
    // which Poll then collects like any other result.
    if (!transfer.reader.Body({data, bytes})) return 0;
    transfer.takenThisFrame += bytes;
    transfer.lastByte = SteadyClock::now();
    return bytes;
}

bool HttpClient::Start(const HttpRequest& request, Done done) {
    EnsureCurl();
    if (!mMulti) mMulti = curl_multi_init();
    CURL* easy = curl_easy_init();
    if (!mMulti || !easy) {
        if (easy) curl_easy_cleanup(easy);
        return false;
    }
    // libcurl keeps a pointer to this Transfer for its callbacks. Map elements do not move when
    // others are added or erased, so it stays valid until the entry itself goes.
    Transfer& transfer = mTransfers[easy];
    transfer.easy = easy;
    transfer.done = std::move(done);
    transfer.reader = HttpResponseReader(request.maxBytes);
    transfer.stallTimeoutMs = request.stallTimeoutMs;
    transfer.lastByte = SteadyClock::now();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    if (request.method == "POST") {
        transfer.body = request.body;
        transfer.headers = curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so it must point into the Transfer's own body and not
        // into `request`, which may be gone after Start returns. The size is given apart so that
        // zero bytes in the body do not cut it short.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    }
    for (const std::string& header : request.headers)
        transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::ReceiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (curl_multi_add_handle(mMulti, easy) != CURLM_OK) {
        // The list is freed before the erase, which ends the life of `transfer`.
        curl_slist_free_all(transfer.headers);
        mTransfers.erase(easy);
        curl_easy_cleanup(easy);
        return false;
    }
    return true;
}

void HttpClient::Poll() {
    if (mTransfers.empty()) return;
    for (auto& [easy, transfer] : mTransfers) {
        transfer.takenThisFrame = 0;
        if (transfer.paused) {
            // Cleared before resuming, because curl_easy_pause may deliver the held bytes at once
            // and Receive may set the flag again.
            transfer.paused = false;
            curl_easy_pause(easy, CURLPAUSE_CONT);
        }
    }
    int running = 0;
    curl_multi_perform(mMulti, &running);
    // Gathered first and answered later: finishing a transfer here would change mTransfers and
    // invalidate the message being read.
    std::vector<std::pair<void*, HttpResponse>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = mTransfers.find(message->easy_handle);
        if (found == mTransfers.end()) continue;
        const CURLcode result = message->data.result;
        finished.emplace_back(message->easy_handle,
                              found->second.reader.Finish(result == CURLE_OK ? "" : curl_easy_strerror(result)));
    }
    // Checked after curl_multi_perform, so bytes that waited through a long frame refresh lastByte
    // first. With a limit of 5000 ms, 5000 quiet milliseconds pass and 5001 fail; a limit of 0
    // turns the check off.
    const SteadyClock::time_point now = SteadyClock::now();
    for (auto& [easy, transfer] : mTransfers) {
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer.lastByte).count();
        // A transfer already gathered must not be added twice, since Finish expects to find its
        // entry in the map.
        const bool listed =
            std::any_of(finished.begin(), finished.end(), [e = easy](const auto& f) { return f.first == e; });
        if (!listed && transfer.stallTimeoutMs > 0 && quiet > transfer.stallTimeoutMs) {
            finished.emplace_back(
                easy, transfer.reader.Finish("no data for " + std::to_string(transfer.stallTimeoutMs) + " ms"));
        }
    }
    // Answers last: an answer may start new requests.
    for (auto& [easy, response] : finished) Finish(easy, std::move(response));
}

void HttpClient::Finish(void* easy, HttpResponse response) {
    const auto found = mTransfers.find(easy);
    // The Transfer is moved out and its handles are released before `done` runs, so a callback
    // that starts another request finds this one fully gone.
    Transfer transfer = std::move(found->second);
    mTransfers.erase(found);
    curl_multi_remove_handle(mMulti, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer.headers);
    if (transfer.done) transfer.done(std::move(response));
}

}  // namespace tw
