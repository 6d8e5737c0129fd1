#include "fuzz/FuzzTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteLibrary.h"

// A sprite picture as the sprite library decodes it, and the borders table beside it.
TW_FUZZ_TARGET(png) {
    tw::Texture::FromMemory(data, size);
    tw::SpriteLibrary::ParseBorders(AsText(data, size));
}
