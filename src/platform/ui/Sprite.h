#pragma once
#include <memory>

#include "platform/MathTypes.h"
#include "platform/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace tw {

// A picture for the interface: a region of a texture, with the border widths that
// stay unstretched when the picture is drawn nine-sliced.
class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                   // pixels of the texture, origin at its top-left corner
    Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.0f;

    Vector2 size() const { return rect.size(); }
    float aspect() const { return rect.height > 0 ? rect.width / rect.height : 1.0f; }
    bool hasBorder() const { return border != Vector4(0); }
    // Texture coordinates (v runs down the rows) of a point given as a fraction of
    // the sprite (x to the right, y upwards).
    Vector2 UvAt(Vector2 fraction) const;

    // The whole texture as a sprite.
    static std::unique_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vector4 border = Vector4(0));
};

}  // namespace tw
