/*
 * Sorts the screen into one aspect class, kept in static flags that other components read. Flags
 * are cleared first, so classifying again leaves no old class behind.
 */
#include "screens/FitReso.h"

#include <algorithm>
#include <array>

#include "platform/Device.h"

void FitReso::Reset() {
    IS_ASPECT_9_18_ABOVE = IS_IPHONE_5S_BELOW = IS_IPAD = IS_TABLET_10_INCH = IS_TABLET_7_INCH = false;
}

void FitReso::Classify(const std::string& deviceModel, int width, int height) {
    Reset();
    static const std::array<const char*, 7> smallPhones = {"iPhone6,1", "iPhone6,2", "iPhone5,3", "iPhone5,4",
                                                           "iPhone5,1", "iPhone5,2", "iPhone4,1"};
    // A listed model wins over the ratio, so its size is never looked at.
    if (std::find(smallPhones.begin(), smallPhones.end(), deviceModel) != smallPhones.end()) {
        IS_IPHONE_5S_BELOW = true;
        return;
    }
    if (height <= 0) return;
    // Width over height: 1080x2340 gives 0.46 and the tall flag, 1080x1920 gives exactly 0.5625
    // and no flag, 1536x2048 gives 0.75 and IS_IPAD.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    if (ratio <= 0.54f)
        IS_ASPECT_9_18_ABOVE = true;
    else if (ratio <= 0.5625f)
        return;
    else if (ratio <= 0.625f)
        IS_TABLET_7_INCH = true;
    else if (ratio <= 0.7f)
        IS_TABLET_10_INCH = true;
    else if (ratio <= 0.8f)
        IS_IPAD = true;
}

void FitResoLoading::Start() { FitReso::Classify(tw::Device::DeviceModel(), tw::Screen::width, tw::Screen::height); }
