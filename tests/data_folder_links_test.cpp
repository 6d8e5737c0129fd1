// A symbolic link put in the place of one of the data folder's files is never read,
// appended to or written through, and a preference store that is a link is refused.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "support/EngineHarness.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {
class DataFolderLinks : public EngineHarness {
protected:
    // A file that cannot be opened reads as an empty string, so comparing with the victim's text
    // also catches its removal.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Gives a sibling of the data folder: for /tmp/x, "-victim" becomes /tmp/x-victim. Clearing
    // the game's folder between passes therefore leaves it alone.
    fs::path Outside(const char* name) const {
        return DataDir().parent_path() / (DataDir().filename().string() + name);
    }
    // These files lie beside the data folder, so they are removed by name. Removing one that a
    // test never made is no error.
    void TearDown() override {
        fs::remove(Outside("-victim"));
        fs::remove(Outside("-made-through-a-link"));
        EngineHarness::TearDown();
    }
};
}  // namespace

// The live link shows whether existing content gets changed; the dangling one shows whether
// opening for writing creates the link's target.
TEST_F(DataFolderLinks, TheGameNeitherReadsNorWritesThroughALink) {
    const std::string victim = "{\"a player's other file\": \"victim\"}\n";
    for (const char* name : {"analytics.jsonl", "install-id", "tumblewick.log", "reminders.json", "settings.json"})
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dangling ? ", a dangling link" : ", a link to a file"));
            const fs::path data = DataDir() / "game";
            // remove_all deletes a link itself and does not follow it, so the last pass's link
            // goes and its target stays.
            fs::remove_all(data);
            fs::create_directories(data);
            std::ofstream(Outside("-victim"), std::ios::binary) << victim;
            fs::remove(Outside("-made-through-a-link"));
            fs::create_symlink(dangling ? Outside("-made-through-a-link") : Outside("-victim"), data / name);
            EXPECT_EQ(GameRun::Simulate(data, "--seconds 30 --autoplay --seed 2").exitStatus, 0);
            EXPECT_EQ(Read(Outside("-victim")), victim);
            EXPECT_FALSE(fs::exists(Outside("-made-through-a-link")));
            // The install id was not read from the other file.
            if (!fs::is_symlink(data / "analytics.jsonl")) {
                // Checked just when this file is no link itself, since Read follows links and
                // would return the victim's own text.
                EXPECT_EQ(Read(data / "analytics.jsonl").find("victim"), std::string::npos);
            }
        }
}

// Unlike the files above, a linked store ends the run with status 1. The second pass links the
// write-ahead log alone, with no main database file present, and that is enough for Open to
// refuse.
TEST_F(DataFolderLinks, AStoreThatIsALinkIsRefused) {
    std::ofstream(Outside("-victim")) << "not a store";
    for (const char* part : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        SCOPED_TRACE(part);
        fs::remove_all(DataDir() / "game");
        fs::create_directories(DataDir() / "game");
        fs::create_symlink(Outside("-victim"), DataDir() / "game" / part);
        EXPECT_FALSE(tw::Preferences::Open(DataDir() / "game" / "prefs.sqlite"));
        EXPECT_EQ(GameRun::Simulate(DataDir() / "game", "--frames 5").exitStatus, 1);
        EXPECT_EQ(Read(Outside("-victim")), "not a store");
        // Refusing must leave the link where it was, neither deleted nor replaced by a fresh
        // store.
        EXPECT_TRUE(fs::is_symlink(DataDir() / "game" / part));
    }
}
