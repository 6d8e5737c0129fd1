/*
 * Checks that picture bytes are vetted before they reach the decoder. A shipped PNG must pass
 * ImageCheck and decode; copies of it with forged header fields, a kept fuzzing input and plain
 * text must be refused with a reason, and Texture::FromMemory must return null for them as well.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/render/ImageCheck.h"
#include "platform/render/Texture.h"

using namespace tw;

namespace {
// A file that cannot be opened gives an empty string, which the size assertion below turns into a
// failure.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // PNG stores its numbers with the highest byte first: 100000 is written as 00 01 86 a0.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

bool Plausible(const std::string& bytes, std::string& problem) {
    return ImageCheck::Plausible(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), problem);
}

const std::filesystem::path kShipped = std::filesystem::path(TW_ASSET_DIR) / "Images" / "White.png";
}  // namespace

TEST(ImageCheck, AShippedPictureDecodes) {
    const std::string bytes = Bytes(kShipped);
    std::string problem;
    EXPECT_TRUE(Plausible(bytes, problem)) << problem;
    EXPECT_NE(Texture::FromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), nullptr);
}

TEST(ImageCheck, HostileHeadersAreRefusedBeforeDecoding) {
    const std::string shipped = Bytes(kShipped);
    // A PNG opens with an 8-byte signature and a 25-byte header chunk. Width is therefore at byte
    // 16, height at 20, and the next chunk's length at 33.
    ASSERT_GT(shipped.size(), 33u);
    std::string longChunk = shipped;  // the chunk after the header claims a gigabyte
    PutBigEndian(longChunk, 33, 0x40000000);
    std::string huge = shipped;  // a header of 100000 x 100000 pixels
    PutBigEndian(huge, 16, 100000);
    PutBigEndian(huge, 20, 100000);
    const std::string kept =
        Bytes(std::filesystem::path(TW_SOURCE_DIR) / "fuzz/regressions/png/oom-idat-chunk-longer-than-file");
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"long chunk", longChunk},
                                      {"huge", huge},
                                      {"found by fuzzing", kept},
                                      {"not a picture", std::string("hello")}}) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_FALSE(Plausible(bytes, problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(Texture::FromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), nullptr);
    }
}
