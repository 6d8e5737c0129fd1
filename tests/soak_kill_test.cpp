#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.h"

extern char** environ;

namespace {
int EnvCount(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// "ok" from the store's full integrity check.
std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            verdict = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

// How many balls and songs the player owns: the store's owned-ball flags and the
// save file's unlocked songs.
int OwnedThings(const std::filesystem::path& data) {
    int owned = 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs WHERE key LIKE 'ball!_%' ESCAPE '!' AND value = 1;", -1,
                               &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            owned += sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    std::ifstream save(data / "datagame");
    const auto record = nlohmann::json::parse(save, nullptr, false);
    if (record.is_object() && record.contains("ListUnlockSong") && record["ListUnlockSong"].is_array())
        owned += static_cast<int>(record["ListUnlockSong"].size());
    return owned;
}

// Starts a long autoplay run on `data` and kills it with SIGKILL after `wait`.
void RunAndKill(const std::filesystem::path& data, unsigned seed, std::chrono::milliseconds wait) {
    const std::string dataDir = data.string(), seedText = std::to_string(seed);
    std::vector<std::string> args = {TW_GAME_BINARY, "--headless", "--no-render", "--autoplay", "--seconds",
                                     "36000",        "--seed",     seedText,      "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, TW_GAME_BINARY, &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    std::this_thread::sleep_for(wait);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}
}  // namespace

// The whole game killed at random moments of play, again and again on one data
// folder (TW_KILL_COUNT kills, 12 unless told): after each kill the save file reads,
// the store passes its integrity check, nothing owned is lost, and the stored gems
// fall only when the bot bought something that stayed bought.
TEST(KillLoop, EveryKillLeavesAReadableSaveAnIntactStoreAndEveryStoredGem) {
    const int kills = EnvCount("TW_KILL_COUNT", 12);
    const auto data = std::filesystem::temp_directory_path() / ("tumblewick-kill-loop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::mt19937 dice(20240501);
    std::uniform_int_distribution<int> moment(150, 1500);  // milliseconds of play
    // On a loaded machine a run may be killed before it stores anything; the moments
    // stretch until one has, so the loop always tests a store with gems in it.
    int stretch = 1;
    int stored = 0, storedLast = 0, ownedLast = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        RunAndKill(data, static_cast<unsigned>(kill + 1), std::chrono::milliseconds(moment(dice) * stretch));
        if (!std::filesystem::exists(data / "prefs.sqlite")) {  // killed before the store was made
            stretch = std::min(stretch * 2, 16);
            continue;
        }
        EXPECT_EQ(IntegrityOf(data / "prefs.sqlite"), "ok");
        if (std::filesystem::exists(data / "datagame")) {
            std::ifstream save(data / "datagame");
            EXPECT_TRUE(nlohmann::json::parse(save, nullptr, false).is_object());
        }
        EXPECT_FALSE(std::filesystem::exists(data / "datagame.bad"));
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite.bad"));
        // The balance as the game reads it at its next start: a start that cannot read it says why.
        const GameRun next = GameRun::Simulate(data, "--frames 1");
        ASSERT_TRUE(next.report.is_object())
            << "the next start wrote no report (exit status " << next.exitStatus << "):\n"
            << next.output;
        const int gems = next.Gems();
        const int owned = OwnedThings(data);
        EXPECT_GE(owned, ownedLast);
        if (owned == ownedLast) {
            EXPECT_GE(gems, storedLast) << "gems went without a purchase";
        }
        storedLast = gems;
        ownedLast = owned;
        stored = std::max(stored, gems);
        if (stored == 0) stretch = std::min(stretch * 2, 16);
        if (HasFailure()) break;
    }
    EXPECT_GT(stored, 0) << "the runs earned something to keep";
    std::filesystem::remove_all(data);
}

// A long bot run without drawing (TW_SOAK_SECONDS of game time, 1200 unless told):
// resident memory at the end is within a few MB of its value after ten minutes, by
// when the bot has been home and the screens have loaded the songs and pictures
// they keep for the rest of the run.
TEST(Soak, ALongRunKeepsItsMemoryFlat) {
    const int seconds = EnvCount("TW_SOAK_SECONDS", 1200);
    const auto data = std::filesystem::temp_directory_path() / ("tumblewick-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // The sanitizer's quarantine of freed blocks would hide the game's own memory.
    ::setenv("ASAN_OPTIONS", "quarantine_size_mb=1:detect_leaks=0", 1);
    const GameRun run = GameRun::Simulate(data, "--autoplay --seed 5 --seconds " + std::to_string(seconds));
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_GT(run.report["home_visits"].get<int>(), 0) << "the run visits the home screen before it is measured";
    const double first = run.report["rss_kb"]["after_first_minute"].get<double>() / 1024;
    const double settled = run.report["rss_kb"]["after_ten_minutes"].get<double>() / 1024;
    const double end = run.report["rss_kb"]["end"].get<double>() / 1024;
    EXPECT_GT(first, 0);
    EXPECT_LE(end - settled, 4.0) << "MB resident after the first minute: " << first
                                  << ", after ten minutes: " << settled << ", at the end: " << end;
    std::filesystem::remove_all(data);
}
