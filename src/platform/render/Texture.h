#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Resources.h"

namespace tw {

// An RGBA8 picture kept on the CPU (rows top to bottom); the renderer uploads it
// on first use and again after `version` changes.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool linearFilter = true;
    bool repeat = false;  // wraps around (scrolling backdrops) instead of clamping at the edges
    std::uint32_t version = 1;
    // Set by the renderer that uploaded it (the id is valid in context gpuContext).
    mutable std::uint32_t gpuId = 0;
    mutable std::uint32_t gpuVersion = 0;
    mutable std::uint32_t gpuContext = 0;

    // True when every pixel is fully opaque (looked over once for each version).
    bool Opaque() const;

    // Decodes a PNG or JPEG file (or bytes); nullptr when it cannot be read.
    static std::unique_ptr<Texture> FromFile(const std::filesystem::path& file);
    static std::unique_ptr<Texture> FromMemory(const std::uint8_t* data, std::size_t size);
    static std::unique_ptr<Texture> Solid(int width, int height, std::uint32_t rgba);

private:
    mutable std::uint32_t mOpaqueVersion = 0;
    mutable bool mOpaque = false;
};

}  // namespace tw
