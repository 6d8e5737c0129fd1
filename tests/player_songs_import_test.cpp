// The player's own songs: a file brought in becomes a level in "My songs" (audio kept as
// Ogg Vorbis, its beat map, a level the publishing check's bot has won), or gets the
// player's message and leaves nothing behind.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
#include "content/PlayerSongs.h"
#include "content/SongImport.h"
#include "platform/Device.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileReader.h"
#include "platform/audio/BeatMap.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/OggFiles.h"
#include "support/SmallDisk.h"
#include "support/SongFiles.h"

namespace fs = std::filesystem;
using Failure = SongImport::Failure;
using Kind = SongFiles::Kind;

namespace {

constexpr double kSongSeconds = 30;

class PlayerSongImportTest : public EngineHarness {
protected:
    fs::path Source(const std::string& name) {
        const fs::path folder =
            fs::path(tw::Device::PersistentDataPath()).parent_path() / ("import-sources-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        mSources = folder;
        return folder / name;
    }
    void TearDown() override {
        std::error_code ec;
        if (!mSources.empty()) fs::remove_all(mSources, ec);
        EngineHarness::TearDown();
    }
    static void Import(SongImport& job) { job.Finish(); }
    // Nothing of an import that failed is left in the data folder.
    static void ExpectNothingLeft() {
        std::error_code ec;
        EXPECT_TRUE(!fs::exists(PlayerSongs::Folder()) || fs::is_empty(PlayerSongs::Folder(), ec))
            << "left in " << PlayerSongs::Folder();
        EXPECT_TRUE(PlayerSongLevels::All().empty());
    }
    fs::path mSources;
};

struct GoodFile {
    const char* name;
    Kind kind;
};

class PlayerSongGoodFiles : public PlayerSongImportTest, public testing::WithParamInterface<GoodFile> {};

// Each kind of file becomes a song in "My songs": its audio plays as long as the file,
// its beat is the song's, its level is as long as the song and begins easy, and the bot
// won it before it was kept.
TEST_P(PlayerSongGoodFiles, BecomesAPlayableWonLevel) {
    const fs::path file = Source(std::string(GetParam().name));
    SongFiles::Write(file, GetParam().kind, SongFiles::Song(kSongSeconds));
    SongImport job(file, TW_GAME_BINARY);
    Import(job);
    ASSERT_EQ(job.StageNow(), SongImport::Stage::Done) << SongImport::Message(job.Problem()) << " " << job.Detail();
    EXPECT_FLOAT_EQ(job.Progress(), 1.0f);

    const int level = job.Made().level;
    EXPECT_TRUE(PlayerSongLevels::IsPlayerLevel(level));
    const MusicModel song = Data().GetMusicConfig(level);
    EXPECT_EQ(song.title, fs::path(GetParam().name).stem().string());
    EXPECT_EQ(song.floorTypes.size(), 8u) << "one floor each 4 s, 8 at least";
    EXPECT_LE(static_cast<int>(song.floorTypes.front()), 1) << "the ramp starts easy";
    EXPECT_GT(static_cast<int>(song.floorTypes.back()), static_cast<int>(song.floorTypes.front()))
        << "the loud part is harder than the quiet start";

    const fs::path folder = PlayerSongs::FolderOf(level);
    EXPECT_EQ(folder, PlayerSongs::Folder() / PlayerSongs::FileNameOf(level));
    const std::unique_ptr<tw::AudioClip> clip = tw::AudioClip::FromFile(folder / PlayerSongs::kAudioFile);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), kSongSeconds, 0.1);
    std::string problem;
    const auto map = tw::BeatMap::FromJson(OggFiles::ReadBytes(folder / PlayerSongs::kBeatMapFile), problem);
    ASSERT_TRUE(map) << problem;
    EXPECT_NEAR(map->tempo, SongFiles::kTempo, 1.0);

    // The next start reads it back as it was kept.
    PlayerSongs::Load();
    ASSERT_NE(PlayerSongLevels::Find(level), nullptr);
    EXPECT_EQ(PlayerSongLevels::Find(level)->floorTypes, song.floorTypes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayerSongGoodFiles,
                         testing::Values(GoodFile{"Generated Wave.wav", Kind::Wav},
                                         GoodFile{"Lossless Song.flac", Kind::Flac},
                                         GoodFile{"Vorbis Song.ogg", Kind::Ogg},
                                         GoodFile{"Encoded Song.mp3", Kind::Mp3}),
                         [](const auto& info) { return CaseName(info.param.name); });

struct BadFile {
    const char* name;
    // Writes the file; nothing is written for a file that is not there.
    void (*make)(const fs::path& file);
    Failure failure;
};

const BadFile kBadFiles[] = {
    {"not_audio", [](const fs::path& f) { std::ofstream(f) << "Dear diary, today I wrote no song at all.\n"; },
     Failure::NotAudio},
    {"empty", [](const fs::path& f) { std::ofstream{f}; }, Failure::Empty},
    {"silent", [](const fs::path& f) { SongFiles::Write(f, Kind::Wav, SongFiles::Song(20, true)); }, Failure::Silent},
    {"too_short", [](const fs::path& f) { SongFiles::Write(f, Kind::Wav, SongFiles::Song(2)); }, Failure::TooShort},
    {"over_twenty_minutes", [](const fs::path& f) { SongFiles::WriteLongWav(f, 20 * 60 + 5); }, Failure::TooLong},
    {"damaged_mp3",
     [](const fs::path& f) {
         SongFiles::Write(f, Kind::Mp3, SongFiles::Song(kSongSeconds));
         SongFiles::Damage(f);
     },
     Failure::Damaged},
    {"damaged_flac",
     [](const fs::path& f) {
         SongFiles::Write(f, Kind::Flac, SongFiles::Song(kSongSeconds));
         SongFiles::Damage(f);
     },
     Failure::Damaged},
    {"vanished", [](const fs::path&) {}, Failure::Missing},
};

class PlayerSongBadFiles : public PlayerSongImportTest, public testing::WithParamInterface<BadFile> {};

TEST_P(PlayerSongBadFiles, GetTheirMessageAndLeaveNothing) {
    const fs::path file = Source(GetParam().name);
    GetParam().make(file);
    SongImport job(file, TW_GAME_BINARY);
    Import(job);
    EXPECT_EQ(job.StageNow(), SongImport::Stage::Failed);
    EXPECT_EQ(job.Problem(), GetParam().failure) << SongImport::Message(job.Problem()) << " " << job.Detail();
    EXPECT_NE(std::string(SongImport::Message(job.Problem())), "");
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSongBadFiles, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return CaseName(info.param.name); });

// A file chosen that is gone by the time the import reads it.
TEST_F(PlayerSongImportTest, FileThatVanishesAfterItWasChosenIsMissing) {
    const fs::path file = Source("gone.wav");
    SongFiles::Write(file, Kind::Wav, SongFiles::Song(kSongSeconds));
    SongImport job(file, TW_GAME_BINARY);
    fs::remove(file);
    Import(job);
    EXPECT_EQ(job.Problem(), Failure::Missing);
    ExpectNothingLeft();
}

// A file that shrinks while it is read is told apart from one damaged from the start.
TEST_F(PlayerSongImportTest, FileThatShrinksWhileReadHasChanged) {
    const fs::path file = Source("shrinking.wav");
    SongFiles::Write(file, Kind::Wav, SongFiles::Song(kSongSeconds));
    tw::AudioFileReader::Problem problem = tw::AudioFileReader::Problem::None;
    const auto reader = tw::AudioFileReader::Open(file, problem);
    ASSERT_NE(reader, nullptr);
    fs::resize_file(file, fs::file_size(file) / 2);
    std::vector<float> chunk(8192);
    long got = 0;
    while ((got = reader->Read(chunk, problem)) > 0) {}
    EXPECT_EQ(got, -1);
    EXPECT_EQ(problem, tw::AudioFileReader::Problem::Changed);
}

// A disk that fills during the import: the player is told, and nothing half-written stays.
TEST_F(PlayerSongImportTest, FullDiskIsToldAndLeavesNothing) {
    SmallDisk disk(64);  // room for the first pages of the song's audio, not for all of it
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path file = Source("big.wav");
    SongFiles::Write(file, Kind::Wav, SongFiles::Song(kSongSeconds));
    const fs::path data = tw::Device::PersistentDataPath();
    tw::Device::SetPersistentDataPath(disk.path());
    {
        SongImport job(file, TW_GAME_BINARY);
        Import(job);
        EXPECT_EQ(job.Problem(), Failure::DiskFull) << job.Detail();
        ExpectNothingLeft();
    }
    tw::Device::SetPersistentDataPath(data);
}

// A deleted song is gone with its stars and best; the next import may take its number.
TEST_F(PlayerSongImportTest, DeletedSongLeavesNoTrace) {
    const fs::path file = Source("keep then delete.wav");
    SongFiles::Write(file, Kind::Wav, SongFiles::Song(kSongSeconds));
    SongImport job(file, TW_GAME_BINARY);
    Import(job);
    ASSERT_EQ(job.StageNow(), SongImport::Stage::Done) << job.Detail();
    const int level = job.Made().level;
    Data().SetMusicStar(level, 2);
    ASSERT_TRUE(PlayerSongs::Delete(level));
    EXPECT_EQ(Data().GetMusicStar(level), 0);
    EXPECT_FALSE(fs::exists(PlayerSongs::Folder() / PlayerSongs::FileNameOf(level)));
    EXPECT_EQ(PlayerSongLevels::Find(level), nullptr);
    EXPECT_EQ(PlayerSongs::NextLevel(), level);
}

}  // namespace
