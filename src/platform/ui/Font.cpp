/*
 * Loads outline faces through one shared FreeType library, measures characters in em and renders
 * single glyphs to coverage bytes. Loading from files ends in FromBytes, the only place that sets
 * mFace, and the other methods test mFace to tell a real face from a measuring-only one. Measuring
 * uses unscaled font units, so it does not depend on the pixel size that Rasterize last set. Both
 * load into the same glyph slot of the face, so const calls still change FreeType state and each
 * result must be read before the next load.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/RichText.h"

namespace tw {
namespace {
constexpr float kMissingAdvance = 0.5f;

// The first file of that name that loads; `fallback` (or the measuring-only face) when none does.
const Font& LoadFace(const char* fileName, const Font* fallback) {
    // Holding pointers keeps the returned references good when the vector grows, because the fonts
    // themselves do not move.
    static std::vector<std::unique_ptr<Font>> faces;
    if (auto font = Font::LoadFirst(Font::FindFiles(fileName)); font->valid()) {
        faces.push_back(std::move(font));
        return *faces.back();
    }
    if (fallback) {
        Log::Warning(std::string("Font ") + fileName + " not found or damaged; using the regular face.");
        return *fallback;
    }
    Log::Error(std::string("Font ") + fileName + " not found or damaged everywhere; text will measure but not draw.");
    faces.push_back(Font::FromBytes({}));
    return *faces.back();
}

// Started on first use and null if that fails, which FromBytes checks. Nothing here shuts it down,
// so fonts destroyed at exit can still release their faces.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) Log::Error("FreeType cannot start; text will measure but not draw.");
        return made;
    }();
    return library;
}
}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font() = default;
// Defined here because the header only declares Face and FontAtlas, and their owning pointers need
// the full types to delete them. Members go in reverse order, so mFace is released while the mData
// bytes it reads still exist.
Font::~Font() = default;

const Font& Font::Regular() {
    static const Font& regular = LoadFace("DejaVuSans.ttf", nullptr);
    return regular;
}

const Font& Font::Bold() {
    static const Font& bold = LoadFace("DejaVuSans-Bold.ttf", &Regular());
    return bold;
}

// Fallbacks chain: without Comfortaa this is Bold(), which may itself be the regular face.
const Font& Font::Display() {
    static const Font& display = LoadFace("Comfortaa-Bold.ttf", &Bold());
    return display;
}

const Font& Font::Title() {
    static const Font& title = []() -> const Font& {
        // A second copy of the file, separate from Display(), because Embolden changes the whole
        // font object and would thicken buttons too.
        static const std::unique_ptr<Font> heavy = [] {
            auto font = LoadFirst(FindFiles("Comfortaa-Bold.ttf"));
            font->Embolden(kTitleWeight);
            return font;
        }();
        return heavy->valid() ? *heavy : Bold();
    }();
    return title;
}

void Font::Embolden(float em) {
    // Adds only the difference, so repeated calls do not pile up: going from 0 to 0.045 adds
    // 0.045, and then to 0.03 takes 0.015 off.
    for (float& advance : mAdvanceCache) advance += em - mEmbolden;
    mEmbolden = em;
}

std::vector<std::filesystem::path> Font::FindFiles(std::string_view fileName) {
    const std::filesystem::path folders[] = {
        Resources::AssetRoot() / "Fonts", "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/dejavu",        "/usr/share/fonts/truetype/comfortaa",
        "/usr/share/fonts/TTF",           "/usr/local/share/fonts",
    };
    std::vector<std::filesystem::path> found;
    for (const auto& folder : folders) {
        // With an error code, a missing or unreadable folder counts as not found instead of
        // throwing.
        std::error_code ec;
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) found.push_back(candidate);
    }
    return found;
}

std::optional<std::filesystem::path> Font::FindFile(std::string_view fileName) {
    auto found = FindFiles(fileName);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::unique_ptr<Font> Font::LoadFirst(const std::vector<std::filesystem::path>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto font = FromFile(files[i]);
        if (!font->valid()) continue;
        if (i > 0)
            Log::Warning("Font " + files.front().string() + " is damaged or unreadable; using " + files[i].string());
        return font;
    }
    return FromBytes({});
}

// An empty path or failed read becomes an empty string, which FromBytes turns into the
// measuring-only face.
std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    auto bytes = file.empty() ? std::nullopt : Resources::ReadFile(file);
    return FromBytes(bytes ? std::move(*bytes) : std::string());
}

std::unique_ptr<Font> Font::FromBytes(std::string bytes) {
    std::unique_ptr<Font> font(new Font());
    font->mAdvanceCache.fill(kMissingAdvance);
    FT_Library library = Library();
    if (bytes.empty() || !library) return font;
    // FreeType does not copy a memory face, so the bytes must reach their final home before it is
    // opened and stay unchanged afterwards.
    font->mData = std::move(bytes);
    auto face = std::make_unique<Face>();
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font->mData.data()),
                           static_cast<FT_Long>(font->mData.size()), 0, &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0 ||
        FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        return font;
    const FT_Face ft = face->face;
    // Unscaled metrics are in font units: with 2048 units per em, an advance of 1024 becomes 0.5
    // em.
    const float emScale = 1.0f / static_cast<float>(ft->units_per_EM);
    std::array<float, 256> advances{};
    for (std::uint32_t c = 0; c < advances.size(); ++c) {
        // A character the font lacks gives glyph 0, the missing-glyph picture, and takes its
        // advance. Only a failed load rejects the face, not an absent character.
        const FT_UInt glyph = FT_Get_Char_Index(ft, c);
        // Every printable ASCII character must load: a cut or damaged file fails here
        // rather than in the middle of play.
        const bool required = c >= 0x20 && c < 0x7f;
        if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            if (required) return font;
            advances[c] = kMissingAdvance;
            continue;
        }
        advances[c] = static_cast<float>(ft->glyph->metrics.horiAdvance) * emScale;
    }
    // Set only after the whole loop has passed, so a rejected face keeps its half-em advances and
    // default ascent and descent.
    font->mFace = std::move(face);
    font->mEmScale = emScale;
    font->mAdvanceCache = advances;
    font->mAscent = static_cast<float>(ft->ascender) * emScale;
    font->mDescent = static_cast<float>(ft->descender) * emScale;
    // The descender is negative, so adding it subtracts the depth: height 2400, ascender 1900 and
    // descender -400 leave a gap of 100 units.
    font->mLineGap = static_cast<float>(ft->height - ft->ascender + ft->descender) * emScale;
    return font;
}

// Codes below 256 come from the cache, where Embolden has already added its growth. Higher ones
// are loaded on each call and get it added here.
float Font::Advance(std::uint32_t codepoint) const {
    if (codepoint < mAdvanceCache.size()) return mAdvanceCache[codepoint];
    if (!mFace) return kMissingAdvance;
    const FT_Face ft = mFace->face;
    if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, codepoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return kMissingAdvance;
    return static_cast<float>(ft->glyph->metrics.horiAdvance) * mEmScale + mEmbolden;
}

bool Font::Has(std::uint32_t codepoint) const { return !mFace || FT_Get_Char_Index(mFace->face, codepoint) != 0; }

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!mFace || !FT_HAS_KERNING(mFace->face)) return 0.0f;
    const FT_Face ft = mFace->face;
    FT_Vector delta{};
    if (FT_Get_Kerning(ft, FT_Get_Char_Index(ft, left), FT_Get_Char_Index(ft, right), FT_KERNING_UNSCALED, &delta) != 0)
        return 0.0f;
    return static_cast<float>(delta.x) * mEmScale;
}

bool Font::Rasterize(std::uint32_t codepoint, float pixelSize, Bitmap& out) const {
    // Only the box is cleared; coverage keeps its old bytes and its capacity for reuse, so its
    // contents mean nothing after a false return.
    out.width = out.height = out.left = out.top = 0;
    if (!mFace || pixelSize <= 0) return false;
    const FT_Face ft = mFace->face;
    if (pixelSize != mPixelSize) {
        // 26.6 fixed point at 72 dots an inch: points are pixels.
        if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 72, 72) != 0) return false;
        // Recorded only once FreeType has accepted the size, so a failed change is tried again on
        // the next call.
        mPixelSize = pixelSize;
    }
    if (mEmbolden <= 0) {
        if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, codepoint), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return false;
    } else {
        // Grown about its own middle: half the growth goes into the wider advance each side.
        const auto strength = static_cast<FT_Pos>(mEmbolden * pixelSize * 64.0f);
        if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, codepoint), FT_LOAD_NO_HINTING) != 0 ||
            ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE || FT_Outline_Embolden(&ft->glyph->outline, strength) != 0)
            return false;
        FT_Outline_Translate(&ft->glyph->outline, strength / 2, 0);
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    }
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    // A rendered glyph is grey levels, rows top down.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 ||
        bitmap.pitch < static_cast<int>(bitmap.width))
        return false;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = ft->glyph->bitmap_left;
    // FreeType measures the top upwards from the baseline and Bitmap counts downwards, so 15
    // pixels above becomes -15.
    out.top = -ft->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Copied row by row because the pitch may exceed the width, and the output has no padding
    // between rows.
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row * out.width));
    }
    return true;
}

// Text of 22 pixels uses the 20 atlas, which reaches about 23, while 24 moves up to the 40 atlas.
// Beyond about 184 the 160 atlas is enlarged as far as needed.
int Font::AtlasIndexFor(float pixelSize) {
    // The smallest atlas no more than slightly smaller than the text (a little
    // enlargement stays sharp; shrinking by up to half stays clean).
    for (std::size_t i = 0; i < kAtlasSizes.size(); ++i)
        if (static_cast<float>(kAtlasSizes[i]) * 1.15f >= pixelSize) return static_cast<int>(i);
    return static_cast<int>(kAtlasSizes.size()) - 1;
}

void Font::Prepare(std::string_view text) const {
    // The loop has no step of its own and relies on DecodeUtf8 to move pos forward.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t codepoint = RichText::DecodeUtf8(text, pos);
        if (std::find(mPrepared.begin(), mPrepared.end(), codepoint) != mPrepared.end()) continue;
        // Remembered even when no atlas exists yet, so that one made later can read the list
        // through prepared().
        mPrepared.push_back(codepoint);
        for (const auto& atlas : mAtlases)
            if (atlas) atlas->Glyph(codepoint);
    }
}

// Atlases are made on first request and kept as long as the font, so the returned reference lasts
// as long. Each is built from a reference to this font.
FontAtlas& Font::AtlasFor(float pixelSize) const {
    const auto index = static_cast<std::size_t>(AtlasIndexFor(pixelSize));
    if (!mAtlases[index]) mAtlases[index] = std::make_unique<FontAtlas>(*this, kAtlasSizes[index]);
    return *mAtlases[index];
}

}  // namespace tw
