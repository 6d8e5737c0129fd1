/*
 * Reads the FitReso flags once at Start, so classification must already have run for the canvases
 * to change.
 */
#include "screens/FitResoCanvasIpad.h"

#include "platform/ui/CanvasScaler.h"
#include "screens/FitReso.h"

void FitResoCanvasIpad::Start() {
    if (!FitReso::IS_TABLET_10_INCH && !FitReso::IS_IPAD && !FitReso::IS_TABLET_7_INCH) return;
    for (const auto& scaler : ListCanvas)
        if (tw::CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = 1.0f;
}
