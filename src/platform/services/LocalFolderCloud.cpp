/*
 * Serves cloud requests from a folder on disk. Each request queues its answer with Later, and the
 * frame pump calls Poll to run the queue, so a caller is never answered from within its own call.
 * File requests go through Read, which holds the path and size checks. Fetched remote values wait
 * in mFetched until ActivateFetched copies them to mActive, where RemoteValue looks.
 */
#include "platform/services/LocalFolderCloud.h"

#include "platform/DataFolderFile.h"
#include "platform/Device.h"
#include "platform/services/FramePump.h"
#include "platform/services/HttpCloud.h"

namespace tw {

namespace {
// Links are resolved once here, so that Inside can compare plain text prefixes. A folder that is
// missing or no directory gives an empty path, which Read and Initialize report as an error.
std::filesystem::path Resolved(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(folder, ec);
    return ec || !std::filesystem::is_directory(root, ec) ? std::filesystem::path() : root;
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    // The closing slash matters: without it "/data/content2/a" would count as inside
    // "/data/content".
    const std::string prefix = root.string() + "/";
    return file.string().starts_with(prefix);
}
}  // namespace

LocalFolderCloud::LocalFolderCloud(std::filesystem::path folder) : mRoot(Resolved(folder)) {}

// The pump's callback holds `this`, so it must be let go before the object is gone.
LocalFolderCloud::~LocalFolderCloud() { FramePump::Release(mPump); }

void LocalFolderCloud::Later(std::function<void()> answer) {
    FramePump::Ensure(mPump, [this] { Poll(); });
    mLater.push_back(std::move(answer));
}

void LocalFolderCloud::Poll() {
    std::vector<std::function<void()>> answers;
    // An answer may make a new request, which appends to mLater. Swapping first keeps the vector
    // being walked unchanged and leaves the new answer for the next Poll.
    answers.swap(mLater);
    for (auto& answer : answers) answer();
}

bool LocalFolderCloud::Reachable() const { return !Device::IsOffline(); }

// The order counts: the name is checked before the disk is touched, and Inside is asked only about
// the canonical path, since a link can lead elsewhere although its name looks fine.
CloudServices::File LocalFolderCloud::Read(const std::string& relative, std::int64_t maxBytes) const {
    if (mRoot.empty()) return {false, "", "the content folder is not there"};
    if (!IsStoragePath(relative)) return {false, "", "not a storage path"};
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(mRoot / relative, ec);
    if (ec) return {false, "", "not in the content folder"};
    if (!Inside(file, mRoot)) return {false, "", "it leads outside the content folder"};
    DataFolderFile::Contents contents = DataFolderFile::Read(file, maxBytes);
    if (!contents.Ok())
        return {
            false, "",
            contents.state == DataFolderFile::Contents::State::Missing ? "not in the content folder" : contents.error};
    return {true, std::move(contents.bytes), ""};
}

// The problem is determined at the time of the call; the queued answer only reports it.
void LocalFolderCloud::Initialize(Answer done) {
    std::string problem;
    if (!Reachable())
        problem = "the game runs offline";
    else if (mRoot.empty())
        problem = "the content folder is not there";
    Later([done = std::move(done), problem] { done(problem.empty(), problem); });
}

// Succeeds even when the device is offline or the folder is missing; Initialize is the call that
// reports those.
void LocalFolderCloud::SignInAnonymously(std::function<void(const SignIn&)> done) {
    Later([done = std::move(done)] { done({true, kUserId, "", ""}); });
}

void LocalFolderCloud::FetchRemoteConfig(Answer done) {
    // The file is read when the answer runs, not when the fetch is requested. mFetched is replaced
    // only after a successful parse, so a failed fetch keeps the earlier values.
    Later([this, done = std::move(done)] {
        File file = Read("remote-config.json", HttpCloud::kMaxRemoteConfigBytes);
        if (!file.ok) return done(false, "remote-config.json: " + file.error);
        std::string problem;
        std::optional<RemoteConfigDocument::Values> values = RemoteConfigDocument::Parse(file.bytes, problem);
        if (!values) return done(false, "the remote configuration is unusable: " + problem);
        mFetched = std::move(*values);
        done(true, "");
    });
}

// A key that is not there gives an empty string, as does a key with an empty value.
std::string LocalFolderCloud::RemoteValue(const std::string& key) const {
    const auto found = mActive.find(key);
    return found == mActive.end() ? "" : found->second;
}

void LocalFolderCloud::Download(const std::string& path, std::int64_t maxBytes, std::function<void(File)> done) {
    // "storage/" in front keeps the path's own checks: an empty, "." or ".." part is refused.
    Later([this, path, maxBytes, done = std::move(done)] { done(Read("storage/" + path, maxBytes)); });
}

void LocalFolderCloud::UploadAnalytics(std::string /*batch*/, Answer done) {
    Later([done = std::move(done)] { done(false, "the local content folder takes no analytics"); });
}

}  // namespace tw
