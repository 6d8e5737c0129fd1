#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// Where the shipped content (tables, pictures, sounds) is read from.
class AssetFolder {
public:
    // The folders tried, in order: only TUMBLEWICK_ASSETS when it is set; else
    // share/tumblewick next to the executable's folder (an installed game, such
    // as /usr/bin/tumblewick with /usr/share/tumblewick), then, for a program in
    // the build folder, the source tree's assets.
    static std::vector<std::filesystem::path> Candidates();
    // The first candidate that holds the game's tables; nothing when none does.
    static std::optional<std::filesystem::path> Find();
    // One line naming every folder tried, for when none holds the game's content.
    static std::string NotFoundMessage();

    // The downloadable content shipped with the game (remote-config.json, storage/...),
    // found as the assets are: share/tumblewick/content next to the executable's folder,
    // then, for a program in the build folder, the source tree's tools/content. Nothing
    // when neither holds a remote configuration.
    static std::optional<std::filesystem::path> FindContent();
};

}  // namespace tw
