/*
 * Runs LocalFolderCloud over a small content folder that the fixture writes under the harness's
 * data folder, including links that stay inside it and links that lead out. Requests go through
 * cloud() and their answers come back through callbacks in a later frame, so a test asks first,
 * calls Step() and then checks what it collected. The offline switch in Device is shared by the
 * whole process, so the fixture turns it off again after each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/services/LocalFolderCloud.h"
#include "support/EngineHarness.h"

using namespace tw;
namespace fs = std::filesystem;

// The cloud of an installed game without a content address: the content folder it
// shipped with, read with the checks a download gets.
namespace {
// An ofstream does not create folders, so the parents are made first. The stream is a temporary,
// closed at the end of its statement, so the file is complete on return.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class LocalFolderCloudTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        root = DataDir() / "content";
        Write(root / "remote-config.json", R"({"ver_music": "t1", "home_show_reward": "1"})");
        Write(root / "storage/music/song.ogg", std::string(1000, 's'));
        Write(DataDir() / "outside/secret.ogg", "secret");
        fs::create_symlink("song.ogg", root / "storage/music/alias.ogg");
        // A relative link resolves from the folder that holds it: up from music, storage and
        // content is the data folder, where outside/ lies.
        fs::create_symlink("../../../outside/secret.ogg", root / "storage/music/leak.ogg");
        // A path through this link holds no "..", so its text alone does not show that it leaves
        // the folder.
        fs::create_symlink(DataDir() / "outside", root / "storage/bundles");
        made = std::make_unique<LocalFolderCloud>(root);
    }
    void TearDown() override {
        made.reset();
        Device::SetOffline(false);
        EngineHarness::TearDown();
    }
    // Turns the callback into a return value. The answer has to come within the one Step() here,
    // as the callback writes to a local of this call.
    CloudServices::File Download(const std::string& path, std::int64_t maxBytes) {
        std::optional<CloudServices::File> answer;
        cloud().Download(path, maxBytes, [&answer](CloudServices::File file) { answer = std::move(file); });
        EXPECT_FALSE(answer) << "answers come on a later frame";
        Step();
        EXPECT_TRUE(answer) << path;
        return answer.value_or(CloudServices::File{});
    }
    fs::path root;
    std::unique_ptr<LocalFolderCloud> made;
    LocalFolderCloud& cloud() { return *made; }
};

// Paths are relative to storage/, and the limit is inclusive: the 1000-byte song passes at 1000
// and fails at 999. "music/../../remote-config.json" names a file that exists inside the content
// folder but above storage/, and it is refused too.
TEST_F(LocalFolderCloudTest, StorageFilesComeWithinTheLimitAndNeverFromOutsideTheFolder) {
    const struct {
        const char* path;
        std::int64_t maxBytes;
        bool ok;
    } cases[] = {
        {"music/song.ogg", 1000, true},
        {"music/alias.ogg", 1000, true},  // a link that stays inside the folder
        {"music/song.ogg", 999, false},
        {"music/missing.ogg", 1000, false},
        {"music", 1000, false},  // a folder
        {"music/leak.ogg", 1000, false},
        {"bundles/secret.ogg", 1000, false},  // a linked folder that leads outside
        {"../outside/secret.ogg", 1000, false},
        {"music/../../remote-config.json", 1000, false},
        {"", 1000, false},
    };
    for (const auto& c : cases) {
        const CloudServices::File file = Download(c.path, c.maxBytes);
        EXPECT_EQ(file.ok, c.ok) << c.path << ": " << file.error;
        EXPECT_EQ(file.bytes.size(), c.ok ? 1000u : 0u) << c.path;
        EXPECT_EQ(file.error.empty(), c.ok) << c.path;
    }
}

TEST_F(LocalFolderCloudTest, RemoteValuesSignInAndAnalyticsAnswerFromTheFolder) {
    std::vector<std::string> answers;
    cloud().Initialize([&](bool ok, const std::string& error) { answers.push_back(ok ? "ready" : error); });
    cloud().FetchRemoteConfig([&](bool ok, const std::string& error) { answers.push_back(ok ? "fetched" : error); });
    cloud().SignInAnonymously([&](const CloudServices::SignIn& answer) { answers.push_back(answer.userId); });
    // Analytics are answered with ok false, which this callback records as "kept".
    cloud().UploadAnalytics("[]", [&](bool ok, const std::string&) { answers.push_back(ok ? "taken" : "kept"); });
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"ready", "fetched", LocalFolderCloud::kUserId, "kept"}));
    // A fetch alone changes no visible value; the fetched set shows only after ActivateFetched().
    EXPECT_EQ(cloud().RemoteValue("ver_music"), "");
    cloud().ActivateFetched();
    EXPECT_EQ(cloud().RemoteValue("ver_music"), "t1");
    EXPECT_EQ(cloud().RemoteValue("home_show_reward"), "1");
    EXPECT_TRUE(cloud().HasAddress());
    EXPECT_TRUE(cloud().Reachable());
}

TEST_F(LocalFolderCloudTest, OfflineOrWithoutTheFolderItIsUnavailable) {
    std::vector<bool> answers;
    Device::SetOffline(true);
    EXPECT_FALSE(cloud().Reachable());
    cloud().Initialize([&](bool ok, const std::string&) { answers.push_back(ok); });
    // Back online before the frame that delivers the answer: the request still fails, because it
    // was made while offline.
    Device::SetOffline(false);
    LocalFolderCloud missing(DataDir() / "no-such-folder");
    missing.Initialize([&](bool ok, const std::string&) { answers.push_back(ok); });
    missing.FetchRemoteConfig([&](bool ok, const std::string&) { answers.push_back(ok); });
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
}

TEST_F(LocalFolderCloudTest, AnUnusableRemoteConfigurationFailsTheFetch) {
    // The file is valid JSON, but the value is a number where the fixture's usable file has
    // strings.
    Write(root / "remote-config.json", R"({"ver_music": 3})");
    std::optional<bool> fetched;
    cloud().FetchRemoteConfig([&](bool ok, const std::string&) { fetched = ok; });
    Step();
    // An optional without a value does not equal false, so a callback that never ran fails here as
    // well.
    EXPECT_EQ(fetched, false);
}

}  // namespace
