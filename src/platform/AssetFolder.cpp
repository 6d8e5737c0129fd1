/*
 * Builds an ordered list of possible content folders from the environment, the executable's place
 * and the build paths. Find takes the first that has a Configs folder, and NotFoundMessage walks
 * the same list, so its text matches what was tried.
 */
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
    // The closing slash keeps a sibling folder "build2" from matching "build". If resolving fails,
    // the path is empty and this becomes "/", a prefix of every absolute path, hence the check of
    // ec.
    const std::string build = std::filesystem::weakly_canonical(TW_BUILD_DIR, ec).string() + "/";
    return !ec && exe.string().rfind(build, 0) == 0;
}
}  // namespace

std::vector<std::filesystem::path> AssetFolder::Candidates() {
    if (const char* env = std::getenv("TUMBLEWICK_ASSETS"); env && *env) return {std::filesystem::path(env)};
    const std::filesystem::path exe = Executable();
    std::vector<std::filesystem::path> folders;
    if (!exe.empty()) folders.push_back(exe.parent_path().parent_path() / "share" / "tumblewick");
    // When the executable's link cannot be read, exe is empty and this is the sole candidate.
    if (exe.empty() || InBuildTree(exe)) folders.emplace_back(TW_ASSET_DIR);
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
