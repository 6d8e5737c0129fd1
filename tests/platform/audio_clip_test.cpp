/*
 * Checks how Ogg sounds become AudioClips along two routes: by resource name through
 * Resources::Load, and straight from a path through AudioClip::FromFile. The fixture points the
 * asset root at a folder in the harness's data directory, and the tests write good or damaged
 * files there before loading. Both routes must report the same clip for a good file and null with
 * one logged error for a damaged one. They differ on a missing file, which is silent by resource
 * name but an error by path.
 */
#include <functional>
#include <string>

#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/OggFiles.h"

using namespace tw;

namespace {
class AudioClips : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        std::filesystem::create_directories(SoundsDir());
        Resources::SetAssetRoot(DataDir() / "assets");
        AudioClip::RegisterLoader();
    }
    void TearDown() override {
        // Loaded resources and the asset root are static state, so both are cleared here before
        // the next test points them at its own folder.
        Resources::UnloadAll();
        Resources::SetAssetRoot({});
        EngineHarness::TearDown();
    }
    std::filesystem::path SoundsDir() const { return DataDir() / "assets" / "Sounds"; }
};

struct ClipShape {
    long frames;
    int channels;
    int frequency;
};
}  // namespace

TEST_F(AudioClips, LengthChannelsAndRateAreReadExactly) {
    // Expected lengths are 11025 / 22050 = 0.5 s, 55125 / 44100 = 1.25 s and 300 / 8000 = 0.0375
    // s.
    for (const ClipShape shape : {ClipShape{11025, 1, 22050}, ClipShape{55125, 2, 44100}, ClipShape{300, 1, 8000}}) {
        SCOPED_TRACE(shape.frames);
        const auto file = SoundsDir() / ("tone" + std::to_string(shape.frames) + ".ogg");
        OggFiles::WriteSine(file, shape.frames, shape.channels, shape.frequency);
        LogCapture log;

        const auto* loaded = Resources::Load<AudioClip>("Sounds/tone" + std::to_string(shape.frames));
        const auto direct = AudioClip::FromFile(file);
        for (const AudioClip* clip : {loaded, static_cast<const AudioClip*>(direct.get())}) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->name, "tone" + std::to_string(shape.frames));
            // The cast comes before the division; in whole numbers 11025 / 22050 would give 0.
            EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(shape.frames) / shape.frequency);
            EXPECT_EQ(clip->channels(), shape.channels);
            EXPECT_EQ(clip->frequency(), shape.frequency);
        }
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST_F(AudioClips, MissingSoundResourceIsAbsentWithoutError) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/none"), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioClips, BrokenFileIsRefusedWithOneError) {
    const auto good = SoundsDir() / "good.ogg";
    OggFiles::WriteSine(good, 22050, 1, 22050);
    const std::string bytes = OggFiles::ReadBytes(good);
    ASSERT_GT(bytes.size(), 200u);

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"half", [&](const auto& f) { OggFiles::WriteBytes(f, bytes.substr(0, bytes.size() / 2)); }},
        {"no_last_page", [&](const auto& f) { OggFiles::WriteBytes(f, bytes.substr(0, bytes.rfind("OggS"))); }},
        {"one_byte_short", [&](const auto& f) { OggFiles::WriteBytes(f, bytes.substr(0, bytes.size() - 1)); }},
        {"flipped_byte",
         [&](const auto& f) {
             std::string damaged = bytes;
             // XOR with a nonzero value changes the byte whatever it held, so the damage is
             // certain.
             damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
             OggFiles::WriteBytes(f, damaged);
         }},
        {"random",
         [](const auto& f) {
             std::string noise(4096, '\0');
             unsigned state = 12345;
             // The fixed seed gives the same noise on every run, and the shift skips the low bits,
             // which repeat quickly in this kind of generator.
             for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
             OggFiles::WriteBytes(f, noise);
         }},
        {"empty", [](const auto& f) { OggFiles::WriteBytes(f, ""); }},
        {"not_vorbis", [](const auto& f) { OggFiles::WriteForeignStream(f, "OpusHead and nothing else"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = SoundsDir() / (std::string(c.name) + ".ogg");
        c.write(file);
        {
            // Each route gets its own capture in its own scope, so its single error is counted
            // apart from the other's.
            LogCapture log;
            EXPECT_EQ(AudioClip::FromFile(file), nullptr);
            // An assertion that ends the test, because the next line reads errors[0].
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
        }
        {
            LogCapture log;
            EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sounds/") + c.name), nullptr);
            EXPECT_EQ(log.errors.size(), 1u);
        }
    }
}

TEST_F(AudioClips, MissingDownloadedFileIsRefusedWithOneError) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFile(DataDir() / "songs" / "gone.ogg"), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}
