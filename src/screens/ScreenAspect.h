#pragma once
#include <string>

#include "platform/Component.h"

// The screen's aspect class, set once before the first dialog opens.
class ScreenAspect {
public:
    static inline bool IsTallScreen = false;
    static inline bool IsTablet4By3 = false;
    static inline bool IsTablet10Inch = false;
    static inline bool IsTablet7Inch = false;

    // Sets at most one flag from the screen size in pixels. The small old phone models
    // keep the plain layout whatever their shape.
    static void Classify(const std::string& deviceModel, int width, int height);
    static void Reset();
};

// Runs the classification when the first scene starts.
class ScreenAspectSetup : public tw::Component {
protected:
    void Start() override;
};
