#include "platform/render/PixelImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tw {

bool PixelImage::SavePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    // A light compression level: a full-resolution capture stays quick to write.
    stbi_write_png_compression_level = 4;
    return stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace tw
