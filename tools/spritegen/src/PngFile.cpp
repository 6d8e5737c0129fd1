#include "PngFile.h"

#include <stdexcept>

// Static, so the encoder cannot clash with another copy linked into the same program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace spritegen {

void PngFile::write(const Rgba8Image& image, const std::filesystem::path& path) {
    stbi_write_png_compression_level = 9;
    const int ok = stbi_write_png(path.string().c_str(), image.width(), image.height(), 4, image.bytes().data(),
                                  image.width() * 4);
    if (ok == 0) throw std::runtime_error("could not write " + path.string());
}

}  // namespace spritegen
