#pragma once

#include <filesystem>

#include "Rgba8Image.h"

namespace spritegen {

// PNG files of RGBA images.
class PngFile {
public:
    // Writes a colour-type-6 (RGBA, 8 bits) PNG; throws std::runtime_error when it cannot.
    static void write(const Rgba8Image& image, const std::filesystem::path& path);
};

}  // namespace spritegen
