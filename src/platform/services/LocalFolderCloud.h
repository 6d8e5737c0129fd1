#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/services/CloudServices.h"
#include "platform/services/RemoteConfigDocument.h"

namespace tw {

class GameObject;

// The cloud of a game with no content address: the content folder it was installed
// with (remote-config.json and storage/...), read as the content server would serve it.
// The same checks hold as for the network: the storage path's name, the byte limits,
// and no file outside the folder (a path whose links resolve outside it is refused).
// Answers come on the next frame; nothing needs the network.
class LocalFolderCloud final : public CloudServices {
public:
    static constexpr char kUserId[] = "local-player";

    explicit LocalFolderCloud(std::filesystem::path folder);
    LocalFolderCloud(const LocalFolderCloud&) = delete;
    LocalFolderCloud& operator=(const LocalFolderCloud&) = delete;
    ~LocalFolderCloud() override;

    void Initialize(Answer done) override;
    bool HasAddress() const override { return true; }
    bool Reachable() const override;
    // Signs in the player of this machine; nothing checks a token here, so none is given.
    void SignInAnonymously(std::function<void(const SignIn&)> done) override;
    void FetchRemoteConfig(Answer done) override;
    void ActivateFetched() override { mActive = mFetched; }
    std::string RemoteValue(const std::string& key) const override;
    void Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) override;
    // The folder is read-only: batches stay with the game.
    void UploadAnalytics(std::string batch, Answer done) override;

    // The bytes of `relative` (a storage-style path) inside the folder, at most `maxBytes`.
    File Read(const std::string& relative, std::int64_t maxBytes) const;

private:
    void Later(std::function<void()> answer);
    void Poll();

    std::filesystem::path mRoot;  // resolved; empty when the folder is not there
    std::vector<std::function<void()>> mLater;
    RemoteConfigDocument::Values mFetched;
    RemoteConfigDocument::Values mActive;
    Ref<GameObject> mPump;
};

}  // namespace tw
