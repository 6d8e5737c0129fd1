#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tw {

// An RGBA8 picture read back from the renderer, rows from top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                       4];
    }
    // Writes a PNG file; false when it cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace tw
