#include "platform/AssetFolder.h"

#include <cstdlib>

namespace tw {
namespace {
// Every asset folder has the built-in tables.
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Configs", ec);
}

std::filesystem::path Executable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

// A program built here and not yet installed reads the source tree's content;
// an installed copy never does.
bool InBuildTree(const std::filesystem::path& exe) {
    std::error_code ec;
    const std::string build = std::filesystem::weakly_canonical(TW_BUILD_DIR, ec).string() + "/";
    return !ec && exe.string().rfind(build, 0) == 0;
}

// The installed folder `below` share/tumblewick, then the build tree's `sourceFolder`
// (when the program runs from the build folder and there is one).
std::vector<std::filesystem::path> Shipped(const std::filesystem::path& below, const char* sourceFolder) {
    const std::filesystem::path exe = Executable();
    std::vector<std::filesystem::path> folders;
    if (!exe.empty()) {
        const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "tumblewick";
        folders.push_back(below.empty() ? installed : installed / below);
    }
    if ((exe.empty() || InBuildTree(exe)) && *sourceFolder) folders.emplace_back(sourceFolder);
    return folders;
}
}  // namespace

std::vector<std::filesystem::path> AssetFolder::Candidates() {
    if (const char* env = std::getenv("TUMBLEWICK_ASSETS"); env && *env) return {std::filesystem::path(env)};
    return Shipped({}, TW_ASSET_DIR);
}

std::optional<std::filesystem::path> AssetFolder::FindContent() {
    std::error_code ec;
    for (const std::filesystem::path& folder : Shipped("content", TW_CONTENT_DIR))
        if (std::filesystem::is_regular_file(folder / "remote-config.json", ec)) return folder;
    return std::nullopt;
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
