#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

// The cloud: a start-up check, anonymous sign-in, the remote configuration (fetched,
// then made active), byte downloads from file storage with a size limit, and analytics
// uploads. Every answer comes back on the main thread on a later frame.
class CloudServices {
public:
    struct SignIn {
        bool ok = false;
        std::string userId;
        std::string token;      // kept in memory, never written or logged
        std::string deviceKey;  // signs in as the same player next time: kept in the data folder, owner only
        std::string error;
    };
    struct File {
        bool ok = false;
        std::string bytes;
        std::string error;
    };
    using Answer = std::function<void(bool ok, const std::string& error)>;
    // What the game service answered: its HTTP status (0 when no answer came) and, for a
    // 2xx, its body.
    struct ServiceReply {
        long status = 0;
        std::string body;
        std::string error;
    };

    virtual ~CloudServices() = default;

    // Told, on the main thread, the time the server states (its HTTP Date header, as
    // written) with every answer that carries one. Nothing by default.
    std::function<void(const std::string& httpDate)> onServerDate;

    // Whether the service can be used at all (a content address is set).
    virtual void Initialize(Answer done) = 0;
    // Whether the cloud has a source (a content address, or a local content folder).
    // Without one every request fails at once: that is how the game was started, not a
    // failure.
    virtual bool HasAddress() const = 0;
    // Whether a request can be answered now: a content address needs the network, a
    // local folder only that the game is not told to stay offline.
    virtual bool Reachable() const = 0;
    virtual void SignInAnonymously(std::function<void(const SignIn&)> done) = 0;
    // Fetches the remote values; they take effect only once Activate is called.
    virtual void FetchRemoteConfig(Answer done) = 0;
    virtual void ActivateFetched() = 0;
    // The active value of `key`; "" when it is not published.
    virtual std::string RemoteValue(const std::string& key) const = 0;
    // The whole file at storage `path` (folders separated by '/'); a file longer than
    // `maxBytes` fails.
    virtual void Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) = 0;
    // Uploads one batch of analytics events (a JSON text).
    virtual void UploadAnalytics(std::string batch, Answer done) = 0;
    // A signed-in request to the game service at `path` (from "/"): a POST of the JSON
    // `body`, or a GET when it is empty. A refused token signs in again first.
    virtual void CallGameService(const std::string& path, std::string body, std::function<void(ServiceReply)> done) = 0;

    // A storage path the cloud will ask for: letters, digits, '_', '-', '.', and '/'
    // between non-empty segments that are not "." or "..".
    static bool IsStoragePath(const std::string& path);
};

}  // namespace tw
