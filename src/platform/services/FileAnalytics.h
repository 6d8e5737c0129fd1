#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Object.h"
#include "platform/services/Analytics.h"
#include "platform/services/HttpPost.h"

namespace tw {

class GameObject;

// The analytics service of this build. Each event becomes one JSON line in
// "analytics.jsonl" in the data folder (name, parameters, time, install id, and
// the user id once set), and when a content server is configured and the network
// is reachable the lines go up in batches as POST {content-url}/analytics with
// {"install_id": ..., "events": [...]}. A batch leaves the file only after the
// server took it; a failed upload is tried again later with the same lines.
// Uploads advance every frame on the main thread (a small persistent component)
// and never wait.
class FileAnalytics final : public Analytics {
public:
    static constexpr char kFileName[] = "analytics.jsonl";
    static constexpr char kInstallIdFileName[] = "install-id";
    static constexpr std::size_t kBatchSize = 50;
    // The waiting events are kept under this size (about 300 events): a long time
    // offline drops the oldest rather than filling the disk.
    static constexpr std::size_t kMaxWaitingBytes = 64 * 1024;
    static constexpr std::size_t kKeptWhenCapped = 48 * 1024;
    // Seconds of real time between uploads, and before retrying a failed one.
    static constexpr double kUploadInterval = 5.0;
    static constexpr double kRetryDelay = 15.0;
    static constexpr long kConnectTimeoutMs = 2000;
    static constexpr long kTimeoutMs = 5000;

    FileAnalytics() = default;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;
    ~FileAnalytics() override;

    void LogEvent(const std::string& name, const std::optional<AnalyticsParameter>& parameter) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { mEnabled = enabled; }
    void SetUserId(const std::string& userId) override { mUserId = userId; }

    // Moves the upload along: finishes one that answered, or starts the next when due.
    void Update();
    bool Uploading() const { return mUpload.Busy(); }
    static std::filesystem::path File();
    // The id of this installation (made once per data folder and kept in it).
    std::string InstallId();

private:
    class Pump;
    void EnsurePump();
    void StartUpload();
    void FinishUpload(const HttpPost::Result& result);

    bool mEnabled = true;
    std::string mUserId;
    std::filesystem::path mInstallIdFolder;
    std::string mInstallId;
    HttpPost mUpload;
    std::filesystem::path mUploadFile;
    std::size_t mUploadBytes = 0;
    bool mUploadFull = false;
    double mNextUpload = 0;
    Ref<GameObject> mPump;
};

}  // namespace tw
