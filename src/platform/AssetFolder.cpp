#include "platform/AssetFolder.h"

#include <cstdlib>

namespace tw {
namespace {
// Every asset folder has the built-in tables.
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Configs", ec);
}

std::optional<std::filesystem::path> InstalledNextToExecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path().parent_path() / "share" / "tumblewick";
}
}  // namespace

std::vector<std::filesystem::path> AssetFolder::Candidates() {
    if (const char* env = std::getenv("TUMBLEWICK_ASSETS"); env && *env) return {std::filesystem::path(env)};
    std::vector<std::filesystem::path> folders;
    if (auto installed = InstalledNextToExecutable()) folders.push_back(*installed);
    folders.emplace_back(TW_ASSET_DIR);
    return folders;
}

std::optional<std::filesystem::path> AssetFolder::Find() {
    for (const std::filesystem::path& folder : Candidates())
        if (HoldsAssets(folder)) return folder;
    return std::nullopt;
}

std::string AssetFolder::NotFoundMessage() {
    std::string looked;
    for (const std::filesystem::path& folder : Candidates()) looked += (looked.empty() ? "" : ", ") + folder.string();
    return "no game content found (looked for a Configs folder in " + looked + "; TUMBLEWICK_ASSETS names another)";
}

}  // namespace tw
