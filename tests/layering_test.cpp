// The game's folders include one another in one direction only: each folder of src/
// may include itself and the folders below it, in the order written at the top of
// docs/ARCHITECTURE.md, and the engine in src/platform includes no game header.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// Bottom to top.
constexpr std::array<std::string_view, 10> kOrder = {"platform", "foundation", "playerdata", "services", "config",
                                                     "content",  "play",       "screens",    "authored", "app"};

std::optional<std::size_t> Rank(std::string_view folder) {
    const auto it = std::find(kOrder.begin(), kOrder.end(), folder);
    if (it == kOrder.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kOrder.begin());
}

std::string FirstComponent(const fs::path& path) { return path.empty() ? "" : path.begin()->string(); }

// The folder of src/ that an include names: a path relative to the including file
// when one exists there, else a path from src/. Empty for a header from outside src/.
std::string IncludedFolder(const fs::path& src, const fs::path& file, const std::string& include) {
    const fs::path beside = (file.parent_path() / include).lexically_normal();
    if (fs::exists(beside)) return FirstComponent(beside.lexically_relative(src));
    const std::string folder = FirstComponent(fs::path(include).lexically_normal());
    return Rank(folder) ? folder : "";
}

// The header named by an include directive on `line`, or nothing.
std::optional<std::string> IncludedHeader(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
    const std::size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(at + 1, end - at - 1);
}

// One line per include under `src` that goes against the order: the file, the line
// number, the include and what the file's folder may include.
std::vector<std::string> LayeringViolations(const fs::path& src) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl") continue;
        const fs::path relative = entry.path().lexically_relative(src);
        const std::string folder = FirstComponent(relative);
        const std::string name = "src/" + relative.generic_string();
        const std::optional<std::size_t> rank = Rank(folder);
        if (!rank) {
            found.push_back(name + ": the folder \"" + folder + "\" has no place in the folder order");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<std::string> include = IncludedHeader(line);
            if (!include) continue;
            const std::string target = IncludedFolder(src, entry.path(), *include);
            if (target.empty() || *Rank(target) <= *rank) continue;
            std::string allowed;
            for (std::size_t i = *rank + 1; i-- > 0;) allowed += (allowed.empty() ? "" : ", ") + std::string(kOrder[i]);
            found.push_back(name + ":" + std::to_string(number) + ": includes \"" + *include + "\" from " + target +
                            "; " + folder + " may include only " + allowed);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A small src/ tree of its own, for what the check must find.
class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tumblewick-layering-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void File(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    fs::path root;
};
}  // namespace

TEST(Layering, EveryIncludeOfSrcFollowsTheFolderOrder) {
    const std::vector<std::string> found = LayeringViolations(fs::path(TW_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST_F(PlantedTree, FindsUpwardIncludesAndGameHeadersInTheEngine) {
    File("platform/Engine.h", "#pragma once\n#include <vector>\n#include \"platform/Time.h\"\n");
    File("platform/Time.h", "#pragma once\n");
    File("platform/render/Draw.cpp", "#include \"../Engine.h\"\n  #  include <play/GameStatics.h>\n");
    File("play/GameStatics.h", "#pragma once\n#include \"platform/Engine.h\"\n#include \"config/Table.h\"\n");
    File("play/Relative.cpp", "#include \"../screens/Popups.h\"\n#include \"GameStatics.h\"\n");
    File("config/Table.h", "#pragma once\n#include \"screens/Popups.h\"   // upward\n");
    File("screens/Popups.h", "#pragma once\n#include \"play/GameStatics.h\"\n#include \"app/GameApp.h\"\n");
    File("app/GameApp.h", "#pragma once\n#include \"screens/Popups.h\"\n");
    File("extras/Stray.h", "#pragma once\n");
    EXPECT_EQ(LayeringViolations(root),
              (std::vector<std::string>{
                  "src/config/Table.h:2: includes \"screens/Popups.h\" from screens; config may include only config, "
                  "services, playerdata, foundation, platform",
                  "src/extras/Stray.h: the folder \"extras\" has no place in the folder order",
                  "src/platform/render/Draw.cpp:2: includes \"play/GameStatics.h\" from play; platform may include "
                  "only platform",
                  "src/play/Relative.cpp:1: includes \"../screens/Popups.h\" from screens; play may include only "
                  "play, content, config, services, playerdata, foundation, platform",
                  "src/screens/Popups.h:3: includes \"app/GameApp.h\" from app; screens may include only screens, "
                  "play, content, config, services, playerdata, foundation, platform",
              }));
}
