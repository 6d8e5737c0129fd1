#pragma once
#include <string>

#include "foundation/GameSession.h"
#include "platform/Component.h"

// The screen's aspect class in the game session, set once before the first dialog opens.
struct ScreenAspect {
    bool isTallScreen = false;
    bool isTablet4By3 = false;
    bool isTablet10Inch = false;
    bool isTablet7Inch = false;

    static ScreenAspect& Current() { return GameSession::Current().Part<ScreenAspect>(); }
    // Sets at most one flag of the current class from the screen size in pixels. The
    // small old phone models keep the plain layout whatever their shape.
    static void Classify(const std::string& deviceModel, int width, int height);
    static void Reset() { Current() = {}; }
};

// Runs the classification when the first scene starts.
class ScreenAspectSetup : public tw::Component {
protected:
    void Start() override;
};
