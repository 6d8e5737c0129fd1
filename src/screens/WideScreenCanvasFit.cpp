#include "screens/WideScreenCanvasFit.h"

#include "platform/ui/CanvasScaler.h"
#include "screens/ScreenAspect.h"

void WideScreenCanvasFit::Start() {
    if (!ScreenAspect::IsTablet10Inch && !ScreenAspect::IsTablet4By3 && !ScreenAspect::IsTablet7Inch) return;
    for (const auto& scaler : ListCanvas)
        if (tw::CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = 1.0f;
}
