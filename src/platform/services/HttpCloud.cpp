/*
 * Carries sign-in, remote configuration, downloads, analytics and game-service calls to the
 * content server over HTTP. Calls build their request with Request and pass it to Send, or to
 * SendSignedIn when it needs the token in mToken. The frame pump drives Poll, which first runs
 * answers made locally and then moves the transfers along. Fetched configuration values can be
 * read only after ActivateFetched.
 */
#include "platform/services/HttpCloud.h"

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"

#include "platform/DataFolderFile.h"
#include "platform/Device.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/services/FramePump.h"

namespace tw {

namespace {
std::string BaseUrl() {
    std::string base = Device::ContentUrl();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

bool IsHttpUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }
}  // namespace

// The pump's callback holds `this`, so it must not outlive the object.
HttpCloud::~HttpCloud() { FramePump::Release(mPump); }

// A path set in mDeviceKeyFile wins over the data folder. An empty result means that the key is
// neither read nor kept.
std::filesystem::path HttpCloud::DeviceKeyFile() const {
    if (!mDeviceKeyFile.empty()) return mDeviceKeyFile;
    const std::filesystem::path folder = Device::PersistentDataPath();
    return folder.empty() ? std::filesystem::path() : folder / kDeviceKeyFileName;
}

// A missing or non-string field reads as empty, so a numeric user_id fails the sign-in. The device
// key is optional and does not affect `ok`.
CloudServices::SignIn HttpCloud::ParseSignIn(const std::string& body) {
    SignIn answer;
    const nlohmann::json document = ParseBoundedJson(body);
    const auto text = [&document](const char* key) -> std::string {
        if (!document.is_object() || !document.contains(key) || !document[key].is_string()) return "";
        return document[key].get<std::string>();
    };
    answer.userId = text("user_id");
    answer.token = text("token");
    answer.deviceKey = text("device_key");
    answer.ok = !answer.userId.empty() && !answer.token.empty();
    if (!answer.ok) answer.error = "the sign-in answer has no user id and token";
    return answer;
}

HttpRequest HttpCloud::Request(const std::string& method, const std::string& path, std::int64_t maxBytes) const {
    HttpRequest request;
    request.method = method;
    request.url = BaseUrl() + path;
    request.connectTimeoutMs = mTimeouts.connectMs;
    request.stallTimeoutMs = mTimeouts.stallMs;
    request.timeoutMs = mTimeouts.totalMs;
    request.maxBytes = maxBytes;
    return request;
}

// The caller is answered from a later Poll even when nothing could be started, so `done` does not
// run inside Send.
void HttpCloud::Send(HttpRequest request, HttpClient::Done done) {
    FramePump::Ensure(mPump, [this] { Poll(); });
    // Without a content address nothing is asked of the network.
    const auto answer = [this, done](HttpResponse response) {
        // The date is passed on before the caller's answer, and for failed responses as well when
        // they carry one.
        if (!response.date.empty() && onServerDate) onServerDate(response.date);
        done(std::move(response));
    };
    // When Start returns false it never calls `answer`, so the fallback below is the only one to
    // tell `done`.
    if (HasAddress() && mHttp.Start(request, answer)) return;
    Later([this, done] {
        HttpResponse failed;
        failed.error = HasAddress() ? "the request could not be started" : "no content address is set";
        done(failed);
    });
}

void HttpCloud::Later(std::function<void()> answer) {
    FramePump::Ensure(mPump, [this] { Poll(); });
    mLater.push_back(std::move(answer));
}

void HttpCloud::Poll() {
    std::vector<std::function<void()>> answers;
    // The list is swapped out first because an answer may call Later again; what it adds waits for
    // the next Poll instead of growing the vector being walked.
    answers.swap(mLater);
    for (auto& answer : answers) answer();
    mHttp.Poll();
}

bool HttpCloud::HasAddress() const { return IsHttpUrl(BaseUrl()); }

bool HttpCloud::Reachable() const { return Device::InternetReachability() != NetworkReachability::NotReachable; }

// Sends nothing: it only checks for a network and an address, and reports the missing network
// first when both fail.
void HttpCloud::Initialize(Answer done) {
    std::string problem;
    if (!Reachable())
        problem = "no network";
    else if (!HasAddress())
        problem = "no content address is set";
    Later([done = std::move(done), problem] { done(problem.empty(), problem); });
}

void HttpCloud::SignInAnonymously(std::function<void(const SignIn&)> done) {
    HttpRequest request = Request("POST", "/auth/anonymous", kMaxSignInBytes);
    const std::filesystem::path keyFile = DeviceKeyFile();
    const std::string kept = keyFile.empty() ? "" : DataFolderFile::Read(keyFile, kMaxSignInBytes).bytes;
    // Starts as an object because a default json value is null and would be sent as "null";
    // without a kept key the body is "{}".
    nlohmann::json body = nlohmann::json::object();
    if (!kept.empty()) body["device_key"] = kept;
    request.body = body.dump();
    // The key file and kept key are captured by value, since the answer comes frames after this
    // method has returned.
    Send(std::move(request), [this, keyFile, kept, done = std::move(done)](const HttpResponse& response) {
        if (!response.ok) {
            SignIn failed;
            failed.error = response.error;
            done(failed);
            return;
        }
        const SignIn answer = ParseSignIn(response.body);
        // Stored before `done` runs, because the retry in SendSignedIn reads mToken from inside
        // that callback.
        if (answer.ok) mToken = answer.token;
        // The file is written only when the server gave a key that differs from the kept one, with
        // mode 0600 so that only its owner can read it. A failed write does not fail the sign-in.
        if (answer.ok && !keyFile.empty() && !answer.deviceKey.empty() && answer.deviceKey != kept) {
            if (const DurableFile::Result written = DurableFile::Replace(keyFile, answer.deviceKey, 0600); !written)
                Log::Warning("[HttpCloud] the device key could not be kept (" + written.Reason() +
                             "); the next start signs in as a new player");
        }
        done(answer);
    });
}

void HttpCloud::SendSignedIn(HttpRequest request, HttpClient::Done done) {
    // The token goes on a copy. `request` stays without it, so the retry carries one Authorization
    // line with the new token, not the old one as well.
    HttpRequest first = request;
    // With no token yet the request still goes out bare, and a 401 answer then leads to the first
    // sign-in.
    if (!mToken.empty()) first.headers.push_back("Authorization: Bearer " + mToken);
    Send(std::move(first), [this, request = std::move(request), done = std::move(done)](HttpResponse response) {
        if (response.status != 401) return done(std::move(response));
        // The token is missing or has run out: sign in again, then try once more.
        SignInAnonymously([this, request, done](const SignIn& answer) {
            if (!answer.ok) {
                HttpResponse refused;
                refused.status = 401;
                refused.error = "signing in again failed: " + answer.error;
                return done(refused);
            }
            HttpRequest again = request;
            again.headers.push_back("Authorization: Bearer " + mToken);
            // Uses Send and not SendSignedIn, so a second 401 goes to the caller instead of
            // starting another round of sign-ins.
            Send(std::move(again), done);
        });
    });
}

void HttpCloud::FetchRemoteConfig(Answer done) {
    Send(Request("GET", "/remote-config.json", kMaxRemoteConfigBytes),
         [this, done = std::move(done)](const HttpResponse& response) {
             if (!response.ok) return done(false, response.error);
             std::string problem;
             std::optional<RemoteConfigDocument::Values> values = RemoteConfigDocument::Parse(response.body, problem);
             if (!values) return done(false, "the remote configuration is unusable: " + problem);
             // Reached only with a usable document; a failed fetch or parse leaves the values
             // fetched earlier in place.
             mFetched = std::move(*values);
             done(true, "");
         });
}

// A copy, not a move, so activating again without a new fetch keeps the same values.
void HttpCloud::ActivateFetched() { mActive = mFetched; }

// An unknown key and a key with an empty value look the same to the caller.
std::string HttpCloud::RemoteValue(const std::string& key) const {
    const auto found = mActive.find(key);
    return found == mActive.end() ? "" : found->second;
}

void HttpCloud::Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) {
    // Checked before the path is joined to the URL; a refused path is still answered through
    // Later, as Send answers its own failures.
    if (!IsStoragePath(path)) {
        Later([done = std::move(done)] { done({false, "", "not a storage path"}); });
        return;
    }
    Send(Request("GET", "/storage/" + path, maxBytes), [done = std::move(done)](HttpResponse response) {
        done({response.ok, std::move(response.body), std::move(response.error)});
    });
}

void HttpCloud::UploadAnalytics(std::string batch, Answer done) {
    // The limit bounds the server's answer, not the batch being sent.
    HttpRequest request = Request("POST", "/analytics", kMaxSignInBytes);
    request.body = std::move(batch);
    SendSignedIn(std::move(request),
                 [done = std::move(done)](const HttpResponse& response) { done(response.ok, response.error); });
}

void HttpCloud::CallGameService(const std::string& path, std::string body, std::function<void(ServiceReply)> done) {
    // The body picks the method: an empty one makes a GET, anything else a POST.
    HttpRequest request = Request(body.empty() ? "GET" : "POST", path, kMaxServiceBytes);
    request.body = std::move(body);
    SendSignedIn(std::move(request), [done = std::move(done)](HttpResponse response) {
        // The status goes along with the error so that the caller can tell one kind of refusal
        // from another.
        done({response.status, std::move(response.body), std::move(response.error)});
    });
}

}  // namespace tw
