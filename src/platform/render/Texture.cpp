/*
 * Makes CPU pictures from encoded bytes, a file or a single colour, and tells whether a picture is
 * opaque. FromFile passes its bytes to FromMemory, which checks them before decoding; both return
 * nullptr on failure. Opaque remembers its answer by version, so code that edits pixels must
 * change version too.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

// Every picture the game ships or makes is a PNG; the decoder's other formats stay
// out, so a damaged or hostile file cannot reach their parsers (its JPEG reader
// indexes past a Huffman table on some inputs).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/Log.h"
#include "platform/render/GpuResources.h"
#include "platform/render/ImageCheck.h"

namespace tw {

// The context goes along with the id, because a GPU id means nothing outside the context that made
// it.
Texture::~Texture() { GpuResources::Release(gpuContext, GpuResources::Kind::Texture, gpuId); }

std::unique_ptr<Texture> Texture::FromMemory(const std::uint8_t* data, std::size_t size) {
    if (std::string problem; !ImageCheck::Plausible(data, size, problem)) {
        Log::Warning("[Texture] FromMemory(): refused " + problem);
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for four channels makes the decoder expand every picture to RGBA; the file's own
    // count in channels is not used.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return nullptr;
    auto texture = std::make_unique<Texture>();
    texture->width = w;
    texture->height = h;
    texture->pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    return texture;
}

std::unique_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
    auto bytes = Resources::ReadFile(file);
    if (!bytes) return nullptr;
    return FromMemory(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
}

bool Texture::Opaque() const {
    if (mOpaqueVersion == version) return mOpaque;
    mOpaqueVersion = version;
    const std::size_t size =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    // An empty picture, or one with fewer bytes than its size needs, counts as not opaque. This
    // also keeps the loop below within the pixels.
    mOpaque = size > 0 && pixels.size() >= size * 4;
    for (std::size_t i = 3; mOpaque && i < size * 4; i += 4) mOpaque = pixels[i] == 255;
    return mOpaque;
}

std::unique_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgba) {
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Red is in the highest byte: 0xFF8000FF gives 255, 128, 0, 255. Shifting makes this
    // independent of the machine's byte order.
    const std::uint8_t c[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                               static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < texture->pixels.size(); i += 4) std::memcpy(&texture->pixels[i], c, 4);
    return texture;
}

}  // namespace tw
