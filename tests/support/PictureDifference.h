#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/render/Texture.h"

// How far two pictures of the same size are apart, channel by channel.
struct PictureDifference {
    // Channel steps two drivers, or two ways of drawing the same frame, may round
    // differently; more means the drawing differs.
    static constexpr int kTolerance = 4;

    int largest = 0;
    std::size_t differing = 0;  // channels not exactly equal

    static PictureDifference Between(const tw::Texture& a, const tw::Texture& b) {
        PictureDifference d;
        for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
            const int step = std::abs(int(a.pixels[i]) - int(b.pixels[i]));
            d.largest = std::max(d.largest, step);
            d.differing += step > 0;
        }
        return d;
    }
};
