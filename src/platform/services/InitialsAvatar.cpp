/*
 * Draws a round picture with a player's initials, straight into RGBA pixels. Draw fills the disc
 * first, then gets the letters from Initials, measures them, and blends each glyph over the disc.
 * The colour depends on the name alone, so the same name gives the same picture at a given size.
 */
#include "platform/services/InitialsAvatar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/TextHash.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"

namespace tw {

namespace {
// Packed as red, green, blue and a last byte, from the high end down. Draw does not use the last
// byte, as the alpha comes from the disc's edge.
constexpr std::array<std::uint32_t, 6> kDiscColours = {0xE85D75FF, 0x4C8DF6FF, 0x32B67AFF,
                                                       0xF29B38FF, 0x9B6BE0FF, 0x2BB3C0FF};
constexpr float kLetterShare = 0.5f;  // letter height as a share of the picture

// The first UTF-8 character of `word`.
std::string FirstCharacter(const std::string& word) {
    if (word.empty()) return {};
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop takes them along. Only a
    // single byte goes through toupper: changing one byte of a longer character would spoil it.
    std::size_t length = 1;
    while (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80) ++length;
    std::string first = word.substr(0, length);
    if (length == 1) first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
    return first;
}

// Mixes white into a pixel by the glyph's coverage: a channel of 100 at coverage 128 becomes 100 +
// 155 * 128 / 255 = 177. Alpha stays as the disc left it, so a letter cannot show outside the
// disc. Pixels beyond the picture are skipped.
void Blend(Texture& picture, int x, int y, std::uint8_t coverage) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    std::uint8_t* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] + (255 - p[c]) * coverage / 255);
}
}  // namespace

std::string InitialsAvatar::Initials(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed. "big blue fox"
    // gives "BF", "fox" gives "F", and a name of blanks gives "?".
    for (char c : name + " ") {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (words.empty()) return "?";
    return FirstCharacter(words.front()) + (words.size() > 1 ? FirstCharacter(words.back()) : "");
}

std::unique_ptr<Texture> InitialsAvatar::Draw(const std::string& name, int size) {
    const std::uint32_t colour = kDiscColours[Fnv1a(name) % kDiscColours.size()];
    auto picture = Texture::Solid(size, size, 0);
    const float centre = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's middle, hence the 0.5. The edge fades over one pixel: at
            // size 64 the centre is 32, alpha is full up to a distance of 31.5, half at 32 and
            // zero from 32.5.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float inside = std::clamp(centre - d + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = &picture->pixels[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = static_cast<std::uint8_t>(colour >> 24);
            p[1] = static_cast<std::uint8_t>(colour >> 16);
            p[2] = static_cast<std::uint8_t>(colour >> 8);
            p[3] = static_cast<std::uint8_t>(255 * inside);
        }
    const Font& font = Font::Bold();
    // Scales the font so that its ascent fills kLetterShare of the picture: at size 64, an ascent
    // of 0.8 gives 32 / 0.8 = 40.
    const float pixelSize = static_cast<float>(size) * kLetterShare / font.ascent();
    const std::string initials = Initials(name);
    std::vector<std::uint32_t> letters;
    // DecodeUtf8 moves pos past the character it reads, which is why the loop has no step of its
    // own.
    for (std::size_t pos = 0; pos < initials.size();) letters.push_back(RichText::DecodeUtf8(initials, pos));
    float width = 0;
    for (std::uint32_t letter : letters) width += font.Advance(letter) * pixelSize;
    float pen = centre - width / 2;
    // Half the letter height past the centre, so the letters sit in the middle: at size 64 they
    // span 16 to 48.
    const float baseline = centre + static_cast<float>(size) * kLetterShare / 2;
    for (std::uint32_t letter : letters) {
        Font::Bitmap glyph;
        if (font.Rasterize(letter, pixelSize, glyph))
            for (int gy = 0; gy < glyph.height; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                    Blend(*picture, static_cast<int>(pen) + glyph.left + gx,
                          static_cast<int>(baseline) + glyph.top + gy,
                          glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)]);
        // The pen moves on even when a glyph could not be rasterized, in step with the width
        // measured above.
        pen += font.Advance(letter) * pixelSize;
    }
    return picture;
}

}  // namespace tw
