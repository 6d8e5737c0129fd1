#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace tw {

// The interface's sprites by name, served through the resource store as
// "Images/<name>": a sprite registered in code (a generated picture) first, else
// assets/Images/<name>.png with its border from assets/Images/sprites.tsv
// (tab-separated columns name, width, height, border; the border is one width for
// all sides or four: left, bottom, right, top). A missing sprite logs one error
// and loads as nullptr.
class SpriteLibrary {
public:
    // Registers the sprite loader with the resource store (idempotent).
    static void RegisterLoader();
    // Offers a picture made in code under a name (replacing one of that name).
    static void Register(const std::string& name, std::shared_ptr<Texture> texture, Vector4 border = Vector4(0));
    static void ClearRegistered();
    // Resources::Load<Sprite>("Images/" + name).
    static const Sprite* Find(std::string_view name);

    // Reads the border table: sprite name to border (left, bottom, right, top).
    static std::map<std::string, Vector4, std::less<>> ParseBorders(std::string_view table);
};

}  // namespace tw
