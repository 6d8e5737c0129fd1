/*
 * Stands between the game and the service backends: it starts the cloud, signs a user in, and
 * passes remote values, downloads and crash notes through. Init queues its callers,
 * InitializeCloud runs one start-up for the whole queue, and Answer settles the flags and releases
 * them. The answers to start-up, sign-in, fetch and download hold a Ref to this component and are
 * dropped without calling back when it has gone. The failure paths share SaidNoAddress, which
 * replaces their own messages when no content address is set.
 */
#include "content/CloudAccess.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/CloudServices.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "playerdata/TrustedClock.h"

namespace {
bool Offline() { return !CloudAccess::IsReachable(); }
}  // namespace

bool CloudAccess::IsReachable() { return tw::ServiceBackends::Cloud().Reachable(); }

CloudAccess& CloudAccess::Ensure() {
    if (CloudAccess* wrapper = Instance()) return *wrapper;
    return *tw::GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
}

// Only a running start-up is joined; `_initialized` is not looked at, so a call after a finished
// one runs the sequence again. The callback is queued before that test so that a joining caller is
// answered too.
void CloudAccess::Init(std::function<void(bool)> OnComplete) {
    if (OnComplete) _initWaiting.push_back(std::move(OnComplete));
    if (_initializing) return;
    _initializing = true;
    InitializeCloud();
}

void CloudAccess::InitializeCloud() {
    tw::Ref<CloudAccess> self(this);
    // The gifts and video rewards are timed by the time the server states.
    tw::ServiceBackends::Cloud().onServerDate = [](const std::string& date) { TrustedClock::ServerSaid(date); };
    try {
        tw::ServiceBackends::Cloud().Initialize([self](bool ok, const std::string& error) {
            CloudAccess* wrapper = self.Get();
            if (!wrapper) return;
            // A failed start skips the analytics, crash and message set-up but still answers, so
            // the waiting callers are released.
            if (!ok) {
                if (!wrapper->SaidNoAddress())
                    tw::Log::Warning("[CloudAccess] Init(): the cloud is unavailable: " + error);
                wrapper->Answer(false);
                return;
            }
            tw::Analytics& analytics = tw::ServiceBackends::AnalyticsService();
            analytics.SetAnalyticsCollectionEnabled(true);
            tw::ServiceBackends::Crashes().SetErrorsOnly();
            wrapper->SetUpMessaging();
            // No social-network token is ever held by this build, so no social sign-in follows.
            wrapper->Answer(true);
        });
    } catch (const std::exception& error) {
        // Without this answer a throw would leave `_initializing` set, and later Init calls would
        // only queue behind a run that never ends.
        tw::Log::Error(std::string("[CloudAccess] Init(): ") + error.what());
        Answer(false);
    }
}

void CloudAccess::Answer(bool ok) {
    _initialized = ok;
    _initializing = false;
    std::vector<std::function<void(bool)>> waiting;
    // The flags are settled and the list is emptied before anyone is called: a callback that calls
    // Init again then starts a new run and adds to a fresh list, not to the one being walked.
    waiting.swap(_initWaiting);
    for (auto& answer : waiting) answer(ok);
}

// The outcomes are only logged; start-up is answered without waiting for them.
void CloudAccess::SetUpMessaging() {
    tw::PushMessaging& messaging = tw::ServiceBackends::Messaging();
    if (const std::string topic = tw::ServiceSettings::Get(kTopicSetting); !topic.empty())
        messaging.Subscribe(topic, [](bool ok) { LogTaskCompletion(ok, "SubscribeAsync"); });
    messaging.RequestPermission([](bool ok) { LogTaskCompletion(ok, "RequestPermissionAsync"); });
    if (!messaging.AutoInitEnabled()) messaging.SetAutoInitEnabled(true);
}

bool CloudAccess::SaidNoAddress() {
    if (tw::ServiceBackends::Cloud().HasAddress()) return false;
    // The message appears once, but true is returned each time, so callers go on leaving out their
    // own.
    if (!_saidNoAddress)
        tw::Log::Info("[CloudAccess] no content address is set: the cloud is not used and the built-in values stay");
    _saidNoAddress = true;
    return true;
}

bool CloudAccess::LogTaskCompletion(bool ok, const std::string& operation) {
    tw::Log::Info("[CloudAccess] " + operation + (ok ? " completed" : " failed"));
    return ok;
}

// After a sign-in that brought an empty id this gives "" while IsSignIn() says false; nothing is
// given only when no sign-in has succeeded.
std::optional<std::string> CloudAccess::GetUserId() const {
    if (!_user) return std::nullopt;
    return _user->userId;
}

void CloudAccess::SignInAnonymous(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (Offline()) {  // nothing is asked of the network
        if (onFail) onFail();
        return;
    }
    tw::Ref<CloudAccess> self(this);
    tw::ServiceBackends::Cloud().SignInAnonymously(
        [self, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const tw::CloudServices::SignIn& answer) {
            CloudAccess* wrapper = self.Get();
            if (!wrapper) return;
            if (!answer.ok) {
                if (!wrapper->SaidNoAddress()) tw::Log::Info("[CloudAccess] SignInAnonymous(): " + answer.error);
                if (onFail) onFail();
                return;
            }
            // Replaced only on success, so a failed new attempt leaves the earlier user signed in.
            wrapper->_user = User{answer.userId, answer.token};
            if (onSuccess) onSuccess();
        });
}

void CloudAccess::FetchRemoteValues(std::function<void()> Oncomplete) {
    if (Offline()) return;
    tw::Ref<CloudAccess> self(this);
    tw::ServiceBackends::Cloud().FetchRemoteConfig(
        [self, Oncomplete = std::move(Oncomplete)](bool ok, const std::string& error) {
            if (!self) return;
            // Activation comes before `Oncomplete`, so the callback already reads the new values
            // through RemoteGetValue; after a failed fetch it reads the earlier ones.
            if (ok)
                tw::ServiceBackends::Cloud().ActivateFetched();
            else if (!self->SaidNoAddress())
                tw::Log::Warning("[CloudAccess] FetchRemoteValues(): " + error + "; the last values stay");
            if (Oncomplete) Oncomplete();
        });
}

std::string CloudAccess::RemoteGetValue(const std::string& key) const {
    return tw::ServiceBackends::Cloud().RemoteValue(key);
}

// `callback` is called untested, so it must not be empty. Reachability is not checked here; the
// request goes to the backend either way.
void CloudAccess::DownloadFileFromPath(const std::string& path, std::int64_t maxFileSize,
                                       std::function<void(bool, std::optional<std::string>)> callback) {
    tw::Log::Info("[CloudAccess] DownloadFileFromPath(): " + path);
    tw::Ref<CloudAccess> self(this);
    // The limit goes from KiB to bytes: 20 becomes 20 * 1024 = 20480.
    tw::ServiceBackends::Cloud().Download(
        path, maxFileSize * 1024, [self, path, callback = std::move(callback)](tw::CloudServices::File file) {
            if (!self) return;
            if (!file.ok) {
                tw::Log::Info("[CloudAccess] DownloadFileFromPath(): " + path + ": " + file.error);
                callback(false, std::nullopt);
                return;
            }
            tw::Log::Info("[CloudAccess] DownloadFileFromPath(): " + path + " done");
            callback(true, std::move(file.bytes));
        });
}

void CloudAccess::WriteCustomLog(const std::string& s) { tw::ServiceBackends::Crashes().Log(s); }

void CloudAccess::SetCustomKey(const std::string& key, const std::string& value) {
    tw::ServiceBackends::Crashes().SetCustomKey(key, value);
}

void CloudAccess::SetCrashReportUserId(const std::string& id) { tw::ServiceBackends::Crashes().SetUserId(id); }
