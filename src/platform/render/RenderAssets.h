#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tw {

class Material;

// Hooks the renderer's asset kinds into the resource store: textures load from
// the shipped pictures (PNG or JPEG under the asset folder, such as
// "Images/Icon Gem"), materials from factories registered by path in code (such
// as "Materials/White"). Every Resources::Load of a material path builds it once
// and caches it; callers that change colours work on a copy.
class RenderAssets {
public:
    using MaterialFactory = std::function<std::unique_ptr<Material>()>;

    // Installs the texture and material loaders (idempotent).
    static void RegisterLoaders();
    static void RegisterMaterial(const std::string& path, MaterialFactory factory);
    static bool HasMaterial(const std::string& path);
};

}  // namespace tw
