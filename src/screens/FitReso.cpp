#include "screens/FitReso.h"

#include <array>

#include "platform/Device.h"

bool FitReso::IS_ASPECT_9_18_ABOVE = false;
bool FitReso::IS_IPHONE_5S_BELOW = false;
bool FitReso::IS_IPAD = false;
bool FitReso::IS_TABLET_10_INCH = false;
bool FitReso::IS_TABLET_7_INCH = false;
bool FitResoLoading::_isClassified = false;

namespace {
constexpr std::array<std::string_view, 7> kSmallOldPhones = {"iPhone6,1", "iPhone6,2", "iPhone5,3", "iPhone5,4",
                                                             "iPhone5,1", "iPhone5,2", "iPhone4,1"};
}  // namespace

FitReso::EScreenClass FitReso::Classify(std::string_view deviceModel, int width, int height) {
    for (std::string_view model : kSmallOldPhones)
        if (deviceModel == model) return EScreenClass::IPhone5sBelow;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    if (ratio <= 0.54f) return EScreenClass::Aspect9_18Above;
    if (ratio <= 0.5625f) return EScreenClass::Common;
    if (ratio <= 0.625f) return EScreenClass::Tablet7Inch;
    if (ratio <= 0.7f) return EScreenClass::Tablet10Inch;
    if (ratio <= 0.8f) return EScreenClass::IPad;
    return EScreenClass::Common;
}

void FitReso::Apply(EScreenClass screenClass) {
    IS_ASPECT_9_18_ABOVE = screenClass == EScreenClass::Aspect9_18Above;
    IS_IPHONE_5S_BELOW = screenClass == EScreenClass::IPhone5sBelow;
    IS_TABLET_7_INCH = screenClass == EScreenClass::Tablet7Inch;
    IS_TABLET_10_INCH = screenClass == EScreenClass::Tablet10Inch;
    IS_IPAD = screenClass == EScreenClass::IPad;
}

void FitResoLoading::Start() {
    if (_isClassified) return;
    _isClassified = true;
    FitReso::Apply(FitReso::Classify(tw::Device::DeviceModel(), tw::Screen::width, tw::Screen::height));
}
