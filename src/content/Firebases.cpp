/*
 * Wraps the platform's cloud, analytics, crash-report and push services in one component that
 * covers start-up, anonymous sign-in, remote values and file downloads. Init gathers callers while
 * a start-up runs; _Answer then records the result and calls them together. Each cloud request
 * with a callback carries a Ref to this component and drops the answer when the Ref no longer
 * resolves. FecthValue activates what it fetched, and RemoteGetValue reads it by key.
 */
#include "content/Firebases.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/CloudServices.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"

namespace {
bool Offline() { return !Firebases::IsReachable(); }
}  // namespace

bool Firebases::IsReachable() { return tw::ServiceBackends::Cloud().Reachable(); }

Firebases& Firebases::Ensure() {
    if (Firebases* wrapper = Instance()) return *wrapper;
    return *tw::GameObject::Create("Firebases")->AddComponent<Firebases>();
}

// Two calls made before the answer share a single start-up, and both hear its result. An empty
// OnComplete is not queued, so _Answer can call every entry without testing it.
void Firebases::Init(std::function<void(bool)> OnComplete) {
    if (OnComplete) _initWaiting.push_back(std::move(OnComplete));
    if (_firebaseInitializing) return;
    // Set before the start-up begins, because the answer may arrive inside the call and _Answer
    // must be the last to write this flag.
    _firebaseInitializing = true;
    _InitializeFirebase();
}

void Firebases::_InitializeFirebase() {
    tw::Ref<Firebases> self(this);
    try {
        tw::ServiceBackends::Cloud().Initialize([self](bool ok, const std::string& error) {
            Firebases* wrapper = self.Get();
            if (!wrapper) return;
            if (!ok) {
                if (!wrapper->_SaidNoAddress())
                    tw::Log::Warning("[Firebases] Init(): the cloud is unavailable: " + error);
                wrapper->_Answer(false);
                return;
            }
            tw::Analytics& analytics = tw::ServiceBackends::AnalyticsService();
            analytics.SetAnalyticsCollectionEnabled(true);
            tw::ServiceBackends::Crashes().SetErrorsOnly();
            wrapper->_SetUpMessaging();
            // No social-network token is ever held by this build, so no social sign-in follows.
            wrapper->_Answer(true);
        });
    } catch (const std::exception& error) {
        // A start-up that throws must still reach _Answer: otherwise _firebaseInitializing would
        // stay true, and every later Init would queue its caller and return.
        tw::Log::Error(std::string("[Firebases] Init(): ") + error.what());
        _Answer(false);
    }
}

// Both flags are settled before anyone is called, so a callback sees the finished state and may
// call Init again.
void Firebases::_Answer(bool ok) {
    _firebaseInitialized = ok;
    _firebaseInitializing = false;
    std::vector<std::function<void(bool)>> waiting;
    // The list is emptied by the swap before the loop: a callback that calls Init appends to
    // _initWaiting, which would invalidate the iteration if the loop ran over that member.
    waiting.swap(_initWaiting);
    for (auto& answer : waiting) answer(ok);
}

void Firebases::_SetUpMessaging() {
    tw::PushMessaging& messaging = tw::ServiceBackends::Messaging();
    if (const std::string topic = tw::ServiceSettings::Get(kTopicSetting); !topic.empty())
        messaging.Subscribe(topic, [](bool ok) { _LogTaskCompletion(ok, "SubscribeAsync"); });
    messaging.RequestPermission([](bool ok) { _LogTaskCompletion(ok, "RequestPermissionAsync"); });
    if (!messaging.AutoInitEnabled()) messaging.SetAutoInitEnabled(true);
}

// True when the cloud has no address, which callers take as the sign to leave out their own
// message. The reason is logged on the first such call only.
bool Firebases::_SaidNoAddress() {
    if (tw::ServiceBackends::Cloud().HasAddress()) return false;
    if (!_saidNoAddress)
        tw::Log::Info("[Firebases] no content address is set: the cloud is not used and the built-in values stay");
    _saidNoAddress = true;
    return true;
}

bool Firebases::_LogTaskCompletion(bool ok, const std::string& operation) {
    tw::Log::Info("[Firebases] " + operation + (ok ? " completed" : " failed"));
    return ok;
}

// Empty until a sign-in has succeeded; a later failed one leaves the earlier user in place.
std::optional<std::string> Firebases::GetUserId() const {
    if (!_user) return std::nullopt;
    return _user->userId;
}

void Firebases::SignInAnonymous(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (Offline()) {  // nothing is asked of the network
        if (onFail) onFail();
        return;
    }
    tw::Ref<Firebases> self(this);
    tw::ServiceBackends::Cloud().SignInAnonymously(
        [self, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const tw::CloudServices::SignIn& answer) {
            Firebases* wrapper = self.Get();
            if (!wrapper) return;
            if (!answer.ok) {
                if (!wrapper->_SaidNoAddress()) tw::Log::Info("[Firebases] SignInAnonymous(): " + answer.error);
                if (onFail) onFail();
                return;
            }
            // Stored before onSuccess runs, so that GetUserId already answers inside it.
            wrapper->_user = User{answer.userId, answer.token};
            if (onSuccess) onSuccess();
        });
}

// Offline, it returns without calling Oncomplete. Once a fetch is asked for, Oncomplete runs after
// success and failure alike, and on success only after activation.
void Firebases::FecthValue(std::function<void()> Oncomplete) {
    if (Offline()) return;
    tw::Ref<Firebases> self(this);
    tw::ServiceBackends::Cloud().FetchRemoteConfig(
        [self, Oncomplete = std::move(Oncomplete)](bool ok, const std::string& error) {
            if (!self) return;
            if (ok)
                tw::ServiceBackends::Cloud().ActivateFetched();
            else if (!self->_SaidNoAddress())
                tw::Log::Warning("[Firebases] FecthValue(): " + error + "; the last values stay");
            if (Oncomplete) Oncomplete();
        });
}

std::string Firebases::RemoteGetValue(const std::string& key) const {
    return tw::ServiceBackends::Cloud().RemoteValue(key);
}

// `maxFileSize` counts units of 1024 bytes: 3072 allows 3,145,728 bytes. `callback` must not be
// empty, as it is called untested; it gets the bytes with true, or nullopt with false.
void Firebases::DownloadFileFromPath(const std::string& path, std::int64_t maxFileSize,
                                     std::function<void(bool, std::optional<std::string>)> callback) {
    tw::Log::Info("[Firebases] DownloadFileFromPath(): " + path);
    tw::Ref<Firebases> self(this);
    tw::ServiceBackends::Cloud().Download(
        path, maxFileSize * 1024, [self, path, callback = std::move(callback)](tw::CloudServices::File file) {
            if (!self) return;
            if (!file.ok) {
                tw::Log::Info("[Firebases] DownloadFileFromPath(): " + path + ": " + file.error);
                callback(false, std::nullopt);
                return;
            }
            tw::Log::Info("[Firebases] DownloadFileFromPath(): " + path + " done");
            callback(true, std::move(file.bytes));
        });
}

void Firebases::WriteCustomLog(const std::string& s) { tw::ServiceBackends::Crashes().Log(s); }

void Firebases::SetCustomKey(const std::string& key, const std::string& value) {
    tw::ServiceBackends::Crashes().SetCustomKey(key, value);
}

void Firebases::SetUserIdCrashlytic(const std::string& id) { tw::ServiceBackends::Crashes().SetUserId(id); }
