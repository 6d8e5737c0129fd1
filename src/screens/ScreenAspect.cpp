/*
 * Sorts the screen into an aspect class by width over height and keeps the result in the game
 * session.
 */
#include "screens/ScreenAspect.h"

#include <algorithm>
#include <array>

#include "platform/Device.h"

void ScreenAspect::Classify(const std::string& deviceModel, int width, int height) {
    ScreenAspect& aspect = Current();
    // Clearing first means each early return below leaves the plain layout.
    aspect = {};
    static const std::array<const char*, 7> smallPhones = {"iPhone6,1", "iPhone6,2", "iPhone5,3", "iPhone5,4",
                                                           "iPhone5,1", "iPhone5,2", "iPhone4,1"};
    if (std::find(smallPhones.begin(), smallPhones.end(), deviceModel) != smallPhones.end()) return;
    if (height <= 0) return;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // The bounds rise, so the first match wins: 1080x2400 (0.45) is tall, 1080x1920 (0.5625)
    // plain, 1536x2048 (0.75) 4:3, and above 0.8 no flag is set.
    if (ratio <= 0.54f)
        aspect.isTallScreen = true;
    else if (ratio <= 0.5625f)
        return;
    else if (ratio <= 0.625f)
        aspect.isTablet7Inch = true;
    else if (ratio <= 0.7f)
        aspect.isTablet10Inch = true;
    else if (ratio <= 0.8f)
        aspect.isTablet4By3 = true;
}

void ScreenAspectSetup::Start() {
    ScreenAspect::Classify(tw::Device::DeviceModel(), tw::Screen::width, tw::Screen::height);
}
