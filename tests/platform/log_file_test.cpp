// The log file a player attaches to a bug report: the previous run's kept as
// `.1`, the size bounded, information lines kept even when standard error
// shows only warnings.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/LogFile.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

// Returns the whole file as one string. A file that cannot be opened also gives an empty string,
// so an empty result does not prove that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content. The stream closes on return, so the text is on file before a log
// is opened over it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep tests running at the same time out of each other's
        // folders. The folder is emptied first because a process id can come round again.
        dir = fs::temp_directory_path() /
              ("tumblewick-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "tumblewick.log";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};
}  // namespace

TEST_F(LogFileTest, OpeningKeepsThePreviousRunsLogAndDropsTheOneBefore) {
    Write(file, "last run\n");
    Write(dir / "tumblewick.log.1", "the run before\n");
    tw::LogFile log;
    ASSERT_TRUE(log.Open(file));
    log.WriteLine("this run");
    // The log is still open here, so finding the line proves that it was not waiting in a buffer.
    EXPECT_EQ(Read(file), "this run\n");  // flushed as written
    EXPECT_EQ(Read(dir / "tumblewick.log.1"), "last run\n");
    log.Close();
    // Reopening the same object rotates again: this run's text moves to `.1`, pushing out the
    // older one, and the new file starts empty.
    ASSERT_TRUE(log.Open(file));
    EXPECT_EQ(Read(dir / "tumblewick.log.1"), "this run\n");
    EXPECT_EQ(Read(file), "");
}

TEST_F(LogFileTest, StopsAtItsLimitWithALastLineSayingSo) {
    constexpr std::uintmax_t kLimit = 300;
    tw::LogFile log;
    ASSERT_TRUE(log.Open(file, kLimit));
    // About 2,200 bytes in all against a limit of 300, so most lines must be dropped. The closing
    // notice has to fit within the limit too.
    for (int i = 0; i < 100; ++i) log.WriteLine("line " + std::to_string(i) + " of a long run");
    log.Close();
    EXPECT_LE(fs::file_size(file), kLimit);
    const auto lines = Lines(file);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "line 0 of a long run");
    EXPECT_NE(lines.back().find("size limit"), std::string::npos) << lines.back();
}

TEST_F(LogFileTest, CannotBeCreatedInAMissingFolder) {
    tw::LogFile log;
    EXPECT_FALSE(log.Open(dir / "no-such-folder" / "tumblewick.log"));
    // Writing after a failed open must be harmless, so callers need not check before each line.
    log.WriteLine("goes nowhere");
    EXPECT_FALSE(log.IsOpen());
}

TEST_F(LogFileTest, TheGamesLogKeepsInformationEvenWhenStandardErrorShowsOnlyWarnings) {
    const LogCapture capture;  // keeps standard error quiet
    // The level is shared by the whole process, so it is remembered here and put back for later
    // tests.
    const tw::LogLevel before = tw::Log::Level();
    tw::Log::SetLevel(tw::LogLevel::Warning);
    ASSERT_TRUE(tw::Log::OpenFile(file));
    tw::Log::Info("[Test] information");
    tw::Log::Debug("[Test] detail");
    tw::Log::Error("[Test] trouble");
    tw::Log::CloseFile();
    tw::Log::Info("[Test] after closing");
    tw::Log::SetLevel(before);
    const auto lines = Lines(file);
    // Two of the four messages remain: the debug line is below what the file keeps, and the last
    // one comes after closing.
    ASSERT_EQ(lines.size(), 2u) << Read(file);
    EXPECT_NE(lines[0].find(" info: [Test] information"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" error: [Test] trouble"), std::string::npos) << lines[1];
    EXPECT_EQ(capture.errors, std::vector<std::string>{"[Test] trouble"});
}
