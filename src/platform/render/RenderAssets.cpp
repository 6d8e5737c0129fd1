/*
 * Connects textures and materials to the resource store through one loader for each. The texture
 * loader finds a file and decodes it; the material loader looks the path up in a shared factory
 * map that RegisterMaterial fills.
 */
#include "platform/render/RenderAssets.h"

#include <map>

#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace tw {
namespace {
std::map<std::string, RenderAssets::MaterialFactory>& Factories() {
    // Built on first use, so registration also works during static initialisation.
    static std::map<std::string, RenderAssets::MaterialFactory> factories;
    return factories;
}
}  // namespace

void RenderAssets::RegisterLoaders() {
    Resources::RegisterLoader<Texture>([](const std::string& path) -> std::unique_ptr<Asset> {
        auto file = Resources::FindFile(path, {".png"});
        if (!file) return nullptr;
        return Texture::FromFile(*file);
    });
    Resources::RegisterLoader<Material>([](const std::string& path) -> std::unique_ptr<Asset> {
        auto it = Factories().find(path);
        // An empty factory counts as not found, since calling it would throw.
        if (it == Factories().end() || !it->second) return nullptr;
        return it->second();
    });
}

void RenderAssets::RegisterMaterial(const std::string& path, MaterialFactory factory) {
    Factories()[path] = std::move(factory);
}

bool RenderAssets::HasMaterial(const std::string& path) { return Factories().count(path) != 0; }

}  // namespace tw
