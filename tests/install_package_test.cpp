// The Debian package as a player gets it: built once with CPack from this build,
// unpacked into a temporary root with dpkg-deb, its desktop files checked by the
// desktop's own validators, and the unpacked game run headless from another
// folder, reading only the content it installed.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

// The desktop entry, the metainfo and the icons are all looked up by this id, so it has to match
// the file names the package installs.
constexpr const char* kAppId = "io.tumblewick.Tumblewick";

// Runs a shell command; the exit code, its standard output and error in `output`.
int Shell(const std::string& command, std::string& output) {
    // popen hands back only standard output, so standard error is folded into it; otherwise a
    // failing tool's message would be missing from the test's report.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // This returns before `output` is cleared, so after a -1 it may still hold the text of an
    // earlier command.
    if (!pipe) return -1;
    output.clear();
    // A line longer than 511 characters arrives in several pieces, and appending them joins it
    // again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the command and gives a wait status, not an exit code: an exit with 1 has
    // to be unpacked by WEXITSTATUS. A shell that did not exit normally becomes -1, which no real
    // exit code (0 to 255) can equal.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The quotes keep a path with spaces as one word of the shell command.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// CTest runs each test in its own process, so the package is built once, for
// the one test below, and its checks are steps of it.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the removal clears what an earlier
        // process with the same id may have left.
        work = fs::temp_directory_path() / ("tumblewick-package-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "package");
        std::string output;
        // A failed ASSERT here ends SetUp and GoogleTest then skips the test body, so no step runs
        // against a package that was not built. TearDown still removes the folder.
        ASSERT_EQ(Shell(std::string("'") + TW_CPACK_COMMAND + "' -G DEB --config '" + TW_CPACK_CONFIG + "' -B " +
                            Quoted(work / "package"),
                        output),
                  0)
            << "cpack failed:\n"
            << output;
        // `package` stays empty when no .deb is found, which the next check turns into a failure
        // showing cpack's output.
        for (const auto& entry : fs::directory_iterator(work / "package"))
            if (entry.path().extension() == ".deb") package = entry.path();
        ASSERT_FALSE(package.empty()) << "cpack made no .deb:\n" << output;
        // Extracting with -x only unpacks the files: it needs no root rights, installs nothing on
        // the system and runs no maintainer scripts.
        ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(package) + " " + Quoted(work / "root"), output), 0) << output;
    }
    void TearDown() override { fs::remove_all(work); }

    // The steps return void because ASSERT_ macros leave by a plain return. A failed ASSERT
    // therefore ends its own step only, and the test goes on to the next one.
    void HoldsTheGameItsContentAndTheDesktopFilesWithTheirDependencies();
    void DesktopEntryAndMetainfoPassTheirValidators();
    void UnpackedGameRunsHeadlessOnItsOwnContent();
    void GameWithoutItsContentSaysWhereItLooked();

    // Takes a path below the install prefix: "bin/tumblewick" becomes root/usr/bin/tumblewick in
    // the work folder.
    fs::path Installed(const std::string& path) { return work / "root" / "usr" / path; }
    // Runs the unpacked game from a folder of its own, with `env` before it; stderr in `err`.
    int RunUnpacked(const std::string& args, const std::string& env = "env -u TUMBLEWICK_ASSETS") {
        // Starting in an empty folder keeps the game from finding its files by a path relative to
        // the current one.
        const fs::path elsewhere = work / "elsewhere";
        fs::create_directories(elsewhere);
        // The default `env -u` drops a TUMBLEWICK_ASSETS inherited from the caller's shell, which
        // would otherwise point the game away from its installed files. An assignment such as
        // TUMBLEWICK_ASSETS='...' fits in the same place.
        const int status = std::system(("cd " + Quoted(elsewhere) + " && " + env + " " +
                                        Quoted(Installed("bin/tumblewick")) + " --data-dir " + Quoted(work / "data") +
                                        " " + args + " 2>" + Quoted(work / "stderr.txt") + " >/dev/null")
                                           .c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Each run overwrites stderr.txt and `err`, so a caller must check them before the next
        // run.
        std::ifstream in(work / "stderr.txt");
        err.assign(std::istreambuf_iterator<char>(in), {});
        return code;
    }
    // Reads the report of the latest run that wrote one. A missing or broken file makes the parser
    // throw, which fails the test.
    nlohmann::json Report() {
        std::ifstream in(work / "report.json");
        return nlohmann::json::parse(in);
    }

    fs::path work;
    fs::path package;
    std::string err;
};
}  // namespace

void DebianPackage::HoldsTheGameItsContentAndTheDesktopFilesWithTheirDependencies() {
    const std::string id = kAppId;
    for (const std::string& path : std::vector<std::string>{
             "bin/tumblewick", "share/tumblewick/Configs", "share/tumblewick/Images/sprites.tsv",
             "share/tumblewick/content/remote-config.json", "share/tumblewick/content/storage/music/glass_garden.ogg",
             "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
             "share/icons/hicolor/48x48/apps/" + id + ".png", "share/icons/hicolor/256x256/apps/" + id + ".png"})
        EXPECT_TRUE(fs::exists(Installed(path))) << path;
    // Comparing the two booleans catches both mistakes: a server built but not packaged, and one
    // packaged without being part of the build.
    EXPECT_EQ(fs::exists(Installed("bin/tumblewick-content-server")), TW_SHIPS_CONTENT_SERVER == 1)
        << "the content server ships exactly when it is built";
    std::string depends;
    ASSERT_EQ(Shell("dpkg-deb -f " + Quoted(package) + " Depends", depends), 0) << depends;
    // "libgl1," is the GLX library itself, not only a name that starts like it.
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0", "libcurl4", "fonts-dejavu-core",
                                "libgl1,", "libegl1"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
    std::string version;
    ASSERT_EQ(Shell("dpkg-deb -f " + Quoted(package) + " Version", version), 0);
    // dpkg-deb ends the field with a newline, and the exact comparison also rejects a version with
    // anything added to it.
    EXPECT_EQ(version, std::string(TW_APP_VERSION) + "\n");
}

void DebianPackage::DesktopEntryAndMetainfoPassTheirValidators() {
    std::string output;
    EXPECT_EQ(
        Shell("desktop-file-validate " + Quoted(Installed("share/applications/" + std::string(kAppId) + ".desktop")),
              output),
        0)
        << output;
    const fs::path metainfo = Installed("share/metainfo/" + std::string(kAppId) + ".metainfo.xml");
    // Without network access the result depends only on the file, not on whether its links can be
    // reached.
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + Quoted(metainfo), output), 0) << output;
    std::ifstream in(metainfo);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The search stops before the end of the tag, so further attributes may follow the version.
    EXPECT_NE(text.find(std::string("<release version=\"") + TW_APP_VERSION + "\""), std::string::npos) << text;
}

void DebianPackage::UnpackedGameRunsHeadlessOnItsOwnContent() {
    ASSERT_EQ(RunUnpacked("--headless --seconds 3 --report " + Quoted(work / "report.json")), 0) << err;
    const auto report = Report();
    EXPECT_EQ(fs::path(report["assets"].get<std::string>()), Installed("share/tumblewick"));
    EXPECT_EQ(report["version"], TW_APP_VERSION);
    // Headless still draws here, since --no-render is not passed.
    EXPECT_EQ(report["render"]["backend"], "gl-offscreen");
    // Three seconds at 60 frames each make 180.
    EXPECT_GE(report["frames"].get<int>(), 180);
    EXPECT_TRUE(fs::exists(work / "data" / "tumblewick.log"));

    // TUMBLEWICK_ASSETS still chooses another folder.
    ASSERT_EQ(RunUnpacked("--headless --no-render --frames 5 --report " + Quoted(work / "report.json"),
                          std::string("TUMBLEWICK_ASSETS=") + Quoted(TW_ASSET_DIR)),
              0)
        << err;
    EXPECT_EQ(fs::path(Report()["assets"].get<std::string>()), fs::path(TW_ASSET_DIR));
}

void DebianPackage::GameWithoutItsContentSaysWhereItLooked() {
    const fs::path content = Installed("share/tumblewick");
    // The folder is moved aside rather than deleted, and put back before the first check, so a
    // failed expectation leaves the unpacked tree whole.
    fs::rename(content, work / "moved-away");
    const int code = RunUnpacked("--headless --frames 5");
    fs::rename(work / "moved-away", content);
    EXPECT_EQ(code, 1);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the program's name.
    EXPECT_EQ(err.rfind("tumblewick: ", 0), 0u) << err;
    EXPECT_NE(err.find(content.string()), std::string::npos) << err;
    EXPECT_EQ(err.find(TW_ASSET_DIR), std::string::npos)
        << "an installed game must not look in the source tree: " << err;
    // One newline means one line of message, with no other noise on standard error.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(DebianPackage, InstallsAndRunsFromAnUnpackedRoot) {
    HoldsTheGameItsContentAndTheDesktopFilesWithTheirDependencies();
    DesktopEntryAndMetainfoPassTheirValidators();
    UnpackedGameRunsHeadlessOnItsOwnContent();
    GameWithoutItsContentSaysWhereItLooked();
}
