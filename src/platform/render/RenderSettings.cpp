/*
 * Holds the single shared settings object; Reset assigns over it, so references from Current stay
 * valid.
 */
#include "platform/render/RenderSettings.h"

namespace tw {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

}  // namespace tw
