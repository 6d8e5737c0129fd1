// A damaged built-in table, as the game meets it through TUMBLEWICK_ASSETS: cut in
// half, holding a NUL byte, or missing. The run stops before its first frame with one
// error line naming the table (and the row and cell where there is one), writes no
// save, and exits with status 4.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

enum class Damage { CutInHalf, NulByte, Missing };

struct Case {
    const char* table;
    Damage damage;
    std::vector<std::string> named;  // what the error line must say
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped content with its tables copied (the rest linked), one table damaged.
fs::path DamagedCopy(const fs::path& dir, const Case& c) {
    const fs::path shipped = TW_SOURCE_DIR "/assets";
    const fs::path copy = dir / "assets";
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() == "Configs")
            fs::copy(entry.path(), copy / "Configs", fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    }
    const fs::path table = copy / "Configs" / (std::string(c.table) + ".csv");
    std::string text = Read(table);
    switch (c.damage) {
    case Damage::CutInHalf: text.resize(text.find(',', text.size() / 2) + 1); break;         // mid-row, after a cell
    case Damage::NulByte: text.insert(text.find(',', text.size() / 3) + 1, 1, '\0'); break;  // into a cell
    case Damage::Missing: fs::remove(table); return copy;
    }
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    return copy;
}

std::vector<std::string> ErrorLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("error") != std::string::npos) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(DamagedTables, StopTheStartWithOneLineNamingTheTableAndStatusFour) {
    const Case cases[] = {
        {"arcade", Damage::CutInHalf, {"table \"arcade\"", "row \"", "cell "}},
        {"arcade", Damage::NulByte, {"table \"arcade\"", "row \"", "cell ", "\\x00"}},
        {"arcade", Damage::Missing, {"table \"arcade\""}},
        {"general", Damage::CutInHalf, {"table \"general\"", "row \"", "cell "}},
        {"general", Damage::NulByte, {"table \"general\"", "row \"", "cell ", "\\x00"}},
        {"general", Damage::Missing, {"table \"general\""}},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string label = std::string(c.table) + " case " + std::to_string(index);
        const fs::path dir = fs::temp_directory_path() /
                             ("tumblewick-damaged-" + std::to_string(::getpid()) + "-" + std::to_string(index++));
        fs::remove_all(dir);
        const fs::path assets = DamagedCopy(dir, c);
        const fs::path data = dir / "data";
        const std::string command = "TUMBLEWICK_ASSETS='" + assets.string() + "' '" + std::string(TW_GAME_BINARY) +
                                    "' --headless --no-render --frames 120 --data-dir '" + data.string() + "' 2> '" +
                                    (dir / "err.txt").string() + "' > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << label << ": the game did not exit by itself";
        EXPECT_EQ(WEXITSTATUS(status), 4) << label;
        const std::vector<std::string> errors = ErrorLines(Read(dir / "err.txt"));
        ASSERT_EQ(errors.size(), 1u) << label << ":\n" << Read(dir / "err.txt");
        for (const std::string& part : c.named)
            EXPECT_NE(errors[0].find(part), std::string::npos) << label << ": " << errors[0];
        EXPECT_FALSE(fs::exists(data / "datagame")) << label << ": a save was written";
        fs::remove_all(dir);
    }
}
