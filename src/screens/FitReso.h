#pragma once
#include <string>

#include "platform/Component.h"

// The screen's aspect class, set once before the first dialog opens.
class FitReso {
public:
    static inline bool IS_ASPECT_9_18_ABOVE = false;
    static inline bool IS_IPHONE_5S_BELOW = false;
    static inline bool IS_IPAD = false;
    static inline bool IS_TABLET_10_INCH = false;
    static inline bool IS_TABLET_7_INCH = false;

    // Sets at most one flag from the device model and the screen size in pixels.
    static void Classify(const std::string& deviceModel, int width, int height);
    static void Reset();
};

// Runs the classification when the first scene starts.
class FitResoLoading : public tw::Component {
protected:
    void Start() override;
};
