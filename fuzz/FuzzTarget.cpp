#include "FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

std::map<std::string, FuzzEntry>& FuzzEntries() {
    // Built on the first call, so registrations made during static initialisation find it ready,
    // whichever file starts first.
    static std::map<std::string, FuzzEntry> entries;
    return entries;
}

const std::filesystem::path& FuzzScratch() {
    static const std::filesystem::path folder = [] {
        // The process id at a fixed width: the same input reads the same path's length.
        char name[32];
        std::snprintf(name, sizeof name, "tumblewick-fuzz-%010d", static_cast<int>(::getpid()));
        auto made = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(made);  // left by an earlier process of the same id
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

std::filesystem::path WriteFuzzFile(const std::string& name, std::string_view bytes) {
    const auto file = FuzzScratch() / name;
    // `name` may hold a folder, as in "configs/ball.csv".
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes here, so the bytes are written before the path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void FuzzRequire(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}
