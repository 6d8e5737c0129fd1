#include "platform/ui/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/RichText.h"

namespace tw {
namespace {
constexpr float kMissingAdvance = 0.5f;

const Font& LoadFace(const char* fileName, const Font* fallback) {
    static std::vector<std::unique_ptr<Font>> faces;
    if (auto file = Font::FindFile(fileName)) {
        auto font = Font::FromFile(*file);
        if (font->valid() || !fallback) {
            faces.push_back(std::move(font));
            return *faces.back();
        }
    }
    if (fallback) {
        Log::Warning(std::string("Font ") + fileName + " not found; using the regular face.");
        return *fallback;
    }
    Log::Error(std::string("Font ") + fileName + " not found; text will measure but not draw.");
    faces.push_back(Font::FromFile({}));
    return *faces.back();
}
}  // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font() = default;
Font::~Font() = default;

const Font& Font::Regular() {
    static const Font& regular = LoadFace("DejaVuSans.ttf", nullptr);
    return regular;
}

const Font& Font::Bold() {
    static const Font& bold = LoadFace("DejaVuSans-Bold.ttf", &Regular());
    return bold;
}

std::optional<std::filesystem::path> Font::FindFile(std::string_view fileName) {
    const std::filesystem::path folders[] = {
        Resources::AssetRoot() / "Fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
        "/usr/share/fonts/TTF",           "/usr/local/share/fonts",
    };
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    std::unique_ptr<Font> font(new Font());
    font->mAdvanceCache.fill(kMissingAdvance);
    if (file.empty()) return font;
    auto bytes = Resources::ReadFile(file);
    if (!bytes) return font;
    auto face = std::make_unique<Face>();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0) return font;
    font->mData = std::move(*bytes);
    data = reinterpret_cast<const unsigned char*>(font->mData.data());
    if (!stbtt_InitFont(&face->info, data, offset)) {
        font->mData.clear();
        return font;
    }
    font->mFace = std::move(face);
    const stbtt_fontinfo& info = font->mFace->info;
    font->mEmScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->mAscent = static_cast<float>(ascent) * font->mEmScale;
    font->mDescent = static_cast<float>(descent) * font->mEmScale;
    font->mLineGap = static_cast<float>(gap) * font->mEmScale;
    for (std::uint32_t c = 0; c < font->mAdvanceCache.size(); ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
        font->mAdvanceCache[c] = static_cast<float>(advance) * font->mEmScale;
    }
    return font;
}

float Font::Advance(std::uint32_t codepoint) const {
    if (codepoint < mAdvanceCache.size()) return mAdvanceCache[codepoint];
    if (!mFace) return kMissingAdvance;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&mFace->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * mEmScale;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!mFace) return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&mFace->info, static_cast<int>(left), static_cast<int>(right))) *
           mEmScale;
}

bool Font::Rasterize(std::uint32_t codepoint, float pixelSize, Bitmap& out) const {
    if (!mFace) return false;
    const float scale = mEmScale * pixelSize;
    const int glyph = stbtt_FindGlyphIndex(&mFace->info, static_cast<int>(codepoint));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&mFace->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = y0;
    if (out.width <= 0 || out.height <= 0) return false;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&mFace->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return true;
}

int Font::AtlasIndexFor(float pixelSize) {
    // The smallest atlas no more than slightly smaller than the text (a little
    // enlargement stays sharp; shrinking by up to half stays clean).
    for (std::size_t i = 0; i < kAtlasSizes.size(); ++i)
        if (static_cast<float>(kAtlasSizes[i]) * 1.15f >= pixelSize) return static_cast<int>(i);
    return static_cast<int>(kAtlasSizes.size()) - 1;
}

void Font::Prepare(std::string_view text) const {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t codepoint = RichText::DecodeUtf8(text, pos);
        if (std::find(mPrepared.begin(), mPrepared.end(), codepoint) != mPrepared.end()) continue;
        mPrepared.push_back(codepoint);
        for (const auto& atlas : mAtlases)
            if (atlas) atlas->Glyph(codepoint);
    }
}

FontAtlas& Font::AtlasFor(float pixelSize) const {
    const auto index = static_cast<std::size_t>(AtlasIndexFor(pixelSize));
    if (!mAtlases[index]) mAtlases[index] = std::make_unique<FontAtlas>(*this, kAtlasSizes[index]);
    return *mAtlases[index];
}

}  // namespace tw
