#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"

// A font file: the face, its metrics, kerning and glyph pictures at an atlas size.
TW_FUZZ_TARGET(font) {
    const auto font = tw::Font::FromBytes(std::string(AsText(data, size)));
    for (std::uint32_t c : {0x41u, 0x67u, 0x56u, 0x30u, 0xe9u, 0x20acu}) {
        font->Advance(c);
        font->Kerning(0x41u, c);
    }
    if (!font->valid()) return;
    tw::FontAtlas atlas(*font, 20);
    atlas.Glyph(0x20acu);
}
