#pragma once
#include <functional>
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
//   POST {url}/auth/anonymous       sign-in: {"user_id": ..., "token": ...}
//   POST {url}/analytics            analytics batches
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

    // Answers what has finished (the pump calls it every frame).
    void Poll();
    std::size_t Transfers() const { return mHttp.Active(); }

    // A sign-in answer: both members present as non-empty strings.
    static SignIn ParseSignIn(const std::string& body);

private:
    void Send(HttpRequest request, HttpClient::Done done);
    void Later(std::function<void()> answer);
    HttpRequest Request(const std::string& method, const std::string& path, std::int64_t maxBytes) const;

    Timeouts mTimeouts;
    HttpClient mHttp;
    std::vector<std::function<void()>> mLater;
    RemoteConfigDocument::Values mFetched;
    RemoteConfigDocument::Values mActive;
    Ref<GameObject> mPump;
};

}  // namespace tw
