#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class FontAtlas;

// A TrueType face for the interface, read with FreeType. Metrics are in em
// (fractions of the font size) and need no graphics context, so text can be
// measured anywhere. Glyph pictures are drawn into atlases of a few fixed pixel
// sizes and scaled to the size asked for. A face whose file cannot be read, or is
// damaged (a printable ASCII glyph that does not load), is not valid: it still
// measures (every glyph half an em wide) and draws nothing.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans and DejaVu Sans Bold (the regular face when the bold one is missing).
    // The first file of that name that loads wins: the game's assets (Fonts/), then the
    // system font folders; a damaged one is passed over with one logged line.
    static const Font& Regular();
    static const Font& Bold();
    // Comfortaa Bold, the rounded face of titles and buttons (the bold face when it is
    // missing). A character it lacks is laid out in the bold face (see TextLayout).
    static const Font& Display();
    // Comfortaa Bold drawn heavier (each stroke grown by kTitleWeight of the size): the
    // game's name on the loading and home screens, which at title size reads light in the
    // plain face. The bold face when Comfortaa is missing.
    static const Font& Title();
    static constexpr float kTitleWeight = 0.045f;  // em
    // Reads a face from a file; an unreadable or damaged file gives the measuring-only face.
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file);
    // The first of `files` that loads (one logged line names the first file when it was
    // passed over); the measuring-only face when none does.
    static std::unique_ptr<Font> LoadFirst(const std::vector<std::filesystem::path>& files);
    // Reads a face from the bytes of a font file.
    static std::unique_ptr<Font> FromBytes(std::string bytes);
    // Looks for a font file in the game's assets (Fonts/) and the system font folders.
    static std::optional<std::filesystem::path> FindFile(std::string_view fileName);
    // Every file of that name in those folders, in that order.
    static std::vector<std::filesystem::path> FindFiles(std::string_view fileName);

    bool valid() const { return mFace != nullptr; }
    float ascent() const { return mAscent; }    // above the baseline, positive
    float descent() const { return mDescent; }  // below the baseline, negative
    float lineGap() const { return mLineGap; }
    float lineHeight() const { return mAscent - mDescent + mLineGap; }
    float Advance(std::uint32_t codepoint) const;
    // The face draws this character (a face without a file says yes: it draws nothing).
    bool Has(std::uint32_t codepoint) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    // The glyph picture of one size: coverage bytes, rows top to bottom, and the
    // box relative to the pen on the baseline (pixels, y down). False when the
    // face has no outline for it (spaces) or no file.
    struct Bitmap {
        std::vector<std::uint8_t> coverage;
        int width = 0, height = 0;
        int left = 0, top = 0;  // offset of the top-left pixel from the pen
    };
    bool Rasterize(std::uint32_t codepoint, float pixelSize, Bitmap& out) const;

    // The atlas whose glyph size suits text drawn `pixelSize` pixels high.
    FontAtlas& AtlasFor(float pixelSize) const;
    // Draws the characters of `text` into every atlas of this face, now and whenever
    // an atlas is made later, so showing them never draws a glyph mid-play.
    void Prepare(std::string_view text) const;
    const std::vector<std::uint32_t>& prepared() const { return mPrepared; }
    static constexpr std::array<int, 4> kAtlasSizes{20, 40, 80, 160};
    // Index into kAtlasSizes for text drawn this many pixels high.
    static int AtlasIndexFor(float pixelSize);

private:
    Font();
    // Grows every stroke by `em` of the size from now on (advances too).
    void Embolden(float em);
    struct Face;
    std::string mData;  // FreeType reads the face from these bytes while it lives
    std::unique_ptr<Face> mFace;
    float mAscent = 0.8f, mDescent = -0.2f, mLineGap = 0.0f;
    float mEmScale = 0.0f;            // font units to em
    float mEmbolden = 0.0f;           // em added to every stroke
    mutable float mPixelSize = 0.0f;  // the size the face is set to
    std::array<float, 256> mAdvanceCache{};
    mutable std::array<std::unique_ptr<FontAtlas>, kAtlasSizes.size()> mAtlases;
    mutable std::vector<std::uint32_t> mPrepared;
};

}  // namespace tw
