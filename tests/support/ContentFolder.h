#pragma once
#include <filesystem>
#include <map>
#include <string>

// A copy of the shipped content folder that a test changes: a new table and its version.
namespace ContentFolder {
void CopyShipped(const std::filesystem::path& to);
// Writes storage/config/<table>.csv and publishes `version` for it in remote-config.json.
void PublishTable(const std::filesystem::path& folder, const std::string& table, const std::string& text,
                  const std::string& version);
// A fresh empty folder under the temporary folder, named after `prefix`, this process and the running test.
std::filesystem::path Scratch(const std::string& prefix);
// Waits (real time, at most `timeoutMs`) until `file` exists.
bool WaitForFile(const std::filesystem::path& file, int timeoutMs);
}  // namespace ContentFolder
