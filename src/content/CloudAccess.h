#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

// The game's one door to the cloud (ServiceBackends::Cloud): start-up, anonymous
// sign-in, the remote configuration and file downloads, with every answer on the main
// thread. Initialisation also turns analytics collection on, sets the crash reports to
// errors only and sets up push messages (the topic is the "cloud_messaging_topic"
// setting; none is subscribed without it).
class CloudAccess : public Singleton<CloudAccess> {
public:
    // The user of the last successful sign-in; the token stays in memory and is never logged.
    struct User {
        std::string userId;
        std::string token;
    };

    CloudAccess() { isPersistence = true; }

    // The scene's wrapper, made on a new object when there is none.
    static CloudAccess& Ensure();

    // Runs the start-up sequence and answers true once the cloud is ready. A call while
    // one runs waits for it and gets the same answer: one start-up at a time.
    void Init(std::function<void(bool)> OnComplete);
    bool IsInitialized() const { return _initialized; }
    bool IsInit() const { return _initialized; }
    bool IsInitializing() const { return _initializing; }
    // Whether the cloud can answer now: the network for a content address, the local
    // content folder unless the game runs offline.
    static bool IsReachable();
    // A user is signed in with a non-empty id.
    bool IsSignIn() const { return _user && !_user->userId.empty(); }
    std::optional<std::string> GetUserId() const;
    // Signs in afresh every time; offline it fails at once without asking.
    void SignInAnonymous(std::function<void()> onSuccess = {}, std::function<void()> onFail = {});
    // Fetches the remote values and makes them active when the fetch worked; `Oncomplete`
    // runs after either outcome. Offline nothing is asked and `Oncomplete` never runs.
    void FetchRemoteValues(std::function<void()> Oncomplete = {});
    // The active value of `key`; "" when not published.
    std::string RemoteGetValue(const std::string& key) const;
    // The whole file at storage `path`, at most `maxFileSize` KiB: the callback gets true
    // and the bytes, or false and nothing.
    void DownloadFileFromPath(const std::string& path, std::int64_t maxFileSize,
                              std::function<void(bool, std::optional<std::string>)> callback);

    // Crash-report notes.
    void WriteCustomLog(const std::string& s);
    void SetCustomKey(const std::string& key, const std::string& value);
    void SetCrashReportUserId(const std::string& id);
    // Reports a caught error "This exception should be caught" as a non-fatal one.

    static constexpr char kTopicSetting[] = "cloud_messaging_topic";

private:
    void InitializeCloud();
    void Answer(bool ok);
    void SetUpMessaging();
    // A request failed: true, after saying so once per run, when that is because no
    // content address is set (how the game was started, not a fault).
    bool SaidNoAddress();
    static bool LogTaskCompletion(bool ok, const std::string& operation);

    bool _initialized = false;
    bool _initializing = false;
    std::vector<std::function<void(bool)>> _initWaiting;
    std::optional<User> _user;
    bool _saidNoAddress = false;
};
