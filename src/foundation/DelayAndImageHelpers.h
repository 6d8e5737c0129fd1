#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Routine.h"

namespace tw {
class Texture;
}

// Small device-side helpers run as routines or read from files.
class DelayAndImageHelpers {
public:
    // Waits `seconds` of game time, then calls `callback` (if any); never before the
    // routine has been started and the frame has moved on.
    static tw::Routine CallAfterSeconds(float seconds, std::function<void()> callback);
    // The picture in a PNG or JPEG file; null when there is no such file or it does not decode.
    static std::unique_ptr<tw::Texture> LoadPNG(const std::string& filePath);
};
