#pragma once

namespace tw {

// The largest rectangle of a fixed aspect (width over height) centred in an
// outer one, in pixels from the bottom-left: where a portrait game is shown in
// a window of any shape, with even bars on two sides.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    // `aspect` <= 0 fills the whole outer rectangle.
    static Letterbox Fit(int outerWidth, int outerHeight, float aspect);
    bool operator==(const Letterbox&) const = default;
};

}  // namespace tw
