/*
 * Records each request at once and answers it later from the fields the test sets. Requests pass a
 * closure to Queue, and Release runs the waiting closures in order, called by the pump or by the
 * test. Sign-in, fetch and download read their fields when the closure runs, so a change made
 * after the request still counts, while CallGameService picks its reply at the call. Fetched
 * values reach RemoteValue only through ActivateFetched.
 */
#include "platform/services/ScriptedCloud.h"

#include <algorithm>
#include <iterator>

#include "platform/Device.h"
#include "platform/services/FramePump.h"

namespace tw {

ScriptedCloud::~ScriptedCloud() { FramePump::Release(mPump); }

void ScriptedCloud::Queue(std::function<void()> answer) {
    // The flag is read each time the pump runs, so clearing it lets the held answers go.
    FramePump::Ensure(mPump, [this] {
        if (!holdAnswers) Release();
    });
    mWaiting.push_back(std::move(answer));
}

void ScriptedCloud::Release(std::size_t count) {
    const auto end = mWaiting.begin() + static_cast<std::ptrdiff_t>(std::min(count, mWaiting.size()));
    // Moved out before any runs: an answer may make a new request, which would grow mWaiting
    // during the loop. That request waits for the next Release.
    std::vector<std::function<void()>> answers(std::make_move_iterator(mWaiting.begin()), std::make_move_iterator(end));
    mWaiting.erase(mWaiting.begin(), end);
    for (auto& answer : answers) answer();
}

bool ScriptedCloud::Reachable() const { return Device::InternetReachability() != NetworkReachability::NotReachable; }

void ScriptedCloud::Initialize(Answer done) {
    ++initializations;
    Queue([this, done = std::move(done)] { done(available, available ? "" : "scripted: unavailable"); });
}

void ScriptedCloud::SignInAnonymously(std::function<void(const SignIn&)> done) {
    ++signIns;
    Queue([this, done = std::move(done)] { done(signIn); });
}

void ScriptedCloud::FetchRemoteConfig(Answer done) {
    ++fetches;
    Queue([this, done = std::move(done)] {
        // A failed fetch leaves the earlier fetched values in place.
        if (fetchOk) mFetched = published;
        done(fetchOk, fetchOk ? "" : "scripted: fetch failed");
    });
}

std::string ScriptedCloud::RemoteValue(const std::string& key) const {
    const auto found = mActive.find(key);
    return found == mActive.end() ? "" : found->second;
}

void ScriptedCloud::Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) {
    downloads.push_back(path);
    Queue([this, path, maxBytes, done = std::move(done)] {
        const auto found = storage.find(path);
        if (found == storage.end()) return done({false, "", "HTTP 404"});
        // A file of exactly maxBytes passes: with a limit of 10, 10 bytes arrive and 11 fail.
        if (static_cast<std::int64_t>(found->second.size()) > maxBytes) return done({false, "", "too large"});
        done({true, found->second, ""});
    });
}

void ScriptedCloud::UploadAnalytics(std::string batch, Answer done) {
    uploads.push_back(std::move(batch));
    Queue([done = std::move(done)] { done(true, ""); });
}

void ScriptedCloud::CallGameService(const std::string& path, std::string body, std::function<void(ServiceReply)> done) {
    serviceCalls.emplace_back(path, std::move(body));
    const auto set = serviceAnswers.find(path);
    const std::pair<long, std::string> reply =
        set != serviceAnswers.end() ? set->second : std::pair{serviceStatus, serviceBody};
    // The body goes along only with a 2xx status; a 404 arrives with an empty one, whatever the
    // test set.
    Queue([reply, done = std::move(done)] { done({reply.first, reply.first / 100 == 2 ? reply.second : "", ""}); });
}

}  // namespace tw
