// Each song's beat map as play asks for it: shipped beside a built-in song, kept in the
// data folder beside a downloaded one, or found by analysis once and kept there.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Downloads.h"
#include "content/SongBeatMaps.h"
#include "support/EngineHarness.h"
#include "support/OggFiles.h"

namespace fs = std::filesystem;

namespace {

class SongBeatMapsTest : public EngineHarness {
protected:
    // Puts a song of the content server on the device, as a download leaves it.
    void Download(const std::string& song) {
        const fs::path to = Downloads::GetLocalFullSongPath(song);
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(TW_SOURCE_DIR) / "tools" / "content" / "storage" / "music" / (song + ".ogg"), to);
    }
};

TEST_F(SongBeatMapsTest, BuiltInSongReadsItsShippedMap) {
    const tw::BeatMap* map = SongBeatMaps::For("sunrise_steps");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tempo, 112);
    EXPECT_FALSE(fs::exists(SongBeatMaps::KeptPath("sunrise_steps")));
}

// A downloaded song without its map is analysed once: the map is kept beside the song,
// and the next run reads it (the audio gone, nothing could analyse it again).
TEST_F(SongBeatMapsTest, SongWithoutAMapIsAnalysedOnceAndTheResultKept) {
    Download("glass_garden");
    const tw::BeatMap* map = SongBeatMaps::For("glass_garden");
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->tempo, 108, 0.5);
    const fs::path kept = SongBeatMaps::KeptPath("glass_garden");
    EXPECT_EQ(kept.filename(), "glass_garden.beats.json");
    EXPECT_EQ(kept.parent_path(), fs::path(Downloads::GetLocalFullSongPath("glass_garden")).parent_path());
    std::string problem;
    ASSERT_TRUE(tw::BeatMap::FromJson(OggFiles::ReadBytes(kept), problem)) << problem;

    SongBeatMaps::Clear();
    fs::remove(Downloads::GetLocalFullSongPath("glass_garden"));
    ASSERT_NE(SongBeatMaps::For("glass_garden"), nullptr);
    EXPECT_NEAR(SongBeatMaps::For("glass_garden")->tempo, 108, 0.5);
}

// A kept map that does not read is set right by analysing the song again.
TEST_F(SongBeatMapsTest, DamagedKeptMapIsAnalysedAgain) {
    Download("midnight_spiral");
    OggFiles::WriteBytes(SongBeatMaps::KeptPath("midnight_spiral"), R"({"version":1,"tempo":[]})");
    const tw::BeatMap* map = SongBeatMaps::For("midnight_spiral");
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->tempo, 100, 0.5);
    std::string problem;
    EXPECT_TRUE(tw::BeatMap::FromJson(OggFiles::ReadBytes(SongBeatMaps::KeptPath("midnight_spiral")), problem))
        << problem;
}

// A song not on the device has no map yet, and gets one once it is downloaded.
TEST_F(SongBeatMapsTest, SongNotYetDownloadedIsLookedForAgain) {
    EXPECT_EQ(SongBeatMaps::For("velvet_voltage"), nullptr);
    EXPECT_FALSE(fs::exists(SongBeatMaps::KeptPath("velvet_voltage")));
    Download("velvet_voltage");
    EXPECT_NE(SongBeatMaps::For("velvet_voltage"), nullptr);
    EXPECT_EQ(SongBeatMaps::For("../assets/Sounds/Music/sunrise_steps"), nullptr);
}

}  // namespace
