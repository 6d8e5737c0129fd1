#pragma once

// How the player's drag turns the tower. The tower follows the finger: a drag to the
// right carries the tower's front (the side under the ball, facing the camera) to the
// right, as if the finger pushed that surface; a larger yaw moves that front to the
// right on screen. The turn depends on the drag alone, measured as a share of the
// picture's width, so the same movement turns the tower alike at any frame rate and in
// any window. The table's "swipe_speed" keeps the meaning it has always had in the
// default 540-pixel-wide picture at 60 frames a second: degrees per pixel of drag and
// per second of frame time.
struct TowerTurn {
    static constexpr float kReferenceWidth = 540.0f;
    static constexpr float kReferenceFrameSeconds = 1.0f / 60.0f;

    // Degrees the tower turns for a drag of `dx` pixels across a picture `width` pixels wide.
    static float Degrees(float dx, float width, float swipeSpeed) {
        return dx / width * (kReferenceWidth * kReferenceFrameSeconds * swipeSpeed);
    }
    // The drag (pixels) that turns the tower by `degrees`: the inverse of Degrees.
    static float Drag(float degrees, float width, float swipeSpeed) {
        return degrees * width / (kReferenceWidth * kReferenceFrameSeconds * swipeSpeed);
    }
};
