#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/services/CloudServices.h"
#include "platform/services/RemoteConfigDocument.h"

namespace tw {

class GameObject;

// A cloud for tests: answers from what the test set, on the next frame (or when
// released, while `holdAnswers` is set), and records every request.
class ScriptedCloud : public CloudServices {
public:
    bool available = true;
    SignIn signIn{true, "scripted-user", "scripted-token", ""};
    bool fetchOk = true;
    RemoteConfigDocument::Values published;
    std::map<std::string, std::string> storage;  // path -> bytes
    bool holdAnswers = false;

    int initializations = 0;
    int signIns = 0;
    int fetches = 0;
    std::vector<std::string> downloads;
    std::vector<std::string> uploads;
    // Game-service calls (path, body), answered with `serviceStatus` and `serviceBody`, or
    // the status and body set for that path in `serviceAnswers`.
    std::vector<std::pair<std::string, std::string>> serviceCalls;
    long serviceStatus = 200;
    std::string serviceBody = "{}";
    std::map<std::string, std::pair<long, std::string>> serviceAnswers;

    ScriptedCloud() = default;
    ScriptedCloud(const ScriptedCloud&) = delete;
    ScriptedCloud& operator=(const ScriptedCloud&) = delete;
    ~ScriptedCloud() override;

    void Initialize(Answer done) override;
    bool HasAddress() const override { return true; }  // scripted answers need none
    bool Reachable() const override;                   // as the network is
    void SignInAnonymously(std::function<void(const SignIn&)> done) override;
    void FetchRemoteConfig(Answer done) override;
    void ActivateFetched() override { mActive = mFetched; }
    std::string RemoteValue(const std::string& key) const override;
    void Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) override;
    void UploadAnalytics(std::string batch, Answer done) override;
    void CallGameService(const std::string& path, std::string body, std::function<void(ServiceReply)> done) override;

    // Gives the first `count` answers waiting (all by default).
    void Release(std::size_t count = SIZE_MAX);
    std::size_t Waiting() const { return mWaiting.size(); }

private:
    void Queue(std::function<void()> answer);

    std::vector<std::function<void()>> mWaiting;
    RemoteConfigDocument::Values mFetched;
    RemoteConfigDocument::Values mActive;
    Ref<GameObject> mPump;
};

}  // namespace tw
