#pragma once
#include "platform/MathTypes.h"

// One colour theme of the play field.
struct ColorModel {
    tw::Color Background = tw::Color::White();
    tw::Color Cylinder = tw::Color::White();  // the central pole
    tw::Color UI = tw::Color::White();        // the tint of the in-play text
    tw::Color White = tw::Color::White();     // safe pieces
    tw::Color Red = tw::Color::Red();         // deadly pieces
};
