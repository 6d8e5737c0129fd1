/*
 * Encodes an RGBA8 picture as a PNG in memory, then passes the finished bytes to OutputFile, so a
 * failed encoding never reaches the file.
 */
#include "platform/render/PixelImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>

#include "platform/Log.h"
#include "platform/OutputFile.h"

namespace tw {

bool PixelImage::SavePng(const std::filesystem::path& file) const {
    // Spare bytes are accepted, too few are not: a 2 by 2 picture needs 16.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    // A light compression level: a full-resolution capture stays quick to write.
    stbi_write_png_compression_level = 4;
    std::string png;
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The encoder may call append repeatedly, so the pieces are joined in order.
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4) == 0) return false;
    if (const std::string why = OutputFile::Write(file, png); !why.empty()) {
        Log::Error("[PixelImage] SavePng(): " + file.string() + ": " + why);
        return false;
    }
    return true;
}

}  // namespace tw
