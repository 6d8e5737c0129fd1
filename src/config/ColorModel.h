#pragma once
#include "platform/MathTypes.h"

// One colour theme of the play field.
struct ColorModel {
    tw::Color background = tw::Color::White();
    tw::Color cylinder = tw::Color::White();  // the central pole
    tw::Color ui = tw::Color::White();        // the tint of the in-play text
    tw::Color white = tw::Color::White();     // safe pieces
    tw::Color red = tw::Color::Red();         // deadly pieces
};
