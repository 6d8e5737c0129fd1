/*
 * Prepares content folders for tests and waits for files to appear in them. PublishTable changes a
 * folder that already has a remote-config.json, such as one filled by CopyShipped. Scratch
 * supplies the place to work in.
 */
#include "support/ContentFolder.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ContentServerProcess.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

void ContentFolder::CopyShipped(const fs::path& to) {
    fs::remove_all(to);
    fs::copy(ContentServerProcess::ShippedFolder(), to, fs::copy_options::recursive);
}

// The table is written before the config that names its version, so whoever sees the new version
// finds the new text. Table "balls" with version "7" sets "ver_balls" to "7" and leaves the other
// keys alone.
void ContentFolder::PublishTable(const fs::path& folder, const std::string& table, const std::string& text,
                                 const std::string& version) {
    fs::create_directories(folder / "storage" / "config");
    OggFiles::WriteBytes(folder / "storage" / "config" / (table + ".csv"), text);
    nlohmann::json config = nlohmann::json::parse(OggFiles::ReadBytes(folder / "remote-config.json"));
    config["ver_" + table] = version;
    OggFiles::WriteBytes(folder / "remote-config.json", config.dump(2));
}

bool ContentFolder::WaitForFile(const fs::path& file, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::error_code ec;
    while (!fs::exists(file, ec) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Looks once more, so a file that appeared during the last sleep still counts.
    return fs::exists(file, ec);
}

// Needs a running test, since current_test_info() is null outside one. The same prefix used twice
// in one test gives the same folder, emptied again.
fs::path ContentFolder::Scratch(const std::string& prefix) {
    // The process id too: suites of other checkouts may run the same test at the same time.
    const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
