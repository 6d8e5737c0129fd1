#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/HttpClient.h"

namespace tw {

// The page's transfer: the browser's own (emscripten's Fetch, an XMLHttpRequest underneath).
// The browser hands over the whole body when the transfer ends and answers between
// frames; what it answers is kept on the transfer and handed on at the next Poll, so
// answers come back in the game's frame as on the desktop. The same HttpResponseReader
// decides the outcome. What differs: the browser follows a redirect itself, so one that
// happened is refused at the end; it cannot tell the connection from the wait for the
// first byte, so the stall time-out covers both; and a compressed answer's length is
// the compressed one, so then only the body's own size is held to the limit.
namespace {
using SteadyClock = std::chrono::steady_clock;

// clang-format off
EM_JS(int, FetchWasRedirected, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    return xhr && xhr.responseURL && xhr.responseURL !== xhr.url_ ? 1 : 0;
});
// Closing a fetch frees it but leaves its XMLHttpRequest running, whose later events would
// then write into the freed fetch and call back with it (reading headers of a transfer that
// is gone): the request is stopped, and told nothing more, first.
EM_JS(void, StopRequest, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});
// clang-format on

// Stops `fetch`'s request if it is still under way, then frees it without calling back.
void Close(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;  // closing one under way calls its error handler at once
    StopRequest(fetch->id);
    emscripten_fetch_close(fetch);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view HeaderName(std::string_view line) { return line.substr(0, std::min(line.find(':'), line.size())); }

std::string ResponseHeaders(emscripten_fetch_t* fetch) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return {};
    std::string text(length, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), length);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The status line and the header lines, once: false when the reader refuses them.
bool ReadHeaders(emscripten_fetch_t* fetch, HttpResponseReader& reader) {
    if (fetch->status == 0) return true;  // no answer came: the transport error says why
    if (!reader.Header("HTTP/1.1 " + std::to_string(fetch->status) + "\r\n")) return false;
    const std::string text = ResponseHeaders(fetch);
    const bool compressed =
        text.find("content-encoding:") != std::string::npos || text.find("Content-Encoding:") != std::string::npos;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end + (end < rest.size() ? 1 : 0));
        rest.remove_prefix(line.size());
        if (line.find_first_not_of("\r\n") == std::string_view::npos) continue;
        if (compressed && SameLetters(HeaderName(line), "Content-Length")) continue;
        if (!reader.Header(line)) return false;
    }
    return reader.Header("\r\n");
}
}  // namespace

struct HttpClient::FetchEvents {
    static Transfer* Of(emscripten_fetch_t* fetch) { return static_cast<Transfer*>(fetch->userData); }

    static void Answer(Transfer& transfer, std::string transportError) {
        if (!transfer.answer) transfer.answer = transfer.reader.Finish(std::move(transportError));
    }

    static void Headers(emscripten_fetch_t* fetch) {
        Transfer* transfer = Of(fetch);
        if (!transfer || transfer->answer || fetch->readyState < 2) return;
        transfer->lastByte = SteadyClock::now();
        if (!transfer->headersRead) {
            transfer->headersRead = true;
            if (!ReadHeaders(fetch, transfer->reader)) Answer(*transfer, "");
        }
    }

    static void Progress(emscripten_fetch_t* fetch) {
        Transfer* transfer = Of(fetch);
        if (!transfer || transfer->answer) return;
        Headers(fetch);
        // The bytes that came so far (compressed ones when the answer is compressed).
        if (transfer->maxBytes < 0 || static_cast<std::int64_t>(fetch->dataOffset) <= transfer->maxBytes) return;
        HttpResponse tooLong;
        tooLong.status = fetch->status;
        tooLong.error = "the answer is longer than " + std::to_string(transfer->maxBytes) + " bytes";
        transfer->answer = std::move(tooLong);
    }

    static void Ended(emscripten_fetch_t* fetch) {
        Transfer* transfer = Of(fetch);
        if (!transfer || transfer->answer) return;
        Headers(fetch);
        if (transfer->answer) return;
        if (fetch->status == 0) {
            const auto spent = SteadyClock::now() - transfer->startedAt;
            const bool late = spent >= std::chrono::milliseconds(transfer->timeoutMs);
            Answer(*transfer, late ? "timed out after " + std::to_string(transfer->timeoutMs) + " ms"
                                   : "the request failed (no connection, or refused by the browser)");
            return;
        }
        if (FetchWasRedirected(fetch->id)) {
            Answer(*transfer, "the answer came from a redirect, which is not followed");
            return;
        }
        // A body the reader refuses (past the limit) is answered as such by Finish.
        if (fetch->data) transfer->reader.Body({fetch->data, static_cast<std::size_t>(fetch->numBytes)});
        Answer(*transfer, "");
    }
};

HttpClient::~HttpClient() {
    for (auto& transfer : mTransfers) Close(static_cast<emscripten_fetch_t*>(transfer.first));
}

bool HttpClient::Start(const HttpRequest& request, Done done) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, request.method == "POST" ? "POST" : "GET",
                 sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeoutMs);
    attributes.onsuccess = &FetchEvents::Ended;
    attributes.onerror = &FetchEvents::Ended;
    attributes.onprogress = &FetchEvents::Progress;
    attributes.onreadystatechange = &FetchEvents::Headers;

    // "Name: value" lines become the name, value pairs the fetch copies for itself.
    std::vector<std::string> fields;
    if (request.method == "POST") fields.insert(fields.end(), {"Content-Type", request.contentType});
    for (const std::string& header : request.headers) {
        const std::size_t colon = header.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = header.find_first_not_of(' ', colon + 1);
        fields.push_back(header.substr(0, colon));
        fields.push_back(value == std::string::npos ? "" : header.substr(value));
    }
    std::vector<const char*> pointers;
    for (const std::string& field : fields) pointers.push_back(field.c_str());
    pointers.push_back(nullptr);
    attributes.requestHeaders = pointers.data();

    Transfer transfer;
    transfer.done = std::move(done);
    transfer.reader = HttpResponseReader(request.maxBytes);
    transfer.maxBytes = request.maxBytes;
    transfer.stallTimeoutMs = request.stallTimeoutMs;
    transfer.timeoutMs = request.timeoutMs;
    transfer.startedAt = transfer.lastByte = SteadyClock::now();
    transfer.body = request.method == "POST" ? request.body : std::string();
    // The fetch calls back only between frames, so the transfer is in place before it can answer;
    // it is kept under the fetch's handle once there is one.
    auto [slot, added] = mTransfers.emplace(nullptr, std::move(transfer));
    Transfer& placed = slot->second;
    attributes.userData = &placed;
    if (request.method == "POST") {
        attributes.requestData = placed.body.data();
        attributes.requestDataSize = placed.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (!fetch) {
        mTransfers.erase(slot);
        return false;
    }
    auto node = mTransfers.extract(slot);
    node.key() = fetch;
    node.mapped().easy = fetch;
    mTransfers.insert(std::move(node));
    return true;
}

void HttpClient::Poll() {
    const SteadyClock::time_point now = SteadyClock::now();
    std::vector<std::pair<void*, HttpResponse>> finished;
    for (auto& [handle, transfer] : mTransfers) {
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - transfer.lastByte).count();
        if (!transfer.answer && transfer.stallTimeoutMs > 0 && quiet > transfer.stallTimeoutMs)
            transfer.answer = transfer.reader.Finish("no data for " + std::to_string(transfer.stallTimeoutMs) + " ms");
        if (transfer.answer) finished.emplace_back(handle, std::move(*transfer.answer));
    }
    // Answers last: an answer may start new requests.
    for (auto& [handle, response] : finished) Finish(handle, std::move(response));
}

void HttpClient::Finish(void* handle, HttpResponse response) {
    const auto found = mTransfers.find(handle);
    Transfer transfer = std::move(found->second);
    mTransfers.erase(found);
    Close(static_cast<emscripten_fetch_t*>(handle));  // stops one still under way (a stall, a body past the limit)
    if (transfer.done) transfer.done(std::move(response));
}

}  // namespace tw
