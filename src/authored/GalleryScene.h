#pragma once

// A still life of the play field for judging the look: a lit tower of floors
// with gaps, deadly pieces, a spike, a wall, a diamond and a boost; a bouncing
// ball with a burst where it lands; the camera and the gradient backdrop.
class GalleryScene {
public:
    static constexpr const char* kName = "Gallery";
    static void Build();
};
