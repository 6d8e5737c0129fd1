#pragma once
#include <string_view>

#include "platform/Component.h"

// The screen's class by its aspect ratio, so that dialogs and canvases can adapt.
// At most one flag is set, once per run, by FitResoLoading.
class FitReso {
public:
    static bool IS_ASPECT_9_18_ABOVE;  // tall: 9:18 or taller
    static bool IS_IPHONE_5S_BELOW;    // a small old phone model
    static bool IS_IPAD;
    static bool IS_TABLET_10_INCH;
    static bool IS_TABLET_7_INCH;

    enum class EScreenClass { Common, Aspect9_18Above, IPhone5sBelow, Tablet7Inch, Tablet10Inch, IPad };
    // The class of a device model and a screen of width x height pixels.
    static EScreenClass Classify(std::string_view deviceModel, int width, int height);
    // Sets the one flag of `screenClass` (none for Common) and clears the others.
    static void Apply(EScreenClass screenClass);
};

// Classifies the screen when it starts, once per run; authored into the first scene.
class FitResoLoading : public tw::Component {
protected:
    void Start() override;

private:
    static bool _isClassified;
};
