/*
 * Writes each analytics event to an outbox file first and uploads from there in batches, so events
 * survive being offline or a restart. LogEvent appends a line and hands Update to the frame pump;
 * Update starts an upload when none is running and the network and the waiting time allow it.
 * FinishUpload then drops the sent lines or sets a retry. The mUpload fields describe the single
 * batch in flight, and LogEvent adjusts them when capping the file removes part of it.
 */
#include "platform/services/FileAnalytics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/DataFolderFile.h"
#include "platform/Device.h"
#include "platform/DurableFile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/CloudServices.h"
#include "platform/services/FramePump.h"
#include "platform/services/ServiceBackends.h"

namespace tw {

namespace {
// Random hexadecimal digits from the system's entropy (never the game's seeded generator).
std::string RandomHex(int digits) {
    static std::mt19937_64 engine{std::random_device{}()};
    std::string out;
    // Each draw gives 16 digits, zero-padded, and the surplus is cut off: 32 digits take two
    // draws, 20 would take two and lose 12.
    while (static_cast<int>(out.size()) < digits) {
        char chunk[17];
        std::snprintf(chunk, sizeof chunk, "%016llx", static_cast<unsigned long long>(engine()));
        out += chunk;
    }
    out.resize(static_cast<std::size_t>(digits));
    return out;
}

std::string UtcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from the same reading, so they cannot straddle a second. A
    // moment 1.234 s after the epoch gives "1970-01-01T00:00:01.234Z".
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];  // room for any int the compiler can imagine in each field
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

bool Reachable() { return Device::InternetReachability() != NetworkReachability::NotReachable; }
}  // namespace

FileAnalytics::~FileAnalytics() { FramePump::Release(mPump); }

std::filesystem::path FileAnalytics::File() { return Device::PersistentDataPath() / kFileName; }

std::string FileAnalytics::InstallId() {
    const std::filesystem::path folder = Device::PersistentDataPath();
    // The cached id holds only for the folder it was read from; if the data path changes, the id
    // is read or made anew there.
    if (folder == mInstallIdFolder && !mInstallId.empty()) return mInstallId;
    mInstallIdFolder = folder;
    const std::filesystem::path file = folder / kInstallIdFileName;
    const DataFolderFile::Contents text = DataFolderFile::Read(file);
    if (text.state == DataFolderFile::Contents::State::Refused)
        Log::Error("[FileAnalytics] InstallId(): cannot read " + file.string() + ": " + text.error);
    std::string id = text.bytes;
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (id.empty()) {
        id = RandomHex(32);
        // When the write fails the id is still used from memory, so this object keeps one id for
        // the folder.
        if (const DurableFile::Result written = DurableFile::Replace(file, id + "\n"); !written)
            Log::Error("[FileAnalytics] InstallId(): cannot write " + file.string() + ": " + written.Reason());
    }
    mInstallId = id;
    return mInstallId;
}

void FileAnalytics::LogEvent(const std::string& name, const std::optional<AnalyticsParameter>& parameter) {
    if (!mEnabled) return;
    nlohmann::ordered_json event;
    event["name"] = name;
    event["params"] = nlohmann::ordered_json::object();
    // visit keeps the value's own type, so an integer is written as a JSON number and a string as
    // a JSON string.
    if (parameter) std::visit([&](const auto& value) { event["params"][parameter->name] = value; }, parameter->value);
    event["time"] = UtcNow();
    event["install_id"] = InstallId();
    if (!mUserId.empty()) event["user_id"] = mUserId;
    event["event_id"] = RandomHex(16);
    const AnalyticsOutbox outbox(File());
    // Indent -1 puts the whole event on one line, with newlines inside strings escaped, as the
    // outbox's one-object-per-line format requires.
    outbox.Append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // Lines cut from the front were part of an upload in flight only up to its size.
    const std::size_t cut = outbox.Cap(kMaxWaitingBytes, kKeptWhenCapped);
    // The batch in flight sits at the front of the file, so a cut eats into it first. With 500
    // bytes in flight, a cut of 300 leaves 200 to drop; a cut of 800 leaves 0, and the events
    // behind it are not dropped by mistake.
    if (mUploading && outbox.file() == mUploadFile) mUploadBytes -= std::min(cut, mUploadBytes);
    FramePump::Ensure(mPump, [this] { Update(); });
}

void FileAnalytics::Update() {
    if (mUploading) return;
    if (Device::ContentUrl().empty() || !Reachable() || Time::unscaledTimeAsDouble() < mNextUpload) return;
    StartUpload();
}

void FileAnalytics::StartUpload() {
    const AnalyticsOutbox outbox(File());
    AnalyticsOutbox::Batch batch = outbox.Peek(kBatchSize);
    if (batch.bytes == 0) return;
    // Without this, unreadable lines at the front would be taken again each time and sent as an
    // empty batch.
    if (batch.events.empty()) {  // nothing readable in these lines
        outbox.Drop(batch.bytes);
        return;
    }
    const nlohmann::ordered_json body = {{"install_id", InstallId()}, {"events", std::move(batch.events)}};
    // The batch is recorded before the request goes out, so FinishUpload drops from this same file
    // even if the data path has changed by then.
    mUploadFile = outbox.file();
    mUploadBytes = batch.bytes;
    // Peek stops at kBatchSize, so a batch of that size means more events may be waiting.
    mUploadFull = body["events"].size() >= kBatchSize;
    mUploading = true;
    ServiceBackends::Cloud().UploadAnalytics(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
        [self = std::weak_ptr<FileAnalytics*>(mSelf)](bool ok, const std::string& error) {
            if (const auto alive = self.lock()) (*alive)->FinishUpload(ok, error);
        });
}

void FileAnalytics::FinishUpload(bool ok, const std::string& error) {
    mUploading = false;
    const double now = Time::unscaledTimeAsDouble();
    if (!ok) {
        Log::Info("[FileAnalytics] FinishUpload(): upload failed (" + error + "); kept for later");
        mNextUpload = now + kRetryDelay;
        return;
    }
    AnalyticsOutbox(mUploadFile).Drop(mUploadBytes);
    // After a full batch the next Update may upload again at once, which works off a backlog;
    // otherwise the usual interval applies.
    mNextUpload = mUploadFull ? now : now + kUploadInterval;
}

}  // namespace tw
