#include "screens/WideScreenCanvasFit.h"

#include "platform/ui/CanvasScaler.h"
#include "screens/ScreenAspect.h"

void WideScreenCanvasFit::Start() {
    if (!ScreenAspect::Current().IsTablet10Inch && !ScreenAspect::Current().IsTablet4By3 &&
        !ScreenAspect::Current().IsTablet7Inch)
        return;
    for (const auto& scaler : ListCanvas)
        if (tw::CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = 1.0f;
}
