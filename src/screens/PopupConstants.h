#pragma once

// Speeds passed to the dialog animations: a duration is a constant divided by the speed.
class PopupConstants {
public:
    static constexpr float TIME_MULTIPLY_APPEAR = 3.0f;
    static constexpr float TIME_MULTIPLY_DISAPPEAR = 2.0f;
};
