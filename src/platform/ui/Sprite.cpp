/*
 * Maps points of a sprite to texture coordinates and wraps a whole texture as a sprite.
 */
#include "platform/ui/Sprite.h"

namespace tw {

Vector2 Sprite::UvAt(Vector2 fraction) const {
    // Without a usable texture size only the flip of y is applied, which also avoids dividing by
    // zero.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {fraction.x, 1.0f - fraction.y};
    return {(rect.x + fraction.x * rect.width) / static_cast<float>(texture->width),
            (rect.y + (1.0f - fraction.y) * rect.height) / static_cast<float>(texture->height)};
}

std::unique_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector4 border) {
    auto sprite = std::make_unique<Sprite>();
    if (texture) sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

}  // namespace tw
