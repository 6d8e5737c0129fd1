#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/services/CloudServices.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfigDocument.h"

namespace tw {

class GameObject;

// The cloud of this build: the content server at the content address (--content-url).
//   GET  {url}/remote-config.json   the remote values
//   GET  {url}/storage/{path}       file storage
//   POST {url}/auth/anonymous       sign-in: {"user_id", "token", "device_key"}; the kept device
//                                   key is sent back ({"device_key"}) to stay the same player
//   POST {url}/analytics            analytics batches, signed in
//   {url}/leaderboard/..., {url}/achievements   the game service, signed in
// A signed-in request carries the token of the last sign-in ("Authorization: Bearer"); a
// 401 signs in again and sends it once more.
// Transfers move along every frame (a small persistent component) and never block it.
class HttpCloud final : public CloudServices {
public:
    struct Timeouts {
        long connectMs = 2000;
        long stallMs = 5000;
        long totalMs = 120000;
    };
    static constexpr std::int64_t kMaxRemoteConfigBytes = 64 * 1024;
    static constexpr std::int64_t kMaxSignInBytes = 4096;
    static constexpr std::int64_t kMaxServiceBytes = 64 * 1024;
    // In the data folder, readable by its owner only: the device key of the last sign-in,
    // sent with the next one to sign in as the same player.
    static constexpr char kDeviceKeyFileName[] = "device_key";

    HttpCloud() = default;
    explicit HttpCloud(Timeouts timeouts) : mTimeouts(timeouts) {}
    HttpCloud(const HttpCloud&) = delete;
    HttpCloud& operator=(const HttpCloud&) = delete;
    ~HttpCloud() override;

    void Initialize(Answer done) override;
    bool HasAddress() const override;
    bool Reachable() const override;
    void SignInAnonymously(std::function<void(const SignIn&)> done) override;
    void FetchRemoteConfig(Answer done) override;
    void ActivateFetched() override;
    std::string RemoteValue(const std::string& key) const override;
    void Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) override;
    void UploadAnalytics(std::string batch, Answer done) override;
    void CallGameService(const std::string& path, std::string body, std::function<void(ServiceReply)> done) override;

    // Answers what has finished (the pump calls it every frame).
    void Poll();
    std::size_t Transfers() const { return mHttp.Active(); }

    // Keeps the device key in `file` instead of the data folder's kDeviceKeyFileName (two
    // games of one test in one folder).
    void KeepDeviceKeyIn(std::filesystem::path file) { mDeviceKeyFile = std::move(file); }

    // A sign-in answer: both members present as non-empty strings.
    static SignIn ParseSignIn(const std::string& body);

private:
    void Send(HttpRequest request, HttpClient::Done done);
    void SendSignedIn(HttpRequest request, HttpClient::Done done);
    void Later(std::function<void()> answer);
    HttpRequest Request(const std::string& method, const std::string& path, std::int64_t maxBytes) const;
    // Where the device key is kept; empty without a data folder.
    std::filesystem::path DeviceKeyFile() const;

    Timeouts mTimeouts;
    HttpClient mHttp;
    std::vector<std::function<void()>> mLater;
    RemoteConfigDocument::Values mFetched;
    RemoteConfigDocument::Values mActive;
    Ref<GameObject> mPump;
    std::string mToken;  // in memory only, never written or logged
    std::filesystem::path mDeviceKeyFile;
};

}  // namespace tw
