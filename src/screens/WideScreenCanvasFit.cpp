/*
 * Switches the listed canvas scalers to full height matching at startup on any of three tablet
 * shapes, leaving other screens untouched.
 */
#include "screens/WideScreenCanvasFit.h"

#include "platform/ui/CanvasScaler.h"
#include "screens/ScreenAspect.h"

void WideScreenCanvasFit::Start() {
    if (!ScreenAspect::Current().isTablet10Inch && !ScreenAspect::Current().isTablet4By3 &&
        !ScreenAspect::Current().isTablet7Inch)
        return;
    for (const auto& scaler : listCanvas)
        if (tw::CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = 1.0f;
}
