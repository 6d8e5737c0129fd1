/*
 * Keeps the window's placement as four integers in the preference store and checks the size on the
 * way back.
 */
#include "app/WindowMemory.h"

#include "platform/Preferences.h"

namespace {
// Load and Save share these keys; renaming one loses the value stored under it.
constexpr const char* kX = "Window X";
constexpr const char* kY = "Window Y";
constexpr const char* kWidth = "Window Width";
constexpr const char* kHeight = "Window Height";
// Sizes outside this range are not a window to open again.
constexpr int kSmallest = 64;
constexpr int kLargest = 8192;

bool Plausible(int size) { return size >= kSmallest && size <= kLargest; }
}  // namespace

std::optional<tw::WindowPlacement> WindowMemory::Load() {
    // Only the size keys are looked for, as Save writes all four together.
    if (!tw::Preferences::HasKey(kWidth) || !tw::Preferences::HasKey(kHeight)) return std::nullopt;
    tw::WindowPlacement p{tw::Preferences::GetInt(kX), tw::Preferences::GetInt(kY), tw::Preferences::GetInt(kWidth),
                          tw::Preferences::GetInt(kHeight)};
    // A stored width of 32 drops the whole placement, position included; 64 and 8192 still pass.
    if (!Plausible(p.width) || !Plausible(p.height)) return std::nullopt;
    return p;
}

void WindowMemory::Save(const tw::WindowPlacement& placement) {
    tw::Preferences::SetInt(kX, placement.x);
    tw::Preferences::SetInt(kY, placement.y);
    tw::Preferences::SetInt(kWidth, placement.width);
    tw::Preferences::SetInt(kHeight, placement.height);
}
